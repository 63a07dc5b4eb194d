#include "main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app_error.h"
#include "construction_run.h"
#include "errors.h"
#include "figure_drag.h"
#include "log_file.h"
#include "log_window.h"
#include "nav_glyphs.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "picture_description.h"
#include "picture_export.h"
#include "print_log.h"
#include "qt_ports.h"
#include "scene_io.h"
#include "scene_options.h"
#include "up_down.h"

namespace spiegel {

namespace {

QGroupBox* Group(const char* name, const QString& title, QWidget* parent, QRect place) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  group->setGeometry(place);
  return group;
}

QToolButton* FlatButton(const char* name, QWidget* parent, QRect place) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(place);
  return button;
}

// The platform's keys for a standard command; where the platform has none (no desktop
// environment names one for Save As or Quit), the usual ones.
QList<QKeySequence> PlatformKeys(QKeySequence::StandardKey command, const QKeySequence& usual) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(command);
  if (keys.isEmpty()) keys << usual;
  return keys;
}

}  // namespace

MainWindow::MainWindow(Scene& scene) : scene_(scene) {
  setObjectName("Form1");
  setWindowTitle("Spiegelung am Lumivex 2.0");
  BuildMenu();

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(BuildTopBar());
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  auto* margin = new QFrame(central);
  margin->setObjectName("Panel3");
  margin->setFrameStyle(QFrame::Panel | QFrame::Raised);
  margin->setFixedWidth(5);
  panel3_ = margin;
  picture_ = new PictureBox(central);
  row->addWidget(panel3_);
  row->addWidget(picture_, 1);
  row->addWidget(BuildControlPanel());
  column->addLayout(row, 1);
  setCentralWidget(central);
  BuildStatusBar();

  // Moves over these surfaces empty the read-out; the status bar's children (its panels and
  // size grip) must track too, or the toolkit drops their moves instead of passing them up.
  QList<QWidget*> surfaces{panel1_, panel2_, panel3_, statusBar()};
  surfaces += statusBar()->findChildren<QWidget*>();
  for (QWidget* w : surfaces) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  connect(picture_, &PictureBox::mouseMoved, this, &MainWindow::showPointerPosition);
  new FigureDrag(*this, scene_);  // the window's child: the picture's mouse, wheel and keys

  setTabOrder(eAnz_, eWinkel_);
  setTabOrder(eWinkel_, cbvirtPkt_);
  setTabOrder(cbvirtPkt_, cbHilfslinien_);
  setTabOrder(cbHilfslinien_, rgItems_[0]);
  setTabOrder(rgItems_[0], rgItems_[1]);

  initialise();
  resize(sizeHint());  // the picture area at exactly its design size, whatever the frame
}

QWidget* MainWindow::BuildTopBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("Panel1");
  bar->setFixedHeight(24);
  const struct {
    const char* name;
    const char* tip;
    NavStep step;
    int x;
    void (MainWindow::*handler)();
  } buttons[] = {
      {"bUp", "Bild nach oben schieben", NavStep::Up, 8, &MainWindow::panUp},
      {"bDown", "Bild nach unten schieben", NavStep::Down, 32, &MainWindow::panDown},
      {"bLeft", "Bild nach links schieben", NavStep::Left, 56, &MainWindow::panLeft},
      {"bRight", "Bild nach rechts schieben", NavStep::Right, 80, &MainWindow::panRight},
      {"bZoomIn", "Bild vergrößern", NavStep::ZoomIn, 128, &MainWindow::zoomIn},
      {"bZoomOut", "Bild verkleinern", NavStep::ZoomOut, 152, &MainWindow::zoomOut},
  };
  for (const auto& b : buttons) {
    QToolButton* button = FlatButton(b.name, bar, QRect(b.x, 1, 22, 22));
    button->setToolTip(QString::fromUtf8(b.tip));
    button->setIcon(NavGlyph(b.step));
    connect(button, &QToolButton::clicked, this, Guarded(this, b.handler));
  }
  panel1_ = bar;
  return bar;
}

