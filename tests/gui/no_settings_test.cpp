// The program keeps no settings: a whole session with the colour dialog, confirmed and cancelled,
// run as a child process whose home and configuration folder is an empty temporary folder,
// leaves that folder empty.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include "application.h"
#include "main_window.h"
#include "modal_seam.h"

namespace spiegel {
namespace {

const char* gSelf = nullptr;

// The child: start, choose colours twice (confirmed, then cancelled), quit.
int RunSession(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpToolkit(app);
  int runs = 0;
  SetModalRunner([&runs](QDialog& dialog) {
    auto* colours = qobject_cast<QColorDialog*>(&dialog);
    if (!colours) return int(QDialog::Rejected);
    QColorDialog::setCustomColor(3, QColor(10, 20, 30));
    return int(++runs == 1 ? QDialog::Accepted : QDialog::Rejected);
  });
  {
    Desktop program;
    program.Show();
    for (int i = 0; i < 2; ++i) program.mainWindow().findChild<QAction*>("Farbwahl1")->trigger();
    {
      QColorDialog another;  // a dialog of the toolkit's own, destroyed before the end
      another.setOption(QColorDialog::DontUseNativeDialog);
    }
    program.mainWindow().close();
  }
  return runs == 2 ? 0 : 3;
}

TEST(NoSettings, ColourDialogLeavesTheConfigurationFolderEmpty) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(gSelf, {"--session"});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
  QStringList left;
  QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) left << it.next();
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

}  // namespace
}  // namespace spiegel

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--session") {
    return spiegel::RunSession(argc, argv);
  }
  spiegel::gSelf = argv[0];
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
