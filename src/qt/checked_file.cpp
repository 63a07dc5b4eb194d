#include "checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "file_messages.h"

namespace spiegel {

namespace {

const char kCannotCreate[] = "Sie lässt sich dort nicht anlegen. ";
const char kCannotRead[] = "Sie lässt sich nicht lesen. ";

FileKind KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

// The mode a new file gets: what the user's umask leaves of rw for everyone.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A temporary file being written; removed unless committed.
class TempFile {
 public:
  explicit TempFile(std::string name) : name_(std::move(name)) {}
  ~TempFile() {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(name_.c_str());
  }
  // Creates the file; returns errno on failure.
  int Create() {
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      committed_ = true;  // nothing to remove
      return errno;
    }
    return 0;
  }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes and reports the close's own error.
  int Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Committed() { committed_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool committed_ = false;
};

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;  // no progress: the disk takes nothing more
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

std::optional<std::string> WriteFileChecked(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (real) {
      target = real;
      std::free(real);
    } else if (errno != ENOENT) {
      return kCannotCreate + FileErrorText(errno);
    }
  }
  const bool exists = stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return kCannotCreate + FileErrorText(errno);
  if (exists && S_ISDIR(st.st_mode)) return std::string("An dieser Stelle liegt ein Ordner.");
  // A rename would replace the pipe or device itself, not write into it.
  if (exists && !S_ISREG(st.st_mode)) return NotAFileText(KindOf(st.st_mode));
  // The rename below would replace a file its owner protected; refuse it, as editors do. By
  // its mode bits too: root passes the access check for any file.
  const bool readOnly =
      exists && ((st.st_mode & 0222) == 0 ||
                 (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES));
  if (readOnly) {
    const std::size_t cut = path.rfind('/');
    return "„" + (cut == std::string::npos ? path : path.substr(cut + 1)) +
           "“ ist schreibgeschützt.";
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Hidden beside the target, on the same file system; a long name leaves room for the suffix.
  TempFile temp(folder + "." + (name.size() <= NAME_MAX - 16 ? name : "spiegelung") + ".XXXXXX");
  if (const int err = temp.Create()) return kCannotCreate + FileErrorText(err);
  // The old file's group and permissions, or the usual ones. Where the process may not give
  // the file that group (or a disk has no owners, FAT) it keeps what it was created with; the
  // mode comes after the group, since changing the group clears the set-group-ID bit.
  if (exists && fchown(temp.fd(), static_cast<uid_t>(-1), st.st_gid) != 0) {
    // not this process's group to give: the file keeps the one it was created with
  }
  fchmod(temp.fd(), exists ? (st.st_mode & 07777) : NewFileMode());
  if (const int err = WriteAll(temp.fd(), bytes)) return FileErrorText(err);
  // EINVAL: a file system that cannot sync; what the kernel holds is all there is.
  if (fsync(temp.fd()) != 0 && errno != EINVAL) return FileErrorText(errno);
  if (const int err = temp.Close()) return FileErrorText(err);
  if (rename(temp.name().c_str(), target.c_str()) != 0) return FileErrorText(errno);
  temp.Committed();
  // The rename itself on the disk; a folder that cannot be synced still holds the new file.
  if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return std::nullopt;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           std::string& bytes) {
  // Without O_NONBLOCK, opening a pipe waits for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    // A socket cannot be opened at all; say what it is rather than the system's code.
    if (err == ENXIO && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      return NotAFileText(KindOf(st.st_mode));
    }
    return kCannotRead + FileErrorText(err);
  }
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0) return kCannotRead + FileErrorText(errno);
  if (!S_ISREG(st.st_mode)) return NotAFileText(KindOf(st.st_mode));
  bytes.clear();
  char buffer[16384];
  while (bytes.size() <= limit) {
    const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
    const ssize_t n = read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return kCannotRead + FileErrorText(errno);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

}  // namespace spiegel
