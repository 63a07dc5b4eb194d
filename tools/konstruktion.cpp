// Headless driver: one construction run on a fresh program state, for tests and benchmarks.
// Prints the log lines the run appends; with --canvas also every canvas operation.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "checked_file.h"
#include "construction_run.h"
#include "drawing_record.h"
#include "errors.h"
#include "exercise_check.h"
#include "file_messages.h"
#include "program.h"
#include "raster_canvas.h"
#include "recording_canvas.h"
#include "scene_file.h"
#include "scene_file_run.h"
#include "scene_options.h"
#include "scene_trial.h"
#include "vector_picture.h"
#include "worksheet.h"

using namespace spiegel;

namespace {

// UsageStatus prints it on standard error after the problem; --help prints it alone on standard
// output with status 0.
const char kUsage[] =
    "usage: konstruktion [--winkel TEXT] [--anz N] [--einzeln] [--ohne-punkte]\n"
    "                    [--ohne-hilfslinien] [--scheitel X Y] [--laenge L] [--breite B]\n"
    "                    [--auge X Y] [--punkt X Y] [--dezimal C] [--bild W H] [--x0 N]\n"
    "                    [--y0 N] [--scale S] [--szene FILE] [--canvas] [--png FILE]\n"
    "                    [--svg FILE] [--pdf FILE] [--schritt K] [--dick]\n"
    "                    [--alle-bilder]\n"
    "                    [--arbeitsblatt FILE.pdf [--titel TEXT] [--notizen]]\n"
    "                    (the worksheet: the captions up to --schritt, or lines for notes)\n"
    "       konstruktion --aufgabe bild|alle|anzahl SEED [--antwort \"X;Y X;Y ...\"]\n"
    "                    [--anzahl K]   (a task of the exercise mode, and the check of an answer)\n"
    "       konstruktion --lesen [--dezimal C]   (one text per line on standard input)\n"
    "       konstruktion --stapel   (one run per line on standard input, its arguments\n"
    "                                separated by tabs; each run's output ends with \"ende\";\n"
    "                                a failing line prints its message and \"status N\"\n"
    "                                in its place and the batch goes on; the status is\n"
    "                                the first failing line's)\n";

// A command line the driver does not take: status 2, in a batch for that line only.
struct UsageError {
  std::string problem;
};

// Throws instead of exiting so that RunBatch can catch the problem for one line and carry on.
// [[noreturn]] lets callers such as ParseInt end without a return value.
[[noreturn]] void Usage(const std::string& problem) {
  throw UsageError{problem};
}

int UsageStatus(const UsageError& e) {
  std::cerr << "konstruktion: " << e.problem << "\n" << kUsage;
  return 2;
}

// Messages go into the same vector as the echoed log lines and the recorded canvas operations, so
// the printed transcript keeps the order in which they happened.
struct Transcript : MessageSink {
  std::vector<std::string> lines;
  void ShowMessage(std::string_view text) override {
    lines.push_back("meldung: " + std::string(text));
  }
};

// The log as the program keeps it, echoing each accepted line into the transcript.
class EchoLog : public LogLines {
 public:
  // Keeps a reference to `out`, so that vector must outlive the log.
  EchoLog(std::vector<std::string>& out, std::string prefix) : out_(out), prefix_(prefix) {}
  void Add(std::string_view line) override {
    // Storing comes first: if it throws, the line does not reach the transcript. The stored text
    // has no prefix; only the echo does.
    lines_.Add(line);
    out_.push_back(prefix_ + std::string(line));
  }
  // Clears the log alone. Lines already echoed stay in the transcript.
  void Clear() override { lines_.Clear(); }
  std::size_t Count() const override { return lines_.Count(); }
  std::string Line(std::size_t i) const override { return lines_.Line(i); }