QWidget* MainWindow::BuildControlPanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel2");
  panel->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
  panel->setFixedWidth(168);
  panel->setMinimumHeight(385);

  QGroupBox* angle = Group("GroupBox2", "Winkel:", panel, {16, 8, 137, 57});
  eWinkel_ = new QLineEdit(kDefaultWinkelText, angle);
  eWinkel_->setObjectName("eWinkel");
  eWinkel_->setGeometry(47, 24, 25, 21);
  auto* grad = new QLabel("Grad", angle);
  grad->move(72, 26);
  grad->adjustSize();

  QGroupBox* count = Group("GroupBox1", "Anzahl der Spiegelungen:", panel, {16, 72, 137, 57});
  eAnz_ = new QLineEdit("1", count);
  eAnz_->setObjectName("eAnz");
  eAnz_->setToolTip("von 0 bis 10");
  eAnz_->setGeometry(47, 24, 25, 21);
  udAnz_ = new UpDown(eAnz_, kMaxReflections, count);  // joined to eAnz at its right edge
  udAnz_->setObjectName("udAnz");
  udAnz_->setToolTip("Von 0 bis 10");
  udAnz_->setGeometry(72, 24, 15, 21);
  connect(udAnz_, &UpDown::valueChanged, this, Guarded(this, &MainWindow::countChanged));

  QGroupBox* visible = Group("GroupBox3", "Sichtbar:", panel, {16, 136, 137, 73});
  cbvirtPkt_ = new QCheckBox("Virtuelle Punkte", visible);
  cbvirtPkt_->setObjectName("cbvirtPkt");
  cbvirtPkt_->setGeometry(16, 16, 110, 17);
  cbvirtPkt_->setChecked(true);
  cbHilfslinien_ = new QCheckBox("Hilfslinien", visible);
  cbHilfslinien_->setObjectName("cbHilfslinien");
  cbHilfslinien_->setGeometry(16, 40, 97, 17);
  cbHilfslinien_->setChecked(true);
  connect(cbvirtPkt_, &QCheckBox::clicked, this, Guarded(this, &MainWindow::coupleAuxiliaryLines));

  QGroupBox* paths = Group("rgStrahlengang", "Strahlengänge:", panel, {16, 216, 137, 81});
  rgStrahlengang_ = new QButtonGroup(paths);
  const char* items[] = {"alle", "1. Strahlengang"};
  for (int i = 0; i < 2; ++i) {
    rgItems_[i] = new QRadioButton(items[i], paths);
    rgItems_[i]->setGeometry(8, 20 + 26 * i, 121, 17);
    rgStrahlengang_->addButton(rgItems_[i], i);
  }
  rgItems_[0]->setChecked(true);
  keepSelectedPathInTabChain();
  connect(rgStrahlengang_, &QButtonGroup::idToggled, this,
          [this] { keepSelectedPathInTabChain(); });

  QGroupBox* construct = Group("GroupBox4", "Konstruktion:", panel, {16, 304, 137, 73});
  QToolButton* draw = FlatButton("bZeichnen", construct, {11, 27, 57, 22});
  draw->setText("&Zeichnen");
  connect(draw, &QToolButton::clicked, this, Guarded(this, &MainWindow::drawConstruction));
  QToolButton* erase = FlatButton("bLoeschen", construct, {67, 27, 57, 22});
  erase->setText("Löschen");
  connect(erase, &QToolButton::clicked, this, Guarded(this, &MainWindow::clearPicture));

  panel2_ = panel;
  return panel;
}

