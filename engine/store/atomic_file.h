// Reads and replaces the small files the game keeps. A replace is whole, so that a crash or power
// cut at any moment leaves either the old content or the new one, never a torn mix: write a
// temporary file beside it, flush it to the device, rename it over the old file, flush the folder.
// A read takes only a regular file of bounded size. POSIX only; it does not lock against other
// processes writing the same file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The file-system steps of a safe read and replace. The default methods do the real work; tests
// override one to fail like a full disk or an unreadable file, or to stop dead like a crash.
class DiskWriter {
 public:
  virtual ~DiskWriter() = default;

  // Opens `file` for reading, never waiting on a FIFO; returns the descriptor, or -1 with errno set.
  virtual int OpenForReading(const std::filesystem::path& file);
  // Creates `file`, which must not exist yet (a link there is refused, never followed), writes
  // `bytes` whole and flushes them to the device. On failure returns false and sets `error` to the
  // reason; the file may hold part of the bytes.
  virtual bool WriteAndSync(const std::filesystem::path& file, std::string_view bytes, std::string& error);
  // Renames `from` over `to` in one step (both in the same folder).
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
  // Flushes a folder's entries, so a finished rename survives a power cut.
  virtual bool SyncDirectory(const std::filesystem::path& directory, std::string& error);
};

// ---- Reading
enum class ReadOutcome { Read, Absent, Refused };
// Reads `file` (through any links) into `bytes` when it is a regular file of at most `maxBytes`.
// Absent when nothing is there (or a link points nowhere). Anything else, a folder, FIFO, device,
// a larger file or one that cannot be opened, is Refused with the reason in `error` ("it is a
// folder, not a file"); a FIFO or device is never opened.
ReadOutcome ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, DiskWriter& disk,
                            std::string& bytes, std::string& error);

// ---- Replacing
// Where the new content waits before it replaces `target`: in the same folder, so the rename is
// atomic, and named for this process, so two games never share one.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
// Removes what saves of `target` cut short left behind (a link is removed, never followed).
void RemoveStaleTemporaryFiles(const std::filesystem::path& target);

// Replaces `target` with `bytes` through `disk`. On failure returns false with the reason in
// `error`, removes the temporary file and leaves the old `target` untouched. When only the final
// folder flush fails the new file is already in place: returns true, with the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, DiskWriter& disk,
                         std::string& error);

}  // namespace engine
