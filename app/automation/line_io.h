// How an automation run meets the world: it writes its JSON lines through a LineWriter and reads
// its script through a LineReader. Plain functions rather than streams, so the page's program
// links no stream library; a test hands in its own.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/function.h"

namespace app {

// Takes one line, without its newline.
using LineWriter = engine::Function<void(const std::string& line)>;
// Gives the next line without its newline, as std::getline does; false at the end.
using LineReader = engine::Function<bool(std::string& line)>;

// Each line goes to `file` at once, newline and flush included (standard output).
LineWriter WriteLinesTo(std::FILE* file);
// The lines of `file`, which must stay open while they are read.
LineReader ReadLinesFrom(std::FILE* file);

}  // namespace app
