// The driver's output lines for the same scene, which the windows' tests compare their runs
// with; a driver that does not run fails the test. Needs KONSTRUKTION, the driver's path.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "../support/run_process.h"

namespace spiegel {

inline QStringList Driver(const std::vector<std::string>& args) {
  const auto result = testing_support::RunProcess(KONSTRUKTION, args);
  EXPECT_EQ(result.exitCode, 0);
  QStringList lines;
  for (const std::string& line : testing_support::SplitLines(result.out)) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

}  // namespace spiegel
