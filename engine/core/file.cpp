/*
 * Reads and appends whole files in binary mode, with a handle that closes itself on early return.
 */
#include "engine/core/file.h"

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[1 << 14];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
  return bytes;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view text) {
  File file(std::fopen(path.c_str(), "ab"));
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Buffered bytes may fail only when flushed, so fclose counts too; release keeps the deleter
  // from closing again.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace engine
