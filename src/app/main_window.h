// The main window: picture, controls, menu and status bar; runs the construction.
#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "construction_run.h"
#include "figure_drag.h"
#include "navigation.h"
#include "program.h"
#include "scene_io.h"
#include "view_transform.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QShortcut;
class QToolButton;

namespace spiegel {

class PictureBox;
class UpDown;
class HelpWindow;
class LogWindow;
class OptionsDialog;
class StepWindow;
class ExerciseBar;
class ExerciseMode;
class FigureDrag;

// Shows the program state (the core's Program): the controls are read into its run value in
// one place (readControls), the drag and the scene files change it and have the controls show
// it, and undo and redo step through its history.
class MainWindow : public QMainWindow, public DragHost, public SceneHost {
  Q_OBJECT

 public:
  explicit MainWindow(Program& program);
  ~MainWindow() override;

  // The windows created after this one, as the program starts.
  void attach(LogWindow* log, OptionsDialog* options);

  // What the menu, the buttons and the keys do.
  void drawConstruction() override;
  bool drawLive() override;
  void clearPicture();
  void quit();
  void openOptions();
  void chooseColours();
  void showLog();
  void printLog();
  void clearLog();
  void coupleAuxiliaryLines();
  void countChanged();
  void showPointerPosition(int x, int y);
  void clearPointerPosition();
  void panUp() { navigate(NavStep::Up); }
  void panDown() { navigate(NavStep::Down); }
  void panLeft() { navigate(NavStep::Left); }
  void panRight() { navigate(NavStep::Right); }
  void zoomIn() { navigate(NavStep::ZoomIn); }
  void zoomOut() { navigate(NavStep::ZoomOut); }
  void fitFigure();
  void showHelp();
  void showAbout();
  // "Rückgängig" and "Wiederholen" in the menu "Bearbeiten": a step through the program's
  // history (in a task, through the markers); the controls show what it brought back.
  void undo();
  void redo();
  // The two items enabled as the history allows.
  void updateUndoItems();
  // "Aufgabe" in the menu "Extras": starts an exercise, or ends the one that runs.
  void toggleExercise();
  void startExercise();
  // Back to the scene, controls, view and picture as they were before the exercise.
  void endExercise();
  bool exerciseRuns() const;
  ExerciseBar* exerciseBar() const { return exerciseBar_; }
  const ExerciseMode& exercise() const { return *exercise_; }
  // The "Kurzanleitung" window, once it was opened.
  HelpWindow* helpWindow() const { return helpWindow_.get(); }
  void redrawShown();
  void openScene();
  void saveSceneAs();
  void savePictureAs();
  void copyPicture();
  void copyLink();
  std::optional<std::string> askWorksheet();
  void printWorksheet();
  void saveWorksheet();
  void openLink();
  void saveLogAs();
  void showSteps();
  // Opens the step panel at step k (the last when the run has fewer); 0 leaves it as it is.
  void showStepsAt(int k) override;
  int shownStep() const override;

  // The controls, for the tests and the other windows; each keeps its object name (eWinkel,
  // eAnz, udAnz, cbvirtPkt, cbHilfslinien, the items of rgStrahlengang).
  PictureBox* picture() const { return picture_; }
  QLineEdit* angleField() const { return angleField_; }
  QLineEdit* countField() const { return countField_; }
  UpDown* countUpDown() const { return countUpDown_; }
  int reflectionCount() const;
  QCheckBox* virtualPointsBox() const { return virtualPointsBox_; }
  QCheckBox* auxiliaryLinesBox() const { return auxiliaryLinesBox_; }
  QRadioButton* pathItem(int index) const { return pathItems_[index]; }
  QString panelText(int panel) const;
  const Palette& palette() const { return program_.run().palette; }

  // The view with the picture area's current size.
  ViewTransform view() const override;

  // For dragging the figure (figure_drag.h) and for scene files (scene_io.h).
  RunSettings& readControls() override;
  RunSettings& run() override { return program_.run(); }
  void showAngle() override;
  void showOptionValue(std::size_t field) override;
  void setPan(std::int32_t x0, std::int32_t y0) override;  // with its status panels, no run
  void zoomTo(const ViewTransform& view) override;
  void navigate(NavStep step) override;
  QWidget* dialogParent() override { return this; }
  OptionTexts optionTexts() const override;
  void showRun(const RunSettings& run, const OptionTexts& optionTexts) override;
  std::string openRefusal(const SceneFile& file) const override;

  // The picture as the picture area shows it, and the drawing operations that made it.
  QImage shownPicture() const;
  const DrawingRecord& drawingRecord() const { return program_.record().drawing(); }
  // The panel that steps through the last run, and that run's steps.
  StepWindow& stepWindow() const { return *stepWindow_; }
  const std::vector<ConstructionStep>& steps() const { return program_.record().steps(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initialise();
  void readStartValues();
  void shutDown();
  void setPanelText(int panel, const QString& text);
  void showViewStatus(std::initializer_list<int> panels);
  QWidget* buildTopBar();
  QWidget* buildControlPanel();
  void buildMenu();
  void buildStatusBar();
  void keepSelectedPathInTabChain();
  void afterRun();
  void showImageCount();
  void showStep(int k);
  void showWholePicture();
  void selectLogLines(std::size_t k);
  void showProgram();
  void stepHistory(bool back);
  void followLocale();

  Program& program_;
  LogWindow* logWindow_ = nullptr;
  OptionsDialog* optionsDialog_ = nullptr;
  QColor chosenColor_ = Qt::black;  // the colour dialog's own main colour
  bool shown_ = false;
  std::unique_ptr<StepWindow> stepWindow_;  // a window of its own
  std::unique_ptr<HelpWindow> helpWindow_;  // made when first asked for

  PictureBox* picture_ = nullptr;
  QWidget* panel1_ = nullptr;
  QWidget* panel2_ = nullptr;
  QWidget* panel3_ = nullptr;
  QLineEdit* angleField_ = nullptr;
  QLineEdit* countField_ = nullptr;
  UpDown* countUpDown_ = nullptr;
  QCheckBox* virtualPointsBox_ = nullptr;
  QCheckBox* auxiliaryLinesBox_ = nullptr;
  QAction* thickLinesItem_ = nullptr;  // "Dicke Linien"
  QAction* allImagesItem_ = nullptr;   // "Alle Bilder (beide Spiegelfolgen)"
  QAction* undoItem_ = nullptr;        // "Rückgängig"
  QAction* redoItem_ = nullptr;        // "Wiederholen"
  FigureDrag* drag_ = nullptr;
  QButtonGroup* pathGroup_ = nullptr;
  std::array<QRadioButton*, 2> pathItems_{};
  std::array<QLabel*, 6> panels_{};

  // What the exercise hides and gives back when it ends (the program's run value stays as it
  // is: in a task nothing but the markers changes).
  struct BeforeExercise {
    QImage picture;
    QString description;
    QString corner;
    bool showsFigure = false;
    bool logShown = false;
    bool stepsShown = false;
    QSize size;
  };
  void lockForExercise(bool locked);
  QAction* exerciseItem_ = nullptr;
  std::vector<QAction*> notInTask_;  // the menus' items a task does not offer
  QShortcut* exerciseEscape_ = nullptr;
  ExerciseBar* exerciseBar_ = nullptr;
  ExerciseMode* exercise_ = nullptr;
  std::unique_ptr<BeforeExercise> beforeExercise_;
};

}  // namespace spiegel
