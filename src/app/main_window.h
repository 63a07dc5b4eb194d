// The main window: picture, controls, menu and status bar; runs the construction.
#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <array>
#include <initializer_list>

#include "construction_run.h"
#include "drawing_record.h"
#include "figure_drag.h"
#include "navigation.h"
#include "scene_io.h"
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

// Holds the run value: the controls are read into it in one place (readControls), and the
// drag and the scene files change it and have the controls show it.
class MainWindow : public QMainWindow, public DragHost, public SceneHost {
  Q_OBJECT

 public:
  explicit MainWindow(RunSettings& run);

  // The windows created after this one, as the program starts.
  void Attach(LogWindow* log, OptionsDialog* options);

  // What the menu, the buttons and the keys do.
  void drawConstruction() override;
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
  void openScene();
  void saveSceneAs();
  void savePictureAs();
  void copyPicture();
  void saveLogAs();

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
  const Palette& palette() const { return run_.palette; }

  // The view with the picture area's current size.
  ViewTransform view() const override;

  // For dragging the figure (figure_drag.h) and for scene files (scene_io.h).
  RunSettings& readControls() override;
  RunSettings& run() override { return run_; }
  void showAngle() override;
  void showOptionValue(std::size_t field) override;
  void setPan(std::int32_t x0, std::int32_t y0) override;  // with its status panels, no run
  void navigate(NavStep step) override;
  QWidget* dialogParent() override { return this; }
  OptionTexts optionTexts() const override;
  void showRun(const RunSettings& run, const OptionTexts& optionTexts) override;
  // The picture as the picture area shows it, and the drawing operations that made it.
  QImage shownPicture() const;
  const DrawingRecord& drawingRecord() const { return record_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initialise();
  void readStartValues();
  void shutDown();
  void SetPanelText(int panel, const QString& text);
  void showViewStatus(std::initializer_list<int> panels);
  QWidget* BuildTopBar();
  QWidget* BuildControlPanel();
  void BuildMenu();
  void BuildStatusBar();
  void keepSelectedPathInTabChain();

  RunSettings& run_;
  LogWindow* logWindow_ = nullptr;
  OptionsDialog* optionsDialog_ = nullptr;
  QColor chosenColor_ = Qt::black;  // the colour dialog's own main colour
  bool shown_ = false;
  DrawingRecord record_;  // for the vector forms of the picture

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
