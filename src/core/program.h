// The one program state: the scene, its option texts, the view, the palette, the last run, the
// log, the link's locks, the exercise and the history of changes, with what the front ends
// call. Every change goes through it, so its rules and its undo exist once.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "construction_run.h"
#include "exercise_session.h"
#include "figure_drag_rule.h"
#include "log_buffer.h"
#include "navigation.h"
#include "recording_canvas.h"
#include "run_controls.h"
#include "run_record.h"
#include "scene.h"
#include "scene_link.h"
#include "scene_options.h"
#include "step_player.h"
#include "undo_history.h"
#include "view_transform.h"
#include "worksheet.h"
#include "zoom_anchor.h"

namespace spiegel {

struct RunResult {
  std::vector<std::string> canvas;  // drawing operations in the recording canvas's form
  std::vector<std::string> log;     // the lines this run appended
  std::string message;              // the text of the message box, or empty
  std::string focus;                // the field that gets the focus after the message, or empty
  std::string description;          // the picture in words; empty when the run was refused
  bool logFull = false;             // the run filled the log (the message says so)
  std::string imageCount;           // "Alle Bilder": the count the picture shows, or empty
};

// A live picture (a drag, a new size): its operations and the count it shows, as a run's.
struct LiveResult {
  std::vector<std::string> canvas;
  std::string imageCount;
};

// One step of the last run as the step bar shows it.
struct StepInfo {
  std::string caption;
  int lineCount = 0;
};

// Where a step's log lines stand in the log; `first` is -1 when the log no longer holds them
// as the run wrote them (emptied, edited, or full before the run).
struct StepLines {
  int first = -1;
  int count = 0;
};

struct NavResult {
  int panel = -1;  // the status panel to rewrite; -1 when the step was refused
  std::string text;
  std::string message;
};

// A scene file read by the page: the controls' new state and the step to show (0: the whole
// picture), or the message that refused it.
struct SceneResult {
  bool ok = false;
  std::string message;
  RunControls controls;
  int schritt = 0;
};

// A link opened by the page: whether its fragment held a scene, the scene as a file's, and what
// it asks of the page (taken over only when the scene, if any, was opened).
struct LinkResult {
  bool scene = false;
  SceneResult opened;
  LinkView view;
};

// The link to the page's scene, and the notice for a long one (empty for a short one).
struct SceneLinkText {
  std::string address;
  std::string notice;
};

// "Arbeitsblatt": the sheet of the page's scene, or the core's message that refused it.
struct WorksheetResult {
  bool ok = false;
  std::string message;
  Worksheet sheet;
};

struct OptionsResult {
  bool ok = false;
  std::string message;
  int field = -1;  // the field that could not be read
};

// A value a drag gives a field, with the field's text; or the message of the fault that
// stopped it.
struct DragResult {
  bool ok = false;
  double value = 0;
  std::string text;
  std::string message;
};

// One pointer move of a drag: whether it moved anything, and for the mirror end the angle
// field's new text (the run value's).
struct DragStep {
  bool changed = false;
  std::string winkel;
};

// What an undo entry holds: what a scene file holds apart from the view and the step, and the
// scene's values (a drag sets them beside the option texts).
struct SceneState {
  SceneFile file;
  Scene scene;
  friend bool operator==(const SceneState& a, const SceneState& b);
};

// What undo or redo took back: nothing, the scene (the front end shows its controls and draws
// as "Zeichnen" does) or the task's markers (the front end draws the task).
enum class Undone { Nothing, Scene, Markers };

class Program {
 public:
  Program();

  void SetDecimal(const std::string& separator);
  void SetPictureSize(int width, int height);
  // The view a picture of this size starts with, before the first run.
  void StartView(int width, int height);
  // The picture in words after a run with these inputs (the same run on a copy of the scene);
  // empty where the run is refused.
  static std::string DescribeCleared();

