#!/usr/bin/env bash
# The browser build. Installs what it needs from Debian (Emscripten, Node's acorn for its
# optimizer, Chromium, brotli, fonttools, Bullet's source) and Closure Compiler from npm,
# idempotently, then builds build/web with -Oz and LTO and reports the page's weight.
#   scripts/web.sh            build the page (build/web/page) and print its brotli sizes
#   scripts/web.sh serve [P]  build, then serve it on http://127.0.0.1:P/ (default 8080)
#   scripts/web.sh test       build, run the unit suite as wasm under Node, then the browser smoke test
set -euo pipefail
cd "$(dirname "$0")/.."

CLOSURE_VERSION=20220104.0.0
PACKAGES=(emscripten node-acorn chromium brotli fonttools dpkg-dev googletest cmake ninja-build fonts-dejavu-core)

missing=()
command -v npm >/dev/null || missing+=(npm)
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Bullet from Debian's source package: Emscripten's own port would download it.
bullet=build/web-deps/bullet
if [ ! -f "$bullet/src/btBulletDynamicsAll.cpp" ]; then
  sources=/etc/apt/sources.list.d/smile-studio-src.sources
  if ! apt-get source --print-uris bullet >/dev/null 2>&1; then
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" >"$sources"
    apt-get update -qq
  fi
  mkdir -p build/web-deps
  (cd build/web-deps && rm -rf bullet && apt-get source --download-only bullet >/dev/null 2>&1 &&
    dpkg-source -x --no-check bullet_*.dsc bullet >/dev/null && rm -f bullet_*)
fi

# Closure Compiler shrinks the page's JavaScript; Debian's own is too old to read Emscripten's, so
# the release Emscripten 3.1.6 was made with comes from the npm registry (a native build, no Java).
closure=build/web-deps/closure
if [ ! -x "$closure/node_modules/.bin/google-closure-compiler" ]; then
  echo "web: installing google-closure-compiler@$CLOSURE_VERSION"
  mkdir -p "$closure"
  npm install --prefix "$closure" --no-audit --no-fund --no-save "google-closure-compiler@$CLOSURE_VERSION" >/dev/null
fi

jobs="${SMILE_JOBS:-$(nproc)}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target smile_web_page

page=build/web/page
total=0
for file in smile-studio.wasm smile-studio.js smile-studio.data index.html; do
  size=$(stat -c %s "$page/$file.br")
  total=$((total + size))
  printf 'web: %-18s %7d bytes brotli (%d raw)\n' "$file" "$size" "$(stat -c %s "$page/$file")"
done
printf 'web: the page downloads %d bytes (%d KB) brotli\n' "$total" "$((total / 1024))"

case "${1:-}" in
  serve)
    exec node web/serve.mjs "$page" "${2:-8080}"
    ;;
  test)
    cmake --build --preset web -j "$jobs" --target smile_tests
    ctest --preset web
    # A browser that never answers fails the run instead of holding it.
    node --experimental-websocket --test --test-timeout=300000 web/smoke_test.mjs
    ;;
esac
