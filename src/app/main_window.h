// The main window: picture, controls, menu and status bar; runs the construction.
#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "construction_steps.h"
#include "drawing_record.h"
#include "navigation.h"
#include "scene.h"
#include "view_transform.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace spiegel {

class PictureBox;
class UpDown;
class LogWindow;
class OptionsDialog;
class StepWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Scene& scene);
  ~MainWindow() override;

  // The windows created after this one, as the program starts.
  void Attach(LogWindow* log, OptionsDialog* options);

  // Event handlers, named after control and event.
  void drawConstruction();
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
  void panUp() { Navigate(NavStep::Up); }
  void panDown() { Navigate(NavStep::Down); }
  void panLeft() { Navigate(NavStep::Left); }
  void panRight() { Navigate(NavStep::Right); }
  void zoomIn() { Navigate(NavStep::ZoomIn); }
  void zoomOut() { Navigate(NavStep::ZoomOut); }
  void openScene();
  void saveSceneAs();
  void savePictureAs();
  void copyPicture();
  void saveLogAs();
  void showSteps();
  // Opens the step panel at step k (the last when the run has fewer); 0 leaves it as it is.
  void showStepsAt(int k);

  // For the tests and the other windows.
  PictureBox* picture() const { return picture_; }
  QLineEdit* eWinkel() const { return eWinkel_; }
  QLineEdit* eAnz() const { return eAnz_; }
  UpDown* udAnz() const { return udAnz_; }
  int reflectionCount() const;
  QCheckBox* cbvirtPkt() const { return cbvirtPkt_; }
  QCheckBox* cbHilfslinien() const { return cbHilfslinien_; }
  QRadioButton* rgItem(int index) const { return rgItems_[index]; }
  QString PanelText(int panel) const;
  const Palette& palette() const { return palette_; }

  // For dragging the figure (figure_drag.h) and for scene files (scene_io.h).
  Scene& scene() const { return scene_; }
  OptionsDialog& options() const { return *optionsDialog_; }
  void setReflectionCount(int count);
  void setPalette(const Palette& palette) { palette_ = palette; }
  ViewTransform view() const { return CurrentView(); }
  void setView(const ViewTransform& view);
  void setPan(std::int32_t x0, std::int32_t y0);  // with its status panels, no run
  // The picture as the picture area shows it, and the drawing operations that made it.
  QImage shownPicture() const;
  const DrawingRecord& drawingRecord() const { return record_; }
  // The panel that steps through the last run, and that run's steps.
  StepWindow& stepWindow() const { return *stepWindow_; }
  const std::vector<ConstructionStep>& steps() const { return steps_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initialise();
  void readStartValues();
  void shutDown();
  void Navigate(NavStep step);
  void SetPanelText(int panel, const QString& text);
  ViewTransform CurrentView() const;
  QWidget* BuildTopBar();
  QWidget* BuildControlPanel();
  void BuildMenu();
  void BuildStatusBar();
  void keepSelectedPathInTabChain();
  void KeepSteps(const std::vector<ConstructionStep>& steps, const QStringList& lines,
                 int firstBlock);
  void showStep(int k);
  void showWholePicture();
  void SelectLogLines(const ConstructionStep& step);

  Scene& scene_;
  LogWindow* logWindow_ = nullptr;
  OptionsDialog* optionsDialog_ = nullptr;
  ViewTransform view_;
  Palette palette_ = DefaultPalette();
  QColor chosenColor_ = Qt::black;  // the colour dialog's own main colour
  bool shown_ = false;
  DrawingRecord record_;                    // for the vector forms of the picture
  std::unique_ptr<StepWindow> stepWindow_;  // a window of its own
  std::vector<ConstructionStep> steps_;     // of the last run
  QStringList stepLines_;                   // the lines that run logged
  int firstLogBlock_ = 0;                   // where they begin in the log control

  PictureBox* picture_ = nullptr;
  QWidget* panel1_ = nullptr;
  QWidget* panel2_ = nullptr;
  QWidget* panel3_ = nullptr;
  QLineEdit* eWinkel_ = nullptr;
  QLineEdit* eAnz_ = nullptr;
  UpDown* udAnz_ = nullptr;
  QCheckBox* cbvirtPkt_ = nullptr;
  QCheckBox* cbHilfslinien_ = nullptr;
  QButtonGroup* rgStrahlengang_ = nullptr;
  std::array<QRadioButton*, 2> rgItems_{};
  std::array<QLabel*, 6> panels_{};
};

}  // namespace spiegel
