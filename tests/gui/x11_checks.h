// Checks for the programs that drive a real window on an X server. The server and the window
// manager answer in their own time, so a check that follows an event waits (bounded) for the
// state it expects, taking the program's events meanwhile, and names that state when it fails.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <concepts>
#include <cstdio>

#include "application.h"
#include "main_window.h"

namespace x11_checks {

inline int failures = 0;
constexpr int kWaitMs = 10000;

inline void Check(bool ok, const char* what, const QString& detail = {}) {
  std::printf("%s: %s %s\n", ok ? "ok" : "FAILED", what, qPrintable(detail));
  std::fflush(stdout);
  if (!ok) ++failures;
}

inline QString Text(const QString& value) {
  return '"' + value + '"';
}
inline QString Text(const char* value) {
  return Text(QString::fromUtf8(value));
}
template <std::integral T>
QString Text(T value) {
  return QString::number(value);
}
inline QString Text(bool value) {
  return value ? "true" : "false";
}

// Takes events until `holds()` or the time is up; returns the last answer and the time waited.
template <class Holds>
bool WaitFor(Holds holds, qint64* waitedMs = nullptr, int timeoutMs = kWaitMs) {
  QElapsedTimer clock;
  clock.start();
  const QDeadlineTimer deadline(timeoutMs);
  bool ok = holds();
  while (!ok && !deadline.hasExpired()) {
    QTest::qWait(20);
    ok = holds();
  }
  if (waitedMs) *waitedMs = clock.elapsed();
  return ok;
}

// Waits until `read()` equals `expected`; fails with what it waited for and the last value seen.
template <class Read, class T>
bool ExpectSoon(Read read, const T& expected, const char* what, int timeoutMs = kWaitMs) {
  decltype(read()) seen{};
  qint64 waited = 0;
  const bool ok = WaitFor(
      [&] {
        seen = read();
        return seen == expected;
      },
      &waited, timeoutMs);
  if (ok) {
    Check(true, what);
  } else {
    Check(false, what,
          QString("(waited %1 ms: expected %2, last seen %3)")
              .arg(waited)
              .arg(Text(expected), Text(seen)));
  }
  return ok;
}

// Waits until `holds()`; fails with what it waited for and `detail()` at the end.
template <class Holds, class Detail>
bool CheckSoon(Holds holds, const char* what, Detail detail, int timeoutMs = kWaitMs) {
  qint64 waited = 0;
  const bool ok = WaitFor(holds, &waited, timeoutMs);
  Check(ok, what, ok ? QString() : QString("(waited %1 ms; %2)").arg(waited).arg(detail()));
  return ok;
}

// The program as its own main() starts it, its main window shown on the X server.
struct Toolkit {
  Toolkit(int& argc, char** argv) : app(argc, argv) { spiegel::SetUpToolkit(app); }
  QApplication app;
};
struct ShownProgram : Toolkit {
  ShownProgram(int& argc, char** argv) : Toolkit(argc, argv) { program.Show(); }
  spiegel::MainWindow& window() { return program.mainWindow(); }
  // Whether the main window reached the screen.
  bool exposed() { return QTest::qWaitForWindowExposed(&window()); }

  spiegel::Desktop program;
};

// The file a program that saves a picture of the screen was given; nothing, after the usage
// line, when it was given anything else.
inline const char* PictureArgument(int argc, char** argv) {
  if (argc == 2) return argv[1];
  std::fprintf(stderr, "usage: %s OUT.png\n", argc > 0 ? argv[0] : "program");
  return nullptr;
}

// The X server shows what the widget last painted.
inline bool OnScreen(QWidget& widget) {
  const QPoint at = widget.mapToGlobal(QPoint(0, 0));
  const QImage shown =
      widget.screen()->grabWindow(0, at.x(), at.y(), widget.width(), widget.height()).toImage();
  return shown.convertToFormat(QImage::Format_RGB32) ==
         widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace x11_checks