  // A construction run as the "Zeichnen" button starts it.
  RunResult Draw(const RunControls& controls);
  std::vector<std::string> ClearPicture();

  // The steps of the last run that drew a figure; none after "Bild Löschen".
  std::vector<StepInfo> Steps() const;
  StepLines LinesOfStep(int k) const;
  // The picture of steps 1 to k with step k emphasised (1 <= k <= number of steps).
  std::vector<std::string> StepPicture(int k);
  // The last run's whole picture again.
  std::vector<std::string> WholePicture();
  // The step (1-based) among steps 1 to `upTo` whose virtual point or leg is at (x, y); 0: none.
  int StepAt(int upTo, int x, int y) const;
  // The step bar's player; ResetStepPlayer gives it the last run's steps, none chosen.
  StepPlayer& stepPlayer() { return player_; }
  void ResetStepPlayer() { player_.SetRun(results_.steps()); }

  NavResult Navigate(NavStep step);
  // "Figur einpassen": the view in which the figure fills the picture; panels 0 to 2 change
  // (the result names panel 0), or a message says why not and nothing changed.
  NavResult FitFigure();
  // FitFigure where the view cuts the figure (a linked scene's view in a smaller frame);
  // nothing where the figure lies wholly inside the picture.
  std::optional<NavResult> FitCutFigure();
  // A zoom step about picture pixel (px, py), as the wheel and a pinch zoom; panels 0 to 2
  // change (the result names panel 0).
  NavResult ZoomAbout(NavStep step, double px, double py);
  std::string StatusText(int panel) const;
  // Empty where the world position does not fit.
  std::string MouseReadout(double px, double py) const;
  const ViewTransform& view() const { return run_.view; }

  // Dragging in the picture, by the desktop's rules, on this program's scene and view; a handle
  // the link locks is out of reach.
  Handle HandleAt(int px, int py) const;
  // Whether a press of `pointer` there meets a handle the link locks: it grabs nothing then.
  bool PressLocked(int px, int py, Pointer pointer, bool showsFigure,
                   const RunControls& controls) const;
  // Not ok, without a message, when the pointer sits on the vertex.
  DragResult AngleAt(int px, int py, bool tenths) const;
  // `start` followed by the pointer's travel at the view's scale.
  DragResult DraggedValue(double start, int travelPixels) const;

  // A drag on the picture, by the desktop's rules: the press reads the page's controls into the
  // run value and grabs a handle (within the pointer's reach, wider for a pen and wider still
  // for a finger) or, on empty picture or when no figure is shown, the picture itself. Moves
  // set the scene and the option texts, the angle text or the pan in the run value; the page
  // shows them, draws live and makes one ordinary run on release when something changed.
  Handle BeginDrag(int px, int py, Pointer pointer, bool showsFigure, const RunControls& controls);
  DragStep MoveDrag(int px, int py, bool tenths);
  void EndDrag() { drag_.reset(); }
  // The construction's picture without log or message; nothing when the run was refused.
  std::optional<LiveResult> DrawLive(const RunControls& controls);

  // The scene file of the program state and the page's controls, with the step the step bar
  // shows (0: none).
  std::string SceneText(const RunControls& controls, int schritt) const;

  // The page's address (its '#' part replaced) with the scene SceneText would write.
  SceneLinkText SceneLink(const std::string& address, const RunControls& controls,
                          int schritt) const;
  // The worksheet of the last run with the page's controls, at the step the step bar shows
  // (0: the whole picture); a title the page cannot print or a step the run lacks is refused.
  WorksheetResult MakeSheet(const RunControls& controls, int schritt, const std::string& title,
                            bool steps) const;

  // The part of an address after '#': its scene opened as OpenScene opens a file's text, with
  // the link's message for a refused one (which changes nothing, the locks and view included).
  LinkResult OpenLink(const std::string& fragment);
  // The view and locks of a link whose scene the page restores from elsewhere (its history).
  const LinkView& SetLinkView(const std::string& fragment);

