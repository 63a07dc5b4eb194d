// Printing the log through a private CUPS scheduler, and its failures.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cups/cups.h>

#include <QTimer>

#include <QTest>
#include "../support/private_cups.h"
#include "app_error.h"
#include "cups_job.h"

#include "gui_fixture.h"
#include "print_log.h"

namespace spiegel {
namespace {

using testing_support::PrivateCups;

// The printed lines, without the blank lines between pages.
QStringList PrintedLines(const std::string& text) {
  QStringList lines;
  for (const QString& line : QString::fromStdString(text).split('\n')) {
    // A page break may share a line with text, so form feeds are taken out wherever they stand.
    // The copy is needed because remove() changes the string in place and the loop variable is
    // const.
    const QString trimmed = QString(line).remove('\f').trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

// Reads the log as its edit field shows it, where a wrapped line counts as several. Trimming and
// skipping blanks mirrors PrintedLines, so indentation and empty lines play no part in a
// comparison of the two.
QStringList ShownLogLines(const LogEdit& log) {
  QStringList lines;
  for (std::size_t i = 0; i < log.Count(); ++i) {
    const QString line = QString::fromStdString(log.Line(i)).trimmed();
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

class PrintLogTest : public GuiTest {
 protected:
  // The scheduler comes first, so that whatever the base fixture starts already finds it. If it
  // failed, the assertion returns before GuiTest::SetUp and gtest skips the test body, though
  // TearDown still runs.
  void SetUp() override {
    cups = std::make_unique<PrivateCups>();
    ASSERT_EQ(cups->failure(), "");
    GuiTest::SetUp();
  }
  // Reverse order of SetUp: the scheduler outlives the base fixture's teardown.
  void TearDown() override {
    GuiTest::TearDown();
    cups.reset();
  }
  void print() { trigger("Logdrucken1"); }
  // Starting at 1000 gives lines of equal length, "Zeile 1000 ; 12.5" onwards, each one distinct
  // for up to 9000 lines.
  void fillLog(int lines) {
    for (int i = 0; i < lines; ++i) log().Add("Zeile " + std::to_string(i + 1000) + " ; 12.5");
  }

  std::unique_ptr<PrivateCups> cups;
};

TEST_F(PrintLogTest, FifteenLinesComeBackInOrder) {
  draw();
  print();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(PrintedLines(cups->WaitForOutputText()), logLines());
  EXPECT_EQ(cups->OutputPages(), 1);
}

TEST_F(PrintLogTest, NearlyFullLogPrintsOnManyPagesInOrder) {
  try {
    // The loop has no end condition; the exception for a full log is the only way out.
    for (int i = 0;; ++i) log().Add("Zeile " + std::to_string(100000 + i) + " ; 12.5");
  } catch (const LogFullError&) {
  }
  // A line here has 19 characters plus its line break. Once one no longer fits, fewer than 30
  // characters can be free, which proves that the loop stopped at the capacity and not earlier.
  ASSERT_GT(log().UsedChars(), kLogCapacity - 30);
  print();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(PrintedLines(cups->WaitForOutputText()), logLines());
  EXPECT_GT(cups->OutputPages(), 20);
}

TEST_F(PrintLogTest, WrappedLineprintsAsItsShownLines) {
  draw();
  // 109 characters in words of 30, 40 and 25 letters, so that the wrapping has to fall between
  // long words.
  log().Add("Notiz: " + std::string(30, 'x') + " " + std::string(40, 'y') + " " +
            std::string(25, 'z') + " ende");
  // The run leaves 15 lines and the note adds one, so a count above 16 can only come from
  // wrapping. Without this check the comparison below could pass with nothing wrapped.
  ASSERT_GT(log().Count(), 16u);  // the long line is shown as several
  print();
  EXPECT_EQ(PrintedLines(cups->WaitForOutputText()), ShownLogLines(log()));
}

TEST_F(PrintLogTest, TypedTextIsPrintedToo) {
  draw();
  // Typing goes in at the text cursor, so it is first put behind the run's lines; the "\r" then
  // opens a new line for the note.
  log().moveCursor(QTextCursor::End);
  QTest::keyClicks(&log(), "\rEigene Notiz");
  print();
  const QStringList printed = PrintedLines(cups->WaitForOutputText());
  // last() must not be called on an empty list, hence the fatal assertion.
  ASSERT_FALSE(printed.isEmpty());
  EXPECT_EQ(printed.last(), "Eigene Notiz");
}

TEST_F(PrintLogTest, EmptyLogGivesOneBlankPage) {
  print();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_TRUE(PrintedLines(cups->WaitForOutputText()).isEmpty());
  EXPECT_EQ(cups->OutputPages(), 1);
}

TEST_F(PrintLogTest, PrinterFailuresShowTheServiceMessageAndLeaveTheLog) {
  const struct {
    const char* name;
    std::function<void(PrivateCups&)> breakIt;
    QString message;  // German whatever the user's locale
  } cases[] = {
      {"no default printer", [](PrivateCups& c) { c.RemoveQueue(); },
       "Kein voreingestelltes Ziel."},
      {"queue rejects jobs", [](PrivateCups& c) { c.RejectJobs(); },
       "Ziel „spiegeltest“ akzeptiert keine Druckaufträge."},
      {"scheduler stopped", [](PrivateCups& c) { c.Stop(); }, kServiceUnreachable},
  };
  draw();
  const QStringList before = logLines();
  for (const auto& c : cases) {
    // The log and the program stay the same through all cases; only the scheduler changes. A case
    // therefore also shows that the program copes with the scheduler that replaced the previous
    // one.
    c.breakIt(*cups);
    messages.clear();
    print();
    // Fatal, because messages[0] is read next.
    ASSERT_EQ(messages.size(), 1) << c.name;
    EXPECT_EQ(messages[0], c.message) << c.name;
    EXPECT_NE(messages[0], "Fehler bei der Druckausgabe!") << c.name;
    // The counter is not reset between cases, so it has to stay at zero throughout. The beep
    // belongs to failures during output, as in PrintLogOutputError.
    EXPECT_EQ(beeps, 0) << c.name;
    EXPECT_EQ(logLines(), before) << c.name;
    // The old scheduler is destroyed before the new one is built; assigning alone would have both
    // alive for a moment.
    cups.reset();  // a fresh scheduler for the next case
    cups = std::make_unique<PrivateCups>();
    ASSERT_EQ(cups->failure(), "");
  }
}

TEST_F(PrintLogTest, SecondPrintWhileOneRunsIsRefused) {
  fillLog(200);  // several pages, so the event loop runs in between
  // Queued before print(), which returns only when the job is through. The timer fires when the
  // first print lets the event loop run, so the second call is nested inside the first.
  QTimer::singleShot(0, &window(), [this] { print(); });
  print();
  EXPECT_EQ(messages, QStringList{"Druckvorgang läuft bereits"});
  // Exactly 200 lines: the refused call added nothing and did not disturb the running job.
  EXPECT_EQ(PrintedLines(cups->WaitForOutputText()).size(), 200);
}

TEST_F(PrintLogTest, ClearingTheLogWhilePrintingPrintsEmptyLines) {
  fillLog(200);
  // The same nesting as above, but the log is emptied under the running job. Lines not yet written
  // come out blank, which PrintedLines drops, and this counts as no error.
  QTimer::singleShot(0, &window(), [this] { trigger("Loglschen1"); });
  print();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  const QStringList printed = PrintedLines(cups->WaitForOutputText());
  EXPECT_FALSE(printed.isEmpty());  // the first page was written before the log was cleared
  EXPECT_LT(printed.size(), 200);
  EXPECT_TRUE(logLines().isEmpty());
}

TEST(PrintLogOutputError, FailureWhileSendingBeepsAndSaysSo) {
  // The 100 lines added below have 20 characters each, 2000 before line breaks, against a request
  // limit of 2048.
  PrivateCups cups(PrivateCups::Options{.maxRequestSize = 2048});
  ASSERT_EQ(cups.failure(), "");
  int beeps = 0;
  QStringList messages;
  SetBeeper([&] { ++beeps; });
  SetModalRunner([&](QDialog& d) {
    messages << static_cast<QMessageBox&>(d).text();
    return 0;
  });
  {
    Desktop program;
    for (int i = 0; i < 100; ++i) program.logWindow().logEdit().Add("Zeile mit etwas Text");
    // printLog is called directly, without the menu, so HandleErrors is what turns its exception
    // into the beep and the message box.
    HandleErrors(nullptr, [&] { program.mainWindow().printLog(); });
  }
  // Both hooks hold references to locals of this test and must be cleared before it returns, but
  // after the program above is gone.
  SetBeeper({});
  SetModalRunner({});
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(messages, QStringList{"Fehler bei der Druckausgabe!"});
}

TEST(PrintLogHang, AServiceThatNeverAnswersEndsInAPrinterError) {
  // A writable array, since mkdtemp replaces the X's in place.
  char dir[] = "/tmp/spiegel-hang-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/cups.sock";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The kernel completes connections into the backlog without accept(), so the client connects and
  // then waits for a reply.
  ASSERT_EQ(listen(listener, 4), 0);  // accepts connections, never answers
  cupsSetServer(path.c_str());
  // The limit is static and outlasts this test, so it is set to 10 again afterwards.
  CupsJob::SetTimeoutSeconds(0.5);
  LineList lines;
  lines.Add("x");
  // Not fatal, so that the timeout and the socket are still tidied up after a failure.
  EXPECT_THROW(PrintLog(lines, nullptr), PrinterError);
  CupsJob::SetTimeoutSeconds(10);
  close(listener);
  // Closing a socket leaves its file behind, and rmdir only removes an empty folder.
  unlink(path.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace spiegel
