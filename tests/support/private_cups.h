// A private CUPS scheduler for the print tests: its own configuration, spool and logs in a
// temporary folder, a UNIX socket of its own, and one PDF queue whose jobs land in a file.
// The process environment is pointed at it (CUPS_SERVER, HOME; PRINTER and LPDEST unset), so
// the machine's own printers are never touched.
#pragma once

#include <sys/types.h>

#include <string>

namespace spiegel::testing_support {

class PrivateCups {
 public:
  struct Options {
    // Largest request the scheduler takes; 0 for no limit. A small limit makes the sending
    // of a document fail after the job was accepted.
    long maxRequestSize = 0;
  };

  PrivateCups() : PrivateCups(Options{}) {}
  explicit PrivateCups(Options options);
  ~PrivateCups();  // stops the scheduler and removes the folder

  // Empty when the scheduler runs; otherwise why it could not start.
  const std::string& failure() const { return failure_; }

  void Stop();
  void Start();
  void AddDefaultQueue();
  void RemoveQueue();
  void RejectJobs();

  // Waits until a finished job's PDF is there and returns its text (pdftotext -raw), or
  // an empty text after the timeout. Each call first forgets the previous output.
  std::string WaitForOutputText();
  void ForgetOutput();
  int OutputPages();

  static constexpr const char* kQueue = "spiegeltest";

 private:
  std::string Run(const std::string& command);
  void WriteSchedulerConf(long maxRequestSize);
  std::string dir_;
  std::string socket_;
  pid_t pid_ = -1;
  Options options_;
  std::string failure_;
};

}  // namespace spiegel::testing_support
