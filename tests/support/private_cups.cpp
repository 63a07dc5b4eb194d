/*
 * Runs a cupsd of its own in a temporary folder and drives it with the CUPS command line tools.
 * The constructor writes the configuration, points the environment at the socket, starts the
 * scheduler and adds the queue, in this order, because the tools find the scheduler through the
 * environment. Stop and Start can be repeated on the same folder. Jobs end up in one file,
 * out/out.pdf, which WaitForOutputText polls. A failed start is not thrown but kept in failure_.
 */
#include "private_cups.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cups/cups.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace spiegel::testing_support {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
constexpr const char* kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}
}  // namespace

PrivateCups::PrivateCups(Options options) : options_(options) {
  // A writable array, since mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/spiegel-cups-XXXXXX";
  if (!mkdtemp(pattern)) {
    failure_ = "cannot create a temporary folder";
    return;
  }
  // Set only once the folder exists: the destructor takes an empty dir_ to mean that there is
  // nothing to remove.
  dir_ = pattern;
  socket_ = dir_ + "/cups.sock";
  for (const char* sub : {"spool", "cache", "state", "log", "out", "tmp", "home"}) {
    fs::create_directory(dir_ + "/" + sub);
  }
  // Filters run as the scheduler's unprivileged user: they must reach these.
  chmod(dir_.c_str(), 0755);
  // World-writable with the sticky bit, like /tmp: users can create files but not delete each
  // other's.
  chmod((dir_ + "/tmp").c_str(), 01777);
  chmod((dir_ + "/out").c_str(), 0777);
  // FileDevice Yes is needed for the queue's file: address, which the scheduler refuses by
  // default.
  Write(dir_ + "/cups-files.conf",
        "FileDevice Yes\nServerRoot " + dir_ + "\nStateDir " + dir_ + "/state\nCacheDir " + dir_ +
            "/cache\nRequestRoot " + dir_ + "/spool\nTempDir " + dir_ + "/tmp\nAccessLog " + dir_ +
            "/log/access_log\nErrorLog " + dir_ + "/log/error_log\nPageLog " + dir_ +
            "/log/page_log\nPrintcap " + dir_ + "/printcap\n");
  WriteSchedulerConf(0);

  // The environment reaches the tools started by Run; the call below covers libcups inside this
  // process.
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  cupsSetServer(socket_.c_str());  // libcups keeps the first server it saw for the process
  setenv("HOME", (dir_ + "/home").c_str(), 1);
  unsetenv("PRINTER");
  unsetenv("LPDEST");
  Start();
  if (!failure_.empty()) return;
  AddDefaultQueue();
  if (options_.maxRequestSize > 0) {  // the queue's own set-up request is larger: limit later
    Stop();
    WriteSchedulerConf(options_.maxRequestSize);
    Start();
  }
}

// Writes the whole file anew. The scheduler reads it when it starts, so a change needs a Stop and
// a Start around it.
void PrivateCups::WriteSchedulerConf(long maxRequestSize) {
  std::string conf = "Listen " + socket_ +
                     "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                     "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n"
                     "</Policy>\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n";
  if (maxRequestSize > 0) conf += "MaxRequestSize " + std::to_string(maxRequestSize) + "\n";
  Write(dir_ + "/cupsd.conf", conf);
}

PrivateCups::~PrivateCups() {
  // Stopped first, so that the scheduler no longer writes into the folder while it is being
  // removed.
  Stop();
  if (!dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
}

void PrivateCups::Start() {
  if (access("/usr/sbin/cupsd", X_OK) != 0) {
    failure_ = "/usr/sbin/cupsd is missing (Debian package cups)";
    return;
  }
  pid_ = fork();
  // With -f cupsd stays in the foreground, so pid_ is the scheduler itself and Stop can signal it.
  // If execl fails, _exit leaves without flushing the stdio buffers copied from the parent.
  if (pid_ == 0) {
    const std::string conf = dir_ + "/cupsd.conf", files = dir_ + "/cups-files.conf";
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Up to 100 tries with pauses of 50 ms, so about 5 seconds plus the time lpstat takes.
  for (int i = 0; i < 100; ++i) {
    // In the C locale's words, whatever language the program under test speaks to CUPS.
    if (Run("env -u LC_MESSAGES LC_ALL=C lpstat -r 2>&1").find("is running") != std::string::npos) {
      failure_.clear();
      return;
    }
    int status;
    // A scheduler that has already ended will not answer any more, so the waiting stops at once.
    if (waitpid(pid_, &status, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(50ms);
  }
  failure_ = "the private CUPS scheduler did not start; its log:\n" +
             Run("cat " + dir_ + "/log/error_log 2>&1");
  Stop();
}

void PrivateCups::Stop() {
  // Makes a second Stop harmless and keeps -1 away from kill, where it would mean every process
  // that may be signalled.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status;
  // Gives the scheduler about 2 seconds to end. If the loop has already reaped it, the next
  // waitpid returns -1 rather than 0 and SIGKILL is left out.
  for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(20ms);
  }
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

void PrivateCups::AddDefaultQueue() {
  // After -p, the option -E enables the queue and lets it accept jobs; placed before -p it would
  // ask for encryption instead.
  Run(std::string("lpadmin -p ") + kQueue + " -E -v file://" + dir_ + "/out/out.pdf -P " + kPpd +
      " 2>&1");
  Run(std::string("lpadmin -d ") + kQueue + " 2>&1");
}

void PrivateCups::RemoveQueue() {
  Run(std::string("lpadmin -x ") + kQueue + " 2>&1");
}

void PrivateCups::RejectJobs() {
  Run(std::string("cupsreject ") + kQueue + " 2>&1");
}

// Removes the last job's PDF, so that a later wait cannot find the old document. A file that is
// not there is no error.
void PrivateCups::ForgetOutput() {
  std::error_code ignored;
  fs::remove(dir_ + "/out/out.pdf", ignored);
}

std::string PrivateCups::WaitForOutputText() {
  const std::string pdf = dir_ + "/out/out.pdf";
  // The queue writes the file some tens of milliseconds after the job arrives: wait for a
  // complete document and an idle queue.
  for (int i = 0; i < 200; ++i) {
    std::error_code ec;
    const bool there = fs::exists(pdf, ec) && fs::file_size(pdf, ec) > 0;
    // No output means no job is pending. Error messages are dropped, since any text would pass for
    // a job.
    if (there && Run(std::string("lpstat -o ") + kQueue + " 2>/dev/null").empty()) {
      const std::string text = Run("pdftotext -raw " + pdf + " - 2>&1");
      // The error text of pdftotext is merged into its output; a syntax error points to a file not
      // yet complete, so the loop tries again.
      if (text.find("Syntax Error") == std::string::npos) return text;
    }
    std::this_thread::sleep_for(50ms);
  }
  return {};
}

int PrivateCups::OutputPages() {
  const std::string info = Run("pdfinfo " + dir_ + "/out/out.pdf 2>/dev/null");
  const auto at = info.find("Pages:");
  // Skips the 6 characters of "Pages:"; atoi passes over the blanks that follow. Without the entry
  // the result is 0.
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The command goes through the shell, so redirections work in it. The result is empty if the pipe
// cannot be opened.
std::string PrivateCups::Run(const std::string& command) {
  std::string out;
  // The helpers' own words are matched, so keep them in English.
  if (FILE* pipe = popen(("LC_ALL=C LANG=C " + command).c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace spiegel::testing_support
