// The driver's scene files and vector pictures, end to end.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "../support/known_texts.h"
#include "../support/run_process.h"
#include "../support/small_disk.h"

namespace spiegel {
namespace {

using testing_support::RunProcess;
using testing_support::SplitLines;
using Lines = std::vector<std::string>;

// An unreadable file and an empty one both give an empty array. The callers compare the result
// with text that is not empty, so a missing file shows up as a failed expectation.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the driver once from the example scene file and once from options that spell out the same
// scene, then compares both the transcripts and the pictures.
TEST(DriverFiles, ASceneFileRunsLikeTheSameOptions) {
  QTemporaryDir dir;
  const std::string fromFile = dir.filePath("datei.png").toStdString();
  const std::string fromOptions = dir.filePath("optionen.png").toStdString();
  const auto a = RunProcess(KONSTRUKTION, {"--szene", SPIEGEL_EXAMPLE_SCENE, "--png", fromFile});
  const auto b = RunProcess(
      KONSTRUKTION, {"--scheitel", "150",      "250",  "--laenge", "320",     "--breite",
                     "6",          "--auge",   "380",  "190",      "--punkt", "290",
                     "225",        "--winkel", "40",   "--anz",    "3",       "--ohne-hilfslinien",
                     "--x0",       "-20",      "--y0", "10",       "--scale", "1.2",
                     "--png",      fromOptions});
  EXPECT_EQ(a.exitCode, 0);
  EXPECT_EQ(b.exitCode, 0);
  // Two empty transcripts would also be equal, so a minimum length makes the comparison below mean
  // something.
  EXPECT_GT(SplitLines(a.out).size(), 40u);
  EXPECT_EQ(a.out, b.out);
  // Compares the decoded pixels, not the bytes of the two PNG files.
  EXPECT_EQ(QImage(QString::fromStdString(fromFile)), QImage(QString::fromStdString(fromOptions)));
}

// One run writes the SVG, the PDF and the list of canvas operations, so the number of shapes in
// the SVG can be checked against what was drawn.
TEST(DriverFiles, VectorPicturesHoldEveryPrimitive) {
  QTemporaryDir dir;
  const QString svg = dir.filePath("bild.svg"), pdf = dir.filePath("bild.pdf");
  const auto run = RunProcess(KONSTRUKTION, {"--anz", "3", "--canvas", "--svg", svg.toStdString(),
                                             "--pdf", pdf.toStdString()});
  ASSERT_EQ(run.exitCode, 0);
  const Lines transcript = SplitLines(run.out);
  // With --canvas the driver puts "log " before its log lines, so only drawing operations can
  // match here. The space after each name keeps a longer operation name with the same beginning
  // from counting.
  const auto primitives = std::count_if(transcript.begin(), transcript.end(), [](auto& l) {
    for (const char* op : {"fillrect ", "lineto ", "rectangle ", "polygon ", "ellipse "}) {
      if (l.starts_with(op)) return true;
    }
    return false;
  });
  const QString text = QString::fromUtf8(Read(svg));
  // Expects exactly one SVG element for each recorded operation; the \b keeps longer element names
  // out of the count.
  EXPECT_EQ(text.count(QRegularExpression("<(rect|path|polyline|circle|ellipse)\\b")), primitives);
  // The picture's size: 515 x 391 CSS pixels in the SVG, points on the PDF page.
  const auto svgSize =
      QRegularExpression("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"").match(text);
  ASSERT_TRUE(svgSize.hasMatch());
  // Converts millimetres back to CSS pixels at 96 to the inch: 515 pixels are about 136.26 mm, and
  // 136.26 / 25.4 * 96 gives 515 again. The tolerance absorbs the rounding of the printed number.
  EXPECT_NEAR(svgSize.captured(1).toDouble() / 25.4 * 96, 515, 0.01);
  EXPECT_NEAR(svgSize.captured(2).toDouble() / 25.4 * 96, 391, 0.01);
  const QByteArray page = Read(pdf);
  EXPECT_TRUE(page.startsWith("%PDF"));
  // Latin-1 turns every byte into one character, so the binary parts of the PDF cannot upset the
  // search for the page box.
  const auto box = QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")
                       .match(QString::fromLatin1(page));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_EQ(box.captured(1).toDouble(), 515);
  EXPECT_EQ(box.captured(2).toDouble(), 391);
}

// ASSERT_TRUE needs a function that returns void, and it leaves only this helper: the calling test
// goes on with the failure recorded. The file is closed on return, so the bytes are there before a
// driver starts.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The example with one piece of text replaced.
QByteArray ExampleWith(std::string_view from, std::string_view to) {
  // The called function records a failure when `from` is not in the example, so an edited example
  // file cannot quietly turn a refusal case into a valid scene.
  return QByteArray::fromStdString(known::ExampleWith(from, to));
}

// The same refusals as the program's, with the same words, on standard error; and none of the
// files that are no files holds the driver up.
TEST(DriverFiles, ARefusedSceneFileEndsWithStatusOne) {
  QTemporaryDir dir;
  auto path = [&](const char* name) { return dir.filePath(name).toStdString(); };
  Write(dir.filePath("falsch.spiegel"), ExampleWith("\"version\": 1", "\"version\": 3"));
  Write(dir.filePath("zoom.spiegel"), ExampleWith("\"scale\": 1.2", "\"scale\": 1e300"));
  Write(dir.filePath("auge.spiegel"), ExampleWith("\"380\"", "\"99999999999\""));
  const std::string example = known::ExampleText();
  // The length 14 is the zero byte plus the 13 characters of {"anzahl": 9}. Without it the string
  // would end at the zero byte and nothing would be appended.
  Write(dir.filePath("nul.spiegel"),
        QByteArray::fromStdString(example + std::string("\0{\"anzahl\": 9}", 14)));
  // Nothing opens this pipe for writing, so a driver that opened it for an ordinary blocking read
  // would wait forever.
  ASSERT_EQ(mkfifo(path("pipe.spiegel").c_str(), 0644), 0);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = path("socket.spiegel");
  // The strict comparison leaves room for the closing zero, which is already there because the
  // address was zero-initialised. A long temporary path stops the test here instead of overrunning
  // sun_path.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  // Binding is what creates the socket's entry in the folder; no one has to listen on it for the
  // driver to meet it.
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Each link names the other, relative to the folder they share, so resolving either one never
  // arrives at a file.
  ASSERT_TRUE(QFile::link("kreis2.spiegel", dir.filePath("kreis1.spiegel")));
  ASSERT_TRUE(QFile::link("kreis1.spiegel", dir.filePath("kreis2.spiegel")));
  // Each case pairs a path with the reason that must follow the common opening of the message. In
  // the last one the zero byte comes right after the example's N bytes, so counted from 1 it is
  // byte N + 1.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {path("falsch.spiegel"),
       "Die Szene hat die Version 3; dieses Programm liest nur die Version 1."},
      {path("fehlt.spiegel"),
       "Sie lässt sich nicht lesen. Die Datei oder ein Ordner auf dem Weg zu ihr existiert nicht."},
      {path("pipe.spiegel"), "Das ist eine benannte Pipe, keine Datei."},
      {"/dev/zero", "Das ist ein Gerät, keine Datei."},
      {path("socket.spiegel"), "Das ist ein Socket, keine Datei."},
      {path("kreis1.spiegel"),
       "Sie lässt sich nicht lesen. Die symbolischen Verknüpfungen im Pfad verweisen im Kreis."},
      {path("zoom.spiegel"), "„ansicht.scale“ muss eine Zahl von 1E-6 bis 1E6 sein."},
      {path("auge.spiegel"), "Gleitkommaüberlauf beim Zeichnen."},
      {path("nul.spiegel"), "Die Datei hört nicht mit der Szene auf (Byte " +
                                std::to_string(example.size() + 1) +
                                "): nach dem Ende der Szene folgen weitere Zeichen."},
  };
  // In the script $0 is the driver and $1 the path. Redirections apply from left to right:
  // standard error first goes to where standard output points, then standard output is dropped.
  // The other order would lose both.
  for (const auto& c : cases) {
    // Standard error only; standard output must stay empty.
    const auto run = RunProcess(
        "/bin/sh", {"-c", "\"$0\" --szene \"$1\" 2>&1 >/dev/null", KONSTRUKTION, c.path});
    EXPECT_EQ(run.exitCode, 1) << c.path;
    EXPECT_EQ(run.out, "Die Szene „" + c.path + "“ wurde nicht geöffnet: " + c.reason + "\n");
    // A second run without the shell, because RunProcess returns standard output and the first run
    // threw that away.
    EXPECT_TRUE(RunProcess(KONSTRUKTION, {"--szene", c.path}).out.empty());
  }
  close(socketFd);
}

// A scene written with either decimal separator runs the same under either setting.
TEST(DriverFiles, EitherSeparatorReadsUnderEitherSetting) {
  QTemporaryDir dir;
  const QString point = dir.filePath("punkt.spiegel"), comma = dir.filePath("komma.spiegel");
  // The search text includes the key and the quotes, so the replacement hits the angle's own text
  // and not another 40 in the file.
  Write(point, ExampleWith("\"winkel\": \"40\"", "\"winkel\": \"40.5\""));
  Write(comma, ExampleWith("\"winkel\": \"40\"", "\"winkel\": \"40,5\""));
  for (const char* separator : {".", ","}) {
    const auto a =
        RunProcess(KONSTRUKTION, {"--dezimal", separator, "--szene", point.toStdString()});
    const auto b =
        RunProcess(KONSTRUKTION, {"--dezimal", separator, "--szene", comma.toStdString()});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    EXPECT_GT(SplitLines(a.out).size(), 20u);
    // Only runs with the same --dezimal are compared, because the setting may also change how the
    // driver prints numbers.
    EXPECT_EQ(a.out, b.out) << separator;
  }
}

// The driver writes its pictures as the program does: on a full disk the old file stays and
// the message is the program's.
TEST(DriverFiles, AFullDiskLeavesTheOldPictures) {
  QTemporaryDir dir;
  const std::string folder = dir.filePath("voll").toStdString();
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
  // Declared after `dir`, so it is destroyed first, before the temporary folder around it is
  // removed.
  testing_support::SmallDisk disk(folder);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const char* const names[] = {"alt.png", "alt.svg", "alt.pdf"};
  const char* const options[] = {"--png", "--svg", "--pdf"};
  for (const char* name : names) {
    // The old pictures have to be written before Fill(), since afterwards there is no room for
    // them.
    Write(QString::fromStdString(folder + "/" + name), QByteArray("alter Inhalt ") + name);
  }
  ASSERT_TRUE(disk.Fill());
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const std::string old = folder + "/" + names[i];
    const auto run = RunProcess(
        "/bin/sh", {"-c", "\"$0\" \"$1\" \"$2\" 2>&1 >/dev/null", KONSTRUKTION, options[i], old});
    EXPECT_EQ(run.exitCode, 1) << names[i];
    EXPECT_EQ(run.out, "Die Datei „" + old +
                           "“ wurde nicht gespeichert: Auf dem Datenträger ist kein Platz mehr.\n");
    // The old contents must be whole: a driver that truncated the file before noticing the full
    // disk would fail here.
    EXPECT_EQ(Read(QString::fromStdString(old)), QByteArray("alter Inhalt ") + names[i]);
  }
  // The three pictures and the file that Fill() adds, in the name order entryList uses by default.
  // Listing hidden files too means that a temporary file left behind would show up as an extra
  // entry.
  const QStringList left = {"alt.pdf", "alt.png", "alt.svg", "fuellung"};
  EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden), left);
}

