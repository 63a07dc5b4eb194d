// GUI tests run in one QApplication, headless unless a display is given.
#include <gtest/gtest.h>

#include <QApplication>

#include "application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef SPIEGEL_TEST_LANG
  // Settings of a user of that language, whatever the machine has.
  qputenv("LANG", SPIEGEL_TEST_LANG);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"}) qunsetenv(name);
#else
  qputenv("LC_ALL", "C.UTF-8");
#endif
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  return RUN_ALL_TESTS();
}
