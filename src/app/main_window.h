// The main window `Form1`: picture, controls, menu and status bar; runs the construction.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <array>

#include "glob_u.h"
#include "navigation.h"
#include "view_transform.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace spiegel {

class PictureBox;
class TForm2;
class TdlgOpt;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Scene& scene);

  // The windows created after this one, as the program starts.
  void Attach(TForm2* log, TdlgOpt* options);

  // Event handlers, named after control and event.
  void bZeichnenClick();
  void BildLschen1Click();
  void Beenden1Click();
  void Optionen2Click();
  void Farbwahl1Click();
  void Log1Click();
  void Logdrucken1Click();
  void Loglschen1Click();
  void cbvirtPktClick();
  void udAnzClick();
  void bildMouseMove(int x, int y);
  void StatusBarMouseMove();
  void bUpClick() { Navigate(NavStep::Up); }
  void bDownClick() { Navigate(NavStep::Down); }
  void bLeftClick() { Navigate(NavStep::Left); }
  void bRightClick() { Navigate(NavStep::Right); }
  void bZoomInClick() { Navigate(NavStep::ZoomIn); }
  void bZoomOutClick() { Navigate(NavStep::ZoomOut); }

  // For the tests and the other windows.
  PictureBox* bild() const { return bild_; }
  QLineEdit* eWinkel() const { return eWinkel_; }
  QLineEdit* eAnz() const { return eAnz_; }
  QSpinBox* udAnz() const { return udAnz_; }
  QCheckBox* cbvirtPkt() const { return cbvirtPkt_; }
  QCheckBox* cbHilfslinien() const { return cbHilfslinien_; }
  QRadioButton* rgItem(int index) const { return rgItems_[index]; }
  QString PanelText(int panel) const;
  const Palette& palette() const { return palette_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void Navigate(NavStep step);
  void SetPanelText(int panel, const QString& text);
  ViewTransform CurrentView() const;
  QWidget* BuildTopBar();
  QWidget* BuildControlPanel();
  void BuildMenu();
  void BuildStatusBar();

  Scene& scene_;
  TForm2* log_ = nullptr;
  TdlgOpt* options_ = nullptr;
  ViewTransform view_;
  Palette palette_ = DefaultPalette();
  QColor chosenColor_ = Qt::black;  // the colour dialog's own main colour
  bool shown_ = false;

  PictureBox* bild_ = nullptr;
  QWidget* panel1_ = nullptr;
  QWidget* panel2_ = nullptr;
  QWidget* panel3_ = nullptr;
  QLineEdit* eWinkel_ = nullptr;
  QLineEdit* eAnz_ = nullptr;
  QSpinBox* udAnz_ = nullptr;
  QCheckBox* cbvirtPkt_ = nullptr;
  QCheckBox* cbHilfslinien_ = nullptr;
  QButtonGroup* rgStrahlengang_ = nullptr;
  std::array<QRadioButton*, 2> rgItems_{};
  std::array<QLabel*, 6> panels_{};
};

}  // namespace spiegel