  const OptionTexts& optionTexts() const { return optionTexts_; }
  OptionsResult AcceptOptions(const OptionTexts& texts);

  // Reads, checks and tries a scene file's text as the desktop opens it (the same core code);
  // a refused file changes nothing. The options, palette and view are taken over here; the
  // result carries what the page's own controls show.
  SceneResult OpenScene(const std::string& bytes, const std::string& name);

  const Palette& palette() const { return run_.palette; }
  const NumberLocale& locale() const { return locale_; }
  void SetPaletteColor(int index, int r, int g, int b);

  LogBuffer& log() { return log_; }

  // The run's controls as the program holds them (the last run's, or what undo, a file or a
  // link gave them).
  RunControls controls() const { return ControlsOf(run_); }

  // For the desktop, whose picture, log and option fields are its own widgets: the run value
  // its drag and scene files change in place, the last run's record, a run onto its picture and
  // log (committed to the history as Draw does), and the option texts its dialog shows.
  RunSettings& run() { return run_; }
  const RunRecord& record() const { return results_; }
  RunRecord& record() { return results_; }
  bool Run(Canvas& screen, LogLines& log, MessageSink& messages);
  void SetLocale(const NumberLocale& locale) { locale_ = locale; }
  void SetOptionTexts(const OptionTexts& texts) { optionTexts_ = texts; }
  // The history starts again from the program's scene (after the start values are read).
  void ResetHistory() { history_.Reset(State()); }

  // The history: every change of what a scene file holds is one entry, recorded when it is
  // made (a run, the options, a colour, a file or link opened); views and "Löschen" are none.
  // In a task, undo takes back the learner's marker actions and nothing else.
  bool Commit();
  bool CanUndo() const;
  bool CanRedo() const;
  Undone Undo();
  Undone Redo();

  // The exercise "Aufgabe": while a task runs, no scene is opened (file, link or address).
  // False for a word that names no kind: nothing changes.
  bool StartTask(const std::string& kindWord, std::uint32_t seed);
  void EndTask() { taskRuns_ = false; }
  bool taskRuns() const { return taskRuns_; }
  bool taskStarted() const { return taskStarted_; }
  ExerciseSession& exercise() { return exercise_; }
  const ExerciseSession& exercise() const { return exercise_; }
  // Why a scene read from a file or link is not opened (a task runs, or it would change a
  // value the link locks), or empty. Every way of opening a scene asks this first.
  std::string OpenRefusal(const SceneFile& opened) const;
  // What a link's refusal says while a task runs, for an address whose scene the page would
  // restore from elsewhere (back and forward to an entry of its history); empty without a task.
  std::string LinkRefusalInTask() const;

 private:
  NumberLocale locale_;
  RunSettings run_;
  OptionTexts optionTexts_ = DefaultOptionTexts();
  LogBuffer log_;
  UndoHistory<SceneState> history_;
  ExerciseSession exercise_;
  bool taskRuns_ = false;
  bool taskStarted_ = false;  // a session was started once: its markers can be shown

  SceneState State() const;
  void Restore(const SceneState& state);
  template <typename Change>
  NavResult ChangeView(Change change);

  // The picture's canvas lives as long as the program: its pen carries over from run to run.
  std::vector<std::string> ops_;
  RecordingCanvas canvas_{ops_};

  std::optional<FigureDragStart> drag_;
  LinkView linkView_;  // of the last link opened

  // The count text of the picture the last run or live picture left; empty without one.
  std::string ImageCount() const;
  // Drawing operations of `draw`, starting with the picture's pen.
  std::vector<std::string> Replayed(const std::function<void(Canvas&)>& draw);
  RunRecord results_;  // of the last run
  ZoomAnchor zoomAnchor_;
  StepPlayer player_;
};

}  // namespace spiegel
