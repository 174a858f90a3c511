/*
 * Wraps a C file pointer in closures that write or read one line per call.
 */
#include "app/automation/line_io.h"

namespace app {

LineWriter WriteLinesTo(std::FILE* file) {
  return [file](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
  };
}

LineReader ReadLinesFrom(std::FILE* file) {
  return [file](std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::getc(file)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // A last line without a newline still counts; an empty read at the end gives false.
    return c == '\n' || !line.empty();
  };
}

}  // namespace app
