#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::string Reason(const char* step, const std::filesystem::path& path) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor on every path out, including an exception thrown through us.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return _fd; }
  bool Valid() const { return _fd >= 0; }
  // Closing can report a delayed write error (NFS, quotas), so a save checks it.
  bool Close() {
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int _fd;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool DiskWriter::WriteAndSync(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.Valid()) {
    error = Reason("cannot create", file);
    return false;
  }
  if (!WriteAll(fd.Get(), bytes)) {
    error = Reason("cannot write", file);
    return false;
  }
  if (::fsync(fd.Get()) != 0) {
    error = Reason("cannot flush", file);
    return false;
  }
  if (!fd.Close()) {
    error = Reason("cannot close", file);
    return false;
  }
  return true;
}

bool DiskWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = Reason("cannot rename", from) + " -> " + to.string();
  return false;
}

bool DiskWriter::SyncDirectory(const std::filesystem::path& directory, std::string& error) {
  FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() || ::fsync(fd.Get()) != 0) {
    error = Reason("cannot flush folder", directory);
    return false;
  }
  return true;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, DiskWriter& disk,
                         std::string& error) {
  const std::filesystem::path temporary = TemporaryPathFor(target);
  if (!disk.WriteAndSync(temporary, bytes, error) || !disk.Rename(temporary, target, error)) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  // The new file is in place; a failed folder flush only means a power cut right now might still
  // bring back the old one, which is the other allowed outcome, so the save still counts.
  std::string folderError;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (!disk.SyncDirectory(folder, folderError)) error = folderError;
  return true;
}

}  // namespace engine
