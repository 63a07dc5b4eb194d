// Bounded waits that gtest sees: what is waited for is named when it does not come. The limit in
// milliseconds is optional: EXPECT_SOON(condition) waits up to 5 s, EXPECT_SOON(condition, ms)
// up to ms.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#define SPIEGEL_SOON_LIMIT(condition, ms, ...) ms
#define SPIEGEL_SOON(check, condition, ...)                                              \
  check(QTest::qWaitFor([&] { return static_cast<bool>(condition); },                    \
                        SPIEGEL_SOON_LIMIT(condition __VA_OPT__(, ) __VA_ARGS__, 5000))) \
      << "waited " << SPIEGEL_SOON_LIMIT(condition __VA_OPT__(, ) __VA_ARGS__, 5000)     \
      << " ms for: " #condition
#define EXPECT_SOON(condition, ...) SPIEGEL_SOON(EXPECT_TRUE, condition __VA_OPT__(, ) __VA_ARGS__)
#define ASSERT_SOON(condition, ...) SPIEGEL_SOON(ASSERT_TRUE, condition __VA_OPT__(, ) __VA_ARGS__)
