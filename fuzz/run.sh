#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz/*_fuzz.cpp target for SECONDS (5 unless given) from its
# seeds in fuzz/corpus/<name>/, with fuzz/<name>.dict when there is one. What a target finds grows
# its corpus in build/fuzz/corpus/<name>/; an input that breaks it is kept as build/fuzz/<name>-crash-*.
# Fails when a target crashes, hangs, leaks or does not build.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

failed=()
for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  log="build/fuzz/$name.log"
  args=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="build/fuzz/$name-")
  if [ -f "fuzz/$name.dict" ]; then args+=(-dict="fuzz/$name.dict"); fi
  corpora=("build/fuzz/corpus/$name")
  mkdir -p "${corpora[0]}"
  if [ -d "fuzz/corpus/$name" ]; then corpora+=("fuzz/corpus/$name"); fi
  if "build/fuzz/fuzz/$name" "${args[@]}" "${corpora[@]}" >"$log" 2>&1; then
    echo "fuzz: $name: $(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" || echo done)s"
  else
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