void MainWindow::BuildMenu() {
  auto item = [this](QMenu* menu, const char* name, const QString& text, void (MainWindow::*h)(),
                     const QList<QKeySequence>& keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, Guarded(this, h));
  };
  QMenu* file = menuBar()->addMenu("&Datei");
  file->setObjectName("Datei1");
  item(file, "Zeichnen1", "&Zeichnen", &MainWindow::drawConstruction);
  item(file, "BildLschen1", "Bild &Löschen", &MainWindow::clearPicture);
  file->addSeparator()->setObjectName("N1");
  item(file, "SzeneOeffnen1", "Szene ö&ffnen…", &MainWindow::openScene,
       PlatformKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
  item(file, "SzeneSpeichern1", "Szene &speichern unter…", &MainWindow::saveSceneAs,
       PlatformKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  item(file, "BildSpeichern1", "B&ild speichern unter…", &MainWindow::savePictureAs);
  // Ctrl+C stays with the text fields, which copy their selection with it.
  item(file, "BildKopieren1", "Bild &kopieren", &MainWindow::copyPicture,
       {Qt::CTRL | Qt::SHIFT | Qt::Key_C});
  file->addSeparator();
  item(file, "Beenden1", "&Beenden", &MainWindow::quit,
       PlatformKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
  QMenu* extras = menuBar()->addMenu("E&xtras");
  extras->setObjectName("Optionen1");
  item(extras, "Optionen2", "Optionen", &MainWindow::openOptions);
  item(extras, "Farbwahl1", "&Farbwahl", &MainWindow::chooseColours);
  QMenu* windows = menuBar()->addMenu("&Fenster");
  windows->setObjectName("Fenster1");
  item(windows, "Log1", "&Log ansehen", &MainWindow::showLog);
  item(windows, "Logdrucken1", "Log drucken", &MainWindow::printLog);
  item(windows, "Loglschen1", "Log löschen", &MainWindow::clearLog);
  item(windows, "LogSpeichern1", "Log speichern unter…", &MainWindow::saveLogAs);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setFixedHeight(19);
  const int widths[6] = {50, 50, 100, 50, 50, 50};
  // A narrow face, so that read-outs like "(-120;-45)" fit the 50-pixel panels.
  QFont narrow("Liberation Sans Narrow");
  narrow.setPixelSize(11);
  for (int i = 0; i < 6; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setFont(narrow);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels_[i]->setFixedWidth(widths[i]);
    bar->addWidget(panels_[i]);
  }
}

void MainWindow::Attach(LogWindow* log, OptionsDialog* options) {
  logWindow_ = log;
  optionsDialog_ = options;
}

QString MainWindow::PanelText(int panel) const {
  return panels_[panel]->text();
}

void MainWindow::SetPanelText(int panel, const QString& text) {
  panels_[panel]->setText(text);
}

ViewTransform MainWindow::CurrentView() const {
  ViewTransform view = view_;
  view.width = picture_->width();
  view.height = picture_->height();
  return view;
}

void MainWindow::initialise() {
  AllocateImageStorage(scene_);
  view_ = ViewTransform{};
  const NumberLocale locale = CurrentNumberLocale();
  for (int panel = 0; panel <= 2; ++panel) {
    SetPanelText(panel, QString::fromStdString(StatusPanelText(panel, view_, locale)));
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  const QRect area = screen()->availableGeometry();  // centred when first shown
  move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  HandleErrors(this, [this] { readStartValues(); });
  eAnz_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::readStartValues() {
  clearPicture();
  OptionTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = optionsDialog_->fields()[i]->text().toStdString();
  }
  LoadStartValues(scene_, texts, eWinkel_->text().toStdString(), CurrentNumberLocale());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  shutDown();
  QMainWindow::closeEvent(event);
}

// The program ends with its main window, whatever else is open.
void MainWindow::shutDown() {
  scene_.PPunkt = {};
  logWindow_->hide();
  optionsDialog_->hide();
  QCoreApplication::quit();
}

void MainWindow::drawConstruction() {
  LineEditField angle(eWinkel_);
  BoxMessages messages(this);
  const NumberLocale locale = CurrentNumberLocale();
  const RunInputs inputs{angle, reflectionCount(), cbvirtPkt_->isChecked(),
                         static_cast<PathChoice>(rgStrahlengang_->checkedId()), palette_};
  // The picture in words for a screen reader, as the web page gives it; a refused run keeps it.
  if (const std::string words = DescribeRun(scene_, inputs, locale); !words.empty()) {
    picture_->setAccessibleDescription(QString::fromStdString(words));
  }
  LogEdit& log = logWindow_->logEdit();
  LogEdit::Batch oneEdit(log);  // lines appended so far stay, also when the run stops early
  const ViewTransform view = CurrentView();
  picture_->setShowsFigure(true);
  record_.SetArea(view.width, view.height);
  picture_->Paint([&](Canvas& screen) {
    TeeCanvas canvas(screen, record_);
    Drawing drawing(canvas, view, scene_);
    drawing.SetAuxiliaryLines(cbHilfslinien_->isChecked());
    ConstructionLog constructionLog(log, locale);
    PictureAndLog output(drawing, constructionLog);
    RunConstruction(scene_, inputs, locale, messages, output);
  });
}

void MainWindow::clearPicture() {
  const ViewTransform view = CurrentView();
  picture_->setShowsFigure(false);
  picture_->setAccessibleDescription(QString::fromStdString(ClearedPictureDescription()));
  record_.SetArea(view.width, view.height);
  picture_->Paint([&](Canvas& screen) {
    TeeCanvas canvas(screen, record_);
    Drawing(canvas, view, scene_).ClearPicture();
  });
}

void MainWindow::setPan(std::int32_t x0, std::int32_t y0) {
  view_.x0 = x0;
  view_.y0 = y0;
  const NumberLocale locale = CurrentNumberLocale();
  for (int panel : {0, 1}) {
    SetPanelText(panel, QString::fromStdString(StatusPanelText(panel, view_, locale)));
  }
}

void MainWindow::quit() {
  close();
}

void MainWindow::openOptions() {
  ExecModal(*optionsDialog_);
}

void MainWindow::chooseColours() {
  // The dialog's custom colours are the palette; set them before the dialog reads them.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(HexColor(palette_[i])));
  QColorDialog dialog(chosenColor_, this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);  // native dialogs ignore custom colours
  if (ExecModal(dialog) == QDialog::Accepted) {
    chosenColor_ = dialog.selectedColor();
    for (int i = 0; i < 16; ++i) {
      const QColor c = QColorDialog::customColor(i);
      palette_[i] = PaletteEntry(i, FromRgb(c.red(), c.green(), c.blue()));
    }
  }
  drawConstruction();
}

void MainWindow::showLog() {
  logWindow_->show();
  logWindow_->raise();
  logWindow_->activateWindow();
}

void MainWindow::printLog() {
  PrintLog(logWindow_->logEdit(), this);
}

void MainWindow::clearLog() {
  logWindow_->logEdit().Clear();
}

int MainWindow::reflectionCount() const {
  return udAnz_->value();
}

// Tab and Shift+Tab reach the path group at its selected item, whichever it is.
void MainWindow::keepSelectedPathInTabChain() {
  for (QRadioButton* item : rgItems_) {
    item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void MainWindow::coupleAuxiliaryLines() {
  const bool on = cbvirtPkt_->isChecked();
  cbHilfslinien_->setChecked(on);
  cbHilfslinien_->setEnabled(on);
}

// Follows every change of the count, typed ones included, so the item always names the path
// that a run with the single-path choice draws.
void MainWindow::countChanged() {
  rgItems_[1]->setText(QString::number(reflectionCount()) + ". Strahlengang");
}

void MainWindow::showPointerPosition(int x, int y) {
  QString text;
  try {
    text = QString::fromStdString(MouseReadout(CurrentView(), x, y));
  } catch (const ArithmeticError&) {
    // At extreme zoom the world position does not fit; a box on every mouse move would make
    // the window unusable, so the read-out just stays empty.
  }
  SetPanelText(5, text);
}

void MainWindow::clearPointerPosition() {
  SetPanelText(5, QString());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Anywhere on the status bar; elsewhere over the panels' own surface only: a move over a
    // control inside them changes nothing.
    if (widget == statusBar() || widget->parentWidget() == statusBar() || !widget->childAt(pos)) {
      clearPointerPosition();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setReflectionCount(int count) {
  udAnz_->setValue(count);
}

void MainWindow::setView(const ViewTransform& view) {
  view_ = view;
  for (int panel = 0; panel <= 2; ++panel) {
    SetPanelText(panel,
                 QString::fromStdString(StatusPanelText(panel, view_, CurrentNumberLocale())));
  }
}

QImage MainWindow::shownPicture() const {
  const QImage& surface = picture_->surface();  // may grow beyond the area, see PictureBox
  const QSizeF area = QSizeF(picture_->size()) * surface.devicePixelRatio();
  return surface.copy(QRect(QPoint(0, 0), area.toSize()));
}

void MainWindow::openScene() {
  OpenSceneDialog(*this);
}

void MainWindow::saveSceneAs() {
  SaveSceneAs(*this);
}

void MainWindow::savePictureAs() {
  SavePictureAs(this, shownPicture(), record_);
}

void MainWindow::copyPicture() {
  CopyPicture(shownPicture());
}

void MainWindow::saveLogAs() {
  SaveLogAs(this, logWindow_->logEdit());
}

void MainWindow::Navigate(NavStep step) {
  const int panel = ApplyNavStep(view_, step);
  SetPanelText(panel, QString::fromStdString(StatusPanelText(panel, view_, CurrentNumberLocale())));
  drawConstruction();
}

}  // namespace spiegel