 private:
  LineList lines_;
  std::vector<std::string>& out_;
  std::string prefix_;
};

// Accepts a number only if it fills the whole text and lies in the range, ends included. For "12x"
// stol stops after 2 of 3 characters, so the text is refused; an empty or too large one makes stol
// throw. All these cases fall through to Usage.
long ParseInt(const std::string& text, long min, long max, const char* what) {
  try {
    std::size_t used = 0;
    const long v = std::stol(text, &used);
    if (used == text.size() && v >= min && v <= max) return v;
  } catch (const std::exception&) {
  }
  Usage(std::string("bad ") + what + ": " + text);
}

// Writes `bytes` to `path` as the program does, or says why not in the program's words.
bool WriteOut(const std::string& path, std::string_view bytes) {
  const auto failure = WriteFileChecked(path, bytes);
  if (failure) std::cerr << NotSavedMessage(path, *failure) << "\n";
  return !failure;
}

bool WriteOut(const std::string& path, const QByteArray& bytes) {
  // Passes the length along, so zero bytes inside a PNG or PDF do not cut the data short.
  return WriteOut(path,
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Encodes into memory so that the picture reaches the disk through WriteOut, with the same checks
// and messages as the other formats.
QByteArray PngBytes(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

int ReadNumbers(const std::string& separator) {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (const auto v = TextToFloat(line, separator)) {
      // %a prints the exact binary value, for example 0x1p-1 for 0.5, so no rounding hides a
      // difference. Each input line gives exactly one output line, which keeps the two in step.
      std::printf("%a\n", *v);
    } else {
      std::printf("fehler\n");
    }
  }
  return 0;
}

// One run on a fresh program state, as the command line describes it.
int Run(const std::vector<std::string>& args) {
  Program program;
  RunControls controls;
  OptionTexts optionTexts = DefaultOptionTexts();
  bool optionsChanged = false, lesen = false, recordCanvas = false;
  NumberLocale locale;
  ViewTransform view{1.0, 0, 0, 515, 391};
  std::string png, svg, pdf, szene, arbeitsblatt;
  std::string title = kDefaultWorksheetTitle;  // the worksheet's
  std::size_t schritt = 0;                     // 0: the whole run
  bool dick = false;                           // thick lines, also over a scene file's thin ones
  bool alleBilder = false;  // both chains of images, also over a scene file's one
  bool fileStep = false;    // a scene file's step: beyond the run's steps means its last
  bool notes = false;       // the worksheet's lines for notes instead of the captions

  std::size_t i = 0;
  // Takes the argument after the current option and moves the shared index past it, so the loop
  // does not read it as an option. The value is not inspected here, which lets "--x0 -20" through.
  auto next = [&](const char* option) -> std::string {
    if (i + 1 >= args.size()) Usage(std::string(option) + " needs a value");
    return args[++i];
  };
  // Stores the raw text under the field's index in optionTexts. The texts are checked later, all
  // together, by AcceptOptions, and only if at least one was given.
  auto setOption = [&](std::size_t field, const char* option) {
    optionTexts[field] = next(option);
    optionsChanged = true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--winkel") {
      controls.winkel = next("--winkel");
    } else if (a == "--anz") {
      controls.anzahl = static_cast<int>(ParseInt(next("--anz"), 0, kMaxReflections, "--anz"));
    } else if (a == "--einzeln") {
      controls.strahlengaenge = PathChoice::Single;
    } else if (a == "--ohne-punkte") {
      controls.virtuellePunkte = controls.hilfslinien = false;
    } else if (a == "--dick") {
      dick = true;
    } else if (a == "--alle-bilder") {
      alleBilder = true;
    } else if (a == "--ohne-hilfslinien") {
      controls.hilfslinien = false;
    } else if (a == "--scheitel") {
      // Two calls take two arguments: X into field 0 and Y into field 1. --auge and --punkt work
      // the same way with fields 4, 5 and 6, 7.
      setOption(0, "--scheitel");
      setOption(1, "--scheitel");
    } else if (a == "--laenge") {
      setOption(2, "--laenge");
    } else if (a == "--breite") {
      setOption(3, "--breite");
    } else if (a == "--auge") {
      setOption(4, "--auge");
      setOption(5, "--auge");
    } else if (a == "--punkt") {
      setOption(6, "--punkt");
      setOption(7, "--punkt");
    } else if (a == "--dezimal") {
      locale.decimalSeparator = next("--dezimal");
      if (locale.decimalSeparator.empty() || locale.decimalSeparator.size() > kMaxSeparator) {
        Usage("--dezimal needs one character");
      }
    } else if (a == "--lesen") {
      lesen = true;
    } else if (a == "--bild") {
      view.width = static_cast<int>(ParseInt(next("--bild"), 1, 100000, "width"));
      view.height = static_cast<int>(ParseInt(next("--bild"), 1, 100000, "height"));
    } else if (a == "--x0") {
      view.x0 = static_cast<std::int32_t>(ParseInt(next("--x0"), INT32_MIN, INT32_MAX, "--x0"));
    } else if (a == "--y0") {
      view.y0 = static_cast<std::int32_t>(ParseInt(next("--y0"), INT32_MIN, INT32_MAX, "--y0"));
    } else if (a == "--scale") {
      // The separator here is a point whatever --dezimal says.
      const auto s = TextToFloat(next("--scale"), ".");
      if (!s) Usage("bad --scale");
      view.scale = *s;
    } else if (a == "--canvas") {
      recordCanvas = true;
    } else if (a == "--png") {
      png = next("--png");
    } else if (a == "--svg") {
      svg = next("--svg");
    } else if (a == "--pdf") {
      pdf = next("--pdf");
    } else if (a == "--arbeitsblatt") {
      arbeitsblatt = next("--arbeitsblatt");
    } else if (a == "--titel") {
      title = next("--titel");
    } else if (a == "--notizen") {
      notes = true;
    } else if (a == "--schritt") {
      schritt = static_cast<std::size_t>(ParseInt(next("--schritt"), 1, 100000, "--schritt"));
    } else if (a == "--szene") {
      szene = next("--szene");
    } else {
      Usage("unknown option " + a);
    }
  }
  // Decided only after the whole command line is read, so --dezimal counts on either side of
  // --lesen.
  if (lesen) return ReadNumbers(locale.decimalSeparator);
  // With a step the run draws on the silent canvas and the picture is made afterwards from the
  // record, so there would be no operations to list.
  if (schritt > 0 && recordCanvas) Usage("--schritt cannot be combined with --canvas");

  Transcript transcript;
  std::vector<std::string>& out = transcript.lines;
  program.SetLocale(locale);
  program.run().scene = DefaultScene(locale);
  program.run().controls = controls;
  program.run().view = view;
  if (!szene.empty()) {  // the file's scene replaces the options, as the program opens it
    std::string bytes;
    SceneResult opened;
    // Reads at most kMaxSceneFileBytes. A file that cannot be read and a scene that is refused
    // both end as opened.message, printed below with status 1.
    if (const auto failure = ReadRegularFile(szene, kMaxSceneFileBytes, bytes)) {
      opened.message = SceneNotOpenedMessage(szene, *failure);
    } else {
      opened = program.OpenScene(bytes, szene);
    }
    if (!opened.ok) {
      std::cerr << opened.message << "\n";
      return 1;
    }
    // Drops geometry options given along with the file; otherwise AcceptOptions would later put
    // them over the opened scene.
    optionsChanged = false;
    // The file's step applies only if the command line names none and no canvas operations are
    // wanted, as the two exclude each other.
    if (schritt == 0 && opened.schritt > 0 && !recordCanvas) {
      schritt = static_cast<std::size_t>(opened.schritt);
      fileStep = true;
    }
  }
  RunSettings& run = program.run();
  // Has to follow OpenScene, so that the command line's switches hold over the file's settings.
  if (dick) run.controls.dickeLinien = true;
  if (alleBilder) run.controls.alleBilder = true;

  // The image size is the one from --bild or its default, held in the local `view`; opening a
  // scene file does not change it.
  QImage image(view.width, view.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  RasterCanvas raster(image);
  RecordingCanvas recorder(out);
  std::optional<TeeCanvas> tee;
  Canvas* canvas = &recorder;
  std::vector<std::string> discarded;
  RecordingCanvas silent(discarded);
  // Four cases: with --png and --canvas the tee feeds both canvases, with --png alone the raster
  // is used, with --canvas alone the recorder, and with neither the operations go into
  // `discarded`. The run still needs a canvas in that last case, since its log and record are
  // wanted.
  if (!png.empty()) {
    if (recordCanvas) {
      tee.emplace(recorder, raster);
      canvas = &*tee;
    } else {
      canvas = &raster;
    }
  } else if (!recordCanvas) {
    canvas = &silent;
  }
  if (schritt > 0) canvas = &silent;  // the picture is drawn from the steps afterwards

  const RunRecord& results = program.record();  // the steps and the vector forms
  std::vector<std::string> unprinted;  // with --schritt, the lines up to the step print from it
  EchoLog log(schritt > 0 ? unprinted : out, recordCanvas ? "log " : "");
  // As if the options dialog were closed with these texts.
  OptionsResult options;
  options.ok = true;
  // AcceptOptions is called only for changed texts; otherwise the preset ok lets the run start
  // with the scene as it stands.
  if (optionsChanged) options = program.AcceptOptions(optionTexts);
  if (!options.ok) {
    // Refused options and an Error from the run are results to be printed, as a "meldung: " line.
    // They do not by themselves change the exit status.
    transcript.ShowMessage(options.message);
  } else {
    try {
      program.Run(*canvas, log, transcript);
    } catch (const Error& e) {
      transcript.ShowMessage(e.what());
    }
  }
  DrawingRecord upToStep;
  // Points at the whole run's drawing by default. For a step it is turned to upToStep, which is
  // declared out here so that it lives until the files are written.
  const DrawingRecord* vectorForms = &results.drawing();
  if (schritt > 0) {
    const std::vector<ConstructionStep>& steps = results.steps();
    // A step from a scene file is cut to the last one: 20 in a run of 12 steps becomes 12. A
    // number from --schritt is refused instead, and so is either kind when the run has no steps.
    if (fileStep && !steps.empty()) schritt = std::min(schritt, steps.size());
    if (schritt > steps.size()) {
      std::cerr << "konstruktion: --schritt " << schritt << ": the run has " << steps.size()
                << " steps\n";
      return 1;
    }
    std::size_t lines = 0;
    // Takes the largest line end among the first `schritt` steps, so a step with a smaller one
    // does not shorten the log: ends of 4, 6 and 0 give 6.
    for (std::size_t k = 0; k < schritt; ++k) lines = std::max(lines, steps[k].lineEnd);
    const std::vector<std::string>& written = results.lines();
    // Log lines were held back in `unprinted`, so `out` has at most messages by now; the log goes
    // in front of them. The min keeps the end of the range inside `written`.
    out.insert(out.begin(), written.begin(),
               written.begin() + static_cast<std::ptrdiff_t>(std::min(lines, written.size())));
    results.DrawStep(schritt, raster);
    upToStep = results.PictureAt(schritt);
    vectorForms = &upToStep;
  }
  // Must come before PngBytes reads the image the raster draws on.
  raster.Finish();
  // Printed before any file is written, so the transcript is there even if saving fails.
  for (const std::string& line : out) std::cout << line << '\n';
  // Files are written in the order PNG, SVG, PDF, worksheet. The first failure ends the run with
  // status 1 and the later ones are not attempted.
  if (!png.empty() && !WriteOut(png, PngBytes(image))) return 1;
  const QSize size(view.width, view.height);
  if (!svg.empty() && !WriteOut(svg, SvgPicture(*vectorForms, size))) return 1;
  if (!pdf.empty() && !WriteOut(pdf, PdfPicture(*vectorForms, size))) return 1;
  if (!arbeitsblatt.empty()) {
    // A step of 0 stands for the whole run, and the last argument asks for captions unless
    // --notizen was given. The sheet is made before the file is touched, so a refusal leaves
    // nothing behind.
    const WorksheetResult made =
        program.MakeSheet(program.controls(), static_cast<int>(schritt), title, !notes);
    if (!made.ok) {
      std::cerr << "konstruktion: " << made.message << "\n";
      return 1;
    }
    if (!WriteOut(arbeitsblatt, WorksheetPdf(made.sheet))) return 1;
  }
  return 0;
}

// Many runs in one process: the equivalence tests ask for thousands. A failing line does not
// end the batch: its message (standard error's text) and status stand in its place.
int RunBatch() {
  int status = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::vector<std::string> args;
    std::size_t start = 0;
    // Each tab ends one argument, so two tabs in a row give an empty argument between them: a,
    // tab, tab, b becomes "a", "" and "b". An empty line gives no arguments at all and means the
    // default run.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      args.push_back(line.substr(start, tab - start));
    }
    if (!line.empty()) args.push_back(line.substr(start));  // an empty last text included
    // Lends standard error the buffer of standard output, so a message lands at its place among
    // the output of its own run.
    std::streambuf* const errors = std::cerr.rdbuf(std::cout.rdbuf());
    int code = 0;
    try {
      code = Run(args);
    } catch (const UsageError& e) {
      // Called while the buffer is still redirected, so the usage text also goes into the batch's
      // output.
      code = UsageStatus(e);
    }
    std::cerr.rdbuf(errors);
    if (code != 0) {
      std::cout << "status " << code << '\n';
      // Keeps the first failure only: lines ending with 0, 2 and 1 make the batch return 2.
      if (status == 0) status = code;
    }
    // std::endl flushes, so a caller talking through a pipe can wait for "ende" before it sends
    // the next line.
    std::cout << "ende" << std::endl;
  }
  return status;
}

}  // namespace

