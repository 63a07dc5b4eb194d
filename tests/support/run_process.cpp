/*
 * Runs a child process on two pipes and collects its output; SplitLines then cuts such a text into
 * lines. The order is fixed: write all input, close that pipe, read until the child's output ends,
 * then wait for its exit code. Standard error is not redirected.
 */
#include "run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace spiegel::testing_support {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    // A child that kept this end open would never see the end of its own input.
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // There is no search in PATH, so program must be a path. On failure the child exits with 127,
    // as a shell does.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(toChild[0]);
  // While the parent held this end open, the read loop below would never reach the end of the
  // output.
  close(fromChild[1]);
  // Write all input first: the children used here answer in far less than a pipe's buffer.
  std::size_t written = 0;
  while (written < input.size()) {
    const ssize_t n = write(toChild[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(toChild[1]);
  ProcessResult result;
  char buf[4096];
  ssize_t n;
  while ((n = read(fromChild[0], buf, sizeof buf)) > 0) result.out.append(buf, n);
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Without a further newline end is npos, and substr cuts the huge length at the end of the
    // text. So "a\nb" and "a\nb\n" both give two lines.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace spiegel::testing_support
