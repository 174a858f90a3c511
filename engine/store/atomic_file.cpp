#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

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

// Why a file of this mode is not read, or nothing when it is a regular file.
const char* NotAFile(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return S_ISCHR(mode) || S_ISBLK(mode) ? "it is a device, not a file" : "it is not a regular file";
}

std::string WithErrno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

ReadOutcome Refused(std::string& error, std::string why) {
  error = std::move(why);
  return ReadOutcome::Refused;
}

}  // namespace

int DiskWriter::OpenForReading(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool DiskWriter::WriteAndSync(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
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

ReadOutcome ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, DiskWriter& disk,
                            std::string& bytes, std::string& error) {
  // Looked at before opening, so a FIFO or device is never opened; looked at again once open, in
  // case the path changed in between.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return ReadOutcome::Absent;
    return Refused(error, WithErrno("cannot look at it"));
  }
  if (const char* why = NotAFile(info.st_mode)) return Refused(error, why);
  FileDescriptor fd(disk.OpenForReading(file));
  if (!fd.Valid()) return Refused(error, WithErrno("cannot open it"));
  if (::fstat(fd.Get(), &info) != 0) return Refused(error, WithErrno("cannot look at it"));
  if (const char* why = NotAFile(info.st_mode)) return Refused(error, why);

  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got == 0) return ReadOutcome::Read;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(error, WithErrno("cannot read it"));
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Refused(error, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".tmp-" + std::to_string(::getpid());
  return temporary;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
  // Every temporary name of `target` starts so, whichever process made it (older builds used ".tmp").
  const std::string prefix = target.filename().string() + ".tmp";
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->path().filename().string().starts_with(prefix)) std::filesystem::remove(it->path(), ignored);
  }
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, DiskWriter& disk,
                         std::string& error) {
  const std::filesystem::path temporary = TemporaryPathFor(target);
  // A stale one is removed first (a link is removed, not followed): the temporary file is created
  // anew and a link in its place is refused.
  std::error_code stale;
  std::filesystem::remove(temporary, stale);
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
