// Replaces a file whole so that a crash or power cut at any moment leaves either the old content
// or the new one, never a torn mix: write a temporary file beside it, flush it to the device,
// rename it over the old file, flush the folder. POSIX only; it does not lock against other
// processes writing the same file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The three file-system steps of a safe replace. The default methods do the real work; tests
// override one to fail like a full disk or to stop dead like a crash part way through.
class DiskWriter {
 public:
  virtual ~DiskWriter() = default;

  // Creates or truncates `file`, writes `bytes` whole and flushes them to the device.
  // On failure returns false and sets `error` to the reason; the file may hold part of the bytes.
  virtual bool WriteAndSync(const std::filesystem::path& file, std::string_view bytes, std::string& error);
  // Renames `from` over `to` in one step (both in the same folder).
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
  // Flushes a folder's entries, so a finished rename survives a power cut.
  virtual bool SyncDirectory(const std::filesystem::path& directory, std::string& error);
};

// Where the new content waits before it replaces `target` (same folder, so the rename is atomic).
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

// Replaces `target` with `bytes` through `disk`. On failure returns false with the reason in
// `error`, removes the temporary file and leaves the old `target` untouched. When only the final
// folder flush fails the new file is already in place: returns true, with the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, DiskWriter& disk,
                         std::string& error);

}  // namespace engine
