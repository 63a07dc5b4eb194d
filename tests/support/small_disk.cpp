/*
 * Mounts a tmpfs of 64 KiB over a folder for as long as the object lives, and fills it on request.
 * A failed mount is not thrown but kept as a text.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace spiegel::testing_support {

SmallDisk::SmallDisk(std::string folder) : folder_(std::move(folder)) {
  if (geteuid() != 0) {
    whyNot_ = "mounting a small tmpfs needs root";
    return;
  }
  if (mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
    whyNot_ = std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // Without its own mount it must not detach anything. MNT_DETACH works even while files there are
  // open.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallDisk::Fill() {
  const std::string filler = folder_ + "/fuellung";
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char page[4096] = {};
  // Whole pages first, then byte by byte into the last one.
  for (const std::size_t chunk : {sizeof page, std::size_t{1}}) {
    while (write(fd, page, chunk) == static_cast<ssize_t>(chunk)) {
    }
  }
  // Read before close, which could change errno; it stems from the last one-byte write.
  const bool full = errno == ENOSPC;
  close(fd);
  return full;
}

}  // namespace spiegel::testing_support
