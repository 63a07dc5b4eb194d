// A file system of a few pages (tmpfs) mounted on a folder for one test: writes that meet a
// full disk. Mounting needs root; elsewhere the test is skipped with the reason.
#pragma once

#include <string>

namespace spiegel::testing_support {

class SmallDisk {
 public:
  explicit SmallDisk(std::string folder);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  // Why it is not mounted, for the skipped test's output.
  const std::string& whyNot() const { return whyNot_; }

  // Takes every byte that is left with a file of its own; returns whether the disk is now full.
  bool Fill();

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace spiegel::testing_support
