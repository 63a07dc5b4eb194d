// Runs a program with arguments (no shell) and returns what it wrote to standard output.
#pragma once

#include <string>
#include <vector>

namespace spiegel::testing_support {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

std::vector<std::string> SplitLines(const std::string& text);

}  // namespace spiegel::testing_support