// A task: its scene as this driver's arguments and its question; with an answer, the check.
int RunTask(const std::vector<std::string>& args) {
  // args[0] is --aufgabe itself, so the kind and the seed are at 1 and 2 and the options start at
  // 3.
  if (args.size() < 3) Usage("--aufgabe needs a kind and a seed");
  const auto kind = TaskKindFromWord(args[1]);
  if (!kind) Usage("--aufgabe: the kind is bild, alle or anzahl");
  const auto seed = static_cast<std::uint32_t>(ParseInt(args[2], 0, 4294967295LL, "--aufgabe"));
  // Optional, so that an answer that was not given differs from an empty list of markers or a
  // count of 0.
  std::optional<std::vector<Point>> markers;
  std::optional<int> count;
  for (std::size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--antwort" && i + 1 < args.size()) {
      markers = ReadMarkers(args[++i]);
      if (!markers) Usage("bad --antwort: " + args[i]);
    } else if (args[i] == "--anzahl" && i + 1 < args.size()) {
      count = static_cast<int>(ParseInt(args[++i], 0, 1000, "--anzahl"));
    } else {
      Usage("unknown option " + args[i]);
    }
  }
  const Task task = MakeTask(*kind, seed);
  std::cout << TaskArguments(task) << '\n' << task.question << '\n';
  // Without an answer the task is only shown. With just a count, the check below gets an empty
  // list of markers.
  if (!markers && !count) return 0;
  const std::vector<Point> given = markers.value_or(std::vector<Point>{});
  const TaskCheck check = CheckAnswer(task, given, count, 1.0);
  if (check.countRight) std::cout << "Anzahl: " << check.countText << '\n';
  for (const MarkerVerdict& verdict : check.markers) {
    std::cout << (verdict.right ? "richtig" : "falsch: " + verdict.hint) << '\n';
  }
  for (const MissedImage& missed : check.missed) {
    // missed.image is an index into the task's images; the hint follows after a dash only if there
    // is one.
    std::cout << PointLine("fehlt", task.images[missed.image].at, ".")
              << (missed.hint.empty() ? "" : " – " + missed.hint) << '\n';
  }
  std::cout << "Richtig: " << check.right << " von " << check.asked << '\n';
  // The status says that the check was carried out, not that the answer was right.
  return 0;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  try {
    // --stapel counts only as the sole argument and --aufgabe only as the first. Anywhere else Run
    // meets them and refuses them as unknown options, which ends in the handler below with status
    // 2.
    if (args.size() == 1 && args[0] == "--stapel") return RunBatch();
    if (!args.empty() && args[0] == "--aufgabe") return RunTask(args);
    return Run(args);
  } catch (const UsageError& e) {
    return UsageStatus(e);
  }
}