// A file its owner made read-only stays as it is, with the reason: for an ordinary user and for
// root, whom the system's access check lets write anything (CI runs as root).
TEST(DriverFiles, AReadOnlyPictureIsNotReplaced) {
  QTemporaryDir dir;
  std::vector<std::string> drivers = {"\"$0\""};
  // Taking dac_override out of the bounding set makes the driver start as root without the right
  // to bypass file modes, so the system's own check refuses as well. As root both variants run.
  if (geteuid() == 0) drivers.push_back("setpriv --bounding-set=-dac_override \"$0\"");
  for (const std::string& driver : drivers) {
    for (const char* option : {"--png", "--svg", "--pdf"}) {
      const std::string old = dir.filePath(QString("alt") + option).toStdString();
      // In the second round the name still belongs to the read-only file of the first. Removing it
      // needs write permission on the folder only, whereas opening it for writing could be
      // refused.
      QFile::remove(QString::fromStdString(old));
      Write(QString::fromStdString(old), "alter Inhalt");
      ASSERT_EQ(chmod(old.c_str(), 0444), 0);
      const auto run = RunProcess(
          "/bin/sh", {"-c", driver + " \"$1\" \"$2\" 2>&1 >/dev/null", KONSTRUKTION, option, old});
      EXPECT_EQ(run.exitCode, 1) << driver << option;
      EXPECT_EQ(run.out, "Die Datei „" + old + "“ wurde nicht gespeichert: „alt" + option +
                             "“ ist schreibgeschützt.\n");
      EXPECT_EQ(Read(QString::fromStdString(old)), "alter Inhalt") << driver << option;
      struct stat st {};
      ASSERT_EQ(stat(old.c_str(), &st), 0);
      // The mask keeps the permission and special bits and drops the file type, which st_mode also
      // holds.
      EXPECT_EQ(st.st_mode & 07777, 0444u) << driver << option;
    }
  }
}

