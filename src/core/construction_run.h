// The construction run: mirrors, eye, point, the virtual images and every light path, drawn
// and logged step by step.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"
#include "construction_element.h"
#include "construction_log.h"
#include "controls.h"
#include "drawing.h"
#include "errors.h"
#include "scene.h"
#include "scene_options.h"
#include "view_transform.h"

namespace spiegel {

// "Alle Bilder": how many distinct images form and how many of them the eye sees.
struct ImageCounts {
  int formed = 0;
  int seen = 0;
  friend bool operator==(const ImageCounts&, const ImageCounts&) = default;
};

// What a run asks of the picture and the log, in the order it asks.
class ConstructionOutput {
 public:
  virtual ~ConstructionOutput() = default;
  virtual void ClearPicture() = 0;
  virtual void DrawMirrors(Point s, Point a, double angle) = 0;
  virtual void DrawMarker(std::int32_t x, std::int32_t y, Color color) = 0;
  virtual void DrawSegment(Point from, Point to, Color color, PenStyle style) = 0;
  virtual void DrawRay(Point q, Point r, Point v, Color color) = 0;
  virtual void LogPoint(std::string_view label, Point p) = 0;
  virtual void LogValue(std::string_view label, double value) = 0;
  // After a run with "Alle Bilder" that was not stopped by a fault, before Finish.
  virtual void CountImages(const ImageCounts& counts) { (void)counts; }
  // After a run that was not stopped by a fault.
  virtual void Finish() {}
  // The requests that follow belong to `element`. An element is announced again when its log
  // lines come after other elements' drawing. Only for stepping through a run.
  virtual void BeginElement(const ConstructionElement& element) { (void)element; }
};

// The program's output: the drawing primitives and the log. Without a log it draws only: a
// picture that follows the pointer, where only the released state belongs in the log.
class PictureAndLog : public ConstructionOutput {
 public:
  PictureAndLog(Drawing& drawing, ConstructionLog* log) : drawing_(drawing), log_(log) {}
  void ClearPicture() override { drawing_.ClearPicture(); }
  void DrawMirrors(Point s, Point a, double angle) override { drawing_.DrawMirrors(s, a, angle); }
  void DrawMarker(std::int32_t x, std::int32_t y, Color color) override {
    drawing_.DrawMarker(x, y, color);
  }
  void DrawSegment(Point from, Point to, Color color, PenStyle style) override {
    drawing_.DrawSegment(from, to, color, style);
  }
  void DrawRay(Point q, Point r, Point v, Color color) override {
    drawing_.DrawRay(q, r, v, color);
  }
  void LogPoint(std::string_view label, Point p) override {
    if (log_) log_->LogPoint(label, p);
  }
  void LogValue(std::string_view label, double value) override {
    if (log_) log_->LogValue(label, value);
  }
  // A run that filled the log is reported once its picture is complete.
  void Finish() override {
    if (log_ && log_->full()) throw RunFilledLogError();
  }

 private:
  Drawing& drawing_;
  ConstructionLog* log_;
};

// Everything a run reads: the scene, the main window's controls as values, the palette and
// the view. The angle stays text: the run reads it, and one that does not read stops the run.
struct RunSettings {
  Scene scene;
  RunControls controls;
  Palette palette = DefaultPalette();
  ViewTransform view;
};

// Watches a run's requests on their way to the output it is given (the steps of a run); it
// passes every request on to that output.
class OutputWatcher : public ConstructionOutput {
 public:
  void Watch(ConstructionOutput& out) { out_ = &out; }

 protected:
  ConstructionOutput& out() { return *out_; }

 private:
  ConstructionOutput* out_ = nullptr;
};

// Reads the angle (a failure shows the field's message, sets the angle to 0 and returns false:
// the caller puts the focus into the angle field), then draws and logs. Arithmetic faults end
// the run by exception where they happen; a full log does not stop the picture: the output
// reports it when the run is done.
bool RunConstruction(RunSettings& run, const NumberLocale& locale, MessageSink& messages,
                     ConstructionOutput& out);

// The one road for a run: `run`'s picture onto `canvas` through its view, its log lines into
// `log` (none: the picture only), the angle's message to `messages`; a `watcher` sees every
// request on the way. Returns as RunConstruction.
bool DrawConstruction(RunSettings& run, Canvas& canvas, LogLines* log, const NumberLocale& locale,
                      MessageSink& messages, OutputWatcher* watcher = nullptr);

// Only the mirrors, the eye and the point, as a run begins: nothing logged, nobody asked. False
// when the angle does not read (nothing drawn).
bool DrawSceneOnly(RunSettings& run, Canvas& canvas, const NumberLocale& locale);

}  // namespace spiegel
