#include "app/automation/line_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace app {
namespace {

struct ScratchFile {
  std::FILE* file = std::tmpfile();
  ~ScratchFile() { std::fclose(file); }
  std::string Contents() const {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::getc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
};

std::vector<std::string> ReadAll(const std::string& text) {
  ScratchFile scratch;
  std::fputs(text.c_str(), scratch.file);
  std::rewind(scratch.file);
  const LineReader next = ReadLinesFrom(scratch.file);
  std::vector<std::string> lines;
  for (std::string line; next(line);) lines.push_back(line);
  return lines;
}

// Lines come out as std::getline gives them: blank ones kept, a last line with no newline kept,
// no empty line made up after a final newline.
TEST(LineIoTest, ReadsLinesAsGetlineDoes) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"{\"cmd\":\"quit\"}\r\n", {"{\"cmd\":\"quit\"}\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.lines) << c.text;
}

TEST(LineIoTest, WritesEachLineWithItsNewline) {
  ScratchFile scratch;
  const LineWriter write = WriteLinesTo(scratch.file);
  write("{\"frame\":0}");
  write("");
  EXPECT_EQ(scratch.Contents(), "{\"frame\":0}\n\n");
}

}  // namespace
}  // namespace app
