// Whole-file reads and appends on the C library's files: the game's files are small, and the
// page's program links no stream library.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// An open C file, closed when it goes.
using File = std::unique_ptr<std::FILE, CloseFile>;

// The bytes of `path`; nothing when it cannot be opened. A read that fails part way (a folder)
// gives what came before the failure.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Adds `text` at the end of `path`, making the file when it is not there; false when it cannot be
// opened or not all of `text` reached it.
bool AppendToFile(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