// A replaced file keeps its mode and group; a hard-linked one is replaced under the name it
// was saved to, and its other name keeps the old contents whole.
TEST(DriverFiles, AReplacedFileKeepsItsModeGroupAndOtherNames) {
  QTemporaryDir dir;
  const std::string old = dir.filePath("alt.svg").toStdString();
  const std::string other = dir.filePath("anderer-name.svg").toStdString();
  Write(QString::fromStdString(old), "alter Inhalt");
  ASSERT_EQ(chmod(old.c_str(), 0640), 0);
  // A group of the process's own other than the one a new file gets, where there is one.
  gid_t groups[64];
  // On failure, which includes having more than 64 groups, this is -1; the loop then does not run
  // and the process's own group is used.
  const int count = getgroups(64, groups);
  gid_t group = getegid();
  for (int k = 0; k < count; ++k) {
    if (groups[k] != getegid()) group = groups[k];
  }
  if (geteuid() == 0) group = 1;  // root may give any group
  // The owner argument -1 leaves the owner unchanged. An ordinary owner may hand a file only to a
  // group they belong to, hence the search above.
  ASSERT_EQ(chown(old.c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(link(old.c_str(), other.c_str()), 0);

  const auto run = RunProcess(KONSTRUKTION, {"--svg", old});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(Read(QString::fromStdString(old)).startsWith("<?xml"));
  EXPECT_EQ(Read(QString::fromStdString(other)), "alter Inhalt");
  struct stat st {};
  ASSERT_EQ(stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, group);
  // The old file had two names. A count of 1 shows that the saved name now stands for a new file;
  // writing in place would have kept the count at 2 and changed the other name's contents too.
  EXPECT_EQ(st.st_nlink, 1u);
}

// The worksheet as a teacher prints it: one A4 page, read back by a PDF reader's tools.
TEST(DriverFiles, WorksheetIsOnePageWithFigureTableAndList) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    Lines options;
    Lines shown, notShown;
  };
  const Case cases[] = {
      {"captions up to step 5",
       {"--titel", "Übung 2: Spiegel bei 60°", "--schritt", "5"},
       {"Übung 2: Spiegel bei 60°", "Winkel zwischen den Spiegeln", "60°", "(300; 180)",
        "Gezeigt bis Schritt", "5.", "Virtueller Punkt 2"},
       {"6.", "Platz für Notizen"}},
      {"lines for notes",
       {"--notizen"},
       {"Bilder an zwei Spiegeln", "Platz für Notizen", "Anzahl der Spiegelungen"},
       {"Schritte der Konstruktion"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same name, so the second run also replaces an existing worksheet.
    const std::string pdf = dir.filePath("blatt.pdf").toStdString();
    Lines args = {"--winkel", "60", "--anz", "3", "--arbeitsblatt", pdf};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(RunProcess(KONSTRUKTION, args).exitCode, 0);
    const auto info = RunProcess("/usr/bin/pdfinfo", {pdf});
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
    // -layout keeps the text arranged as on the page, and the final "-" sends it to standard
    // output.
    const auto text = RunProcess("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0);
    for (const std::string& s : c.shown) EXPECT_NE(text.out.find(s), std::string::npos) << s;
    for (const std::string& s : c.notShown) {
      EXPECT_EQ(text.out.find(s), std::string::npos) << s << " in\n" << text.out;
    }
    // The figure across the page: the mirrors' silver in the upper half of the rendering.
    const std::string png = dir.filePath("blatt").toStdString();
    // At 50 dots per inch an A4 page is about 413 x 585 pixels. With -singlefile the output name
    // gets ".png" but no page number, which the next line relies on.
    ASSERT_EQ(
        RunProcess("/usr/bin/pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, png}).exitCode, 0);
    const QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    int silver = 0, coloured = 0;
    for (int y = 0; y < page.height() / 2; ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QColor p = page.pixelColor(x, y);
        // Each comparison adds 0 or 1. Silver means three equal channels from 151 to 214, which
        // leaves out the white paper and black ink.
        silver += p.red() == p.green() && p.green() == p.blue() && p.red() > 150 && p.red() < 215;
        // Measured against blue, a grey gives 0 twice. Magenta (255, 0, 255) has equal red and
        // blue but is caught by the green difference, which is why both are needed.
        coloured += std::abs(p.red() - p.blue()) > 60 || std::abs(p.green() - p.blue()) > 60;
      }
    }
    EXPECT_GT(silver, 100) << "the mirrors";
    EXPECT_GT(coloured, 10) << "the eye, the point and the paths";
  }
}

TEST(DriverFiles, WorksheetRefusalsLeaveNoFile) {
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("blatt.pdf").toStdString();
  struct Case {
    Lines options;
    std::string message;
  };
  // 81 characters is one more than the title may have, and step 99 lies beyond what a run with two
  // reflections has. That message is matched only up to the number of steps.
  const Case cases[] = {
      {{"--titel", std::string(81, 'x')}, "Der Titel ist zu lang: höchstens 80 Zeichen."},
      {{"--titel", "Winkel α"},
       "Der Titel enthält ein Zeichen, das das Arbeitsblatt nicht drucken kann."},
      {{"--schritt", "99"}, "--schritt 99: the run has"},
  };
  for (const Case& c : cases) {
    // Through the shell for the driver's message on its error output.
    Lines args = {"-c", "\"$0\" \"$@\" 2>&1", KONSTRUKTION, "--anz", "2", "--arbeitsblatt", pdf};
    // The case's options join the arguments that "$@" hands to the driver one by one, so a title
    // with a space stays one argument.
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = RunProcess("/bin/sh", args);
    EXPECT_EQ(run.exitCode, 1);
    // Both output streams are merged here and the transcript may come first, so the message is
    // searched for, not compared as a whole.
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  }
}

}  // namespace
}  // namespace spiegel
