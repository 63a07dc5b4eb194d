#include "main_window.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>
#include <stdexcept>
#include <string_view>

#include "app_error.h"
#include "construction_run.h"
#include "count_text.h"
#include "errors.h"
#include "exercise_bar.h"
#include "exercise_mode.h"
#include "figure_fit.h"
#include "handles.h"
#include "help_window.h"
#include "log_file.h"
#include "log_window.h"
#include "menu_items.h"
#include "nav_glyphs.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "picture_description.h"
#include "picture_export.h"
#include "print_log.h"
#include "qt_ports.h"
#include "run_controls.h"
#include "scene_link.h"
#include "scene_options.h"
#include "step_picture.h"
#include "step_window.h"
#include "up_down.h"
#include "worksheet_dialog.h"
#include "worksheet_output.h"

namespace spiegel {

namespace {

// The group belongs to its Qt parent, which deletes it, so callers keep the returned pointer only
// to place children in it.
QGroupBox* Group(const char* name, const QString& title, QWidget* parent, QRect place) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  group->setGeometry(place);
  return group;
}

// The log control with a copy of the lines one run appends, for the steps' texts.
QToolButton* FlatButton(const char* name, QWidget* parent, QRect place) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  // Without a focus policy a click leaves the keyboard focus where it was, for instance in the
  // angle field that is being edited.
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(place);
  return button;
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text field's undo and redo keep the keys of "Rückgängig" and "Wiederholen" while it has
// the focus. QLineEdit claims the keys its platform names for undo and redo (on X11 Ctrl+Z and
// Ctrl+Shift+Z); the others (Ctrl+Y there) are claimed here and do the field's undo or redo.
// A spin box passes the claim to its field itself, past any filter: it is watched too.
class FieldUndoKeys : public QObject {
 public:
  FieldUndoKeys(QObject* parent, const QAction& undo, const QAction& redo)
      : QObject(parent), undo_(undo), redo_(redo) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
      return false;
    }
    QLineEdit* field = qobject_cast<QLineEdit*>(watched);
    if (!field) field = watched->findChild<QLineEdit*>();  // a spin box's own field
    if (!field || field->isReadOnly()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool undo = undo_.shortcuts().contains(pressed);
    const bool redo = redo_.shortcuts().contains(pressed);
    if (!undo && !redo) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // no shortcut: the key goes to the field
      return true;
    }
    // The field does what its platform binds; the rest of the two items' keys are done here.
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) return false;
    if (undo) {
      field->undo();
    } else {
      field->redo();
    }
    return true;
  }

 private:
  const QAction& undo_;
  const QAction& redo_;
};

}  // namespace

MainWindow::MainWindow(Program& program) : program_(program) {
  setObjectName("Form1");
  setWindowTitle("Spiegelung am Lumivex 2.0");
  buildMenu();

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildTopBar());
  exerciseBar_ = new ExerciseBar(central);  // over the picture, only while an exercise runs
  exerciseBar_->hide();
  column->addWidget(exerciseBar_);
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
  row->addWidget(buildControlPanel());
  column->addLayout(row, 1);
  setCentralWidget(central);
  buildStatusBar();

  // Moves over these surfaces empty the read-out; the status bar's children (its panels and
  // size grip) must track too, or the toolkit drops their moves instead of passing them up.
  QList<QWidget*> surfaces{panel1_, panel2_, panel3_, statusBar()};
  surfaces += statusBar()->findChildren<QWidget*>();
  for (QWidget* w : surfaces) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  connect(picture_, &PictureBox::mouseMoved, this, &MainWindow::showPointerPosition);
  drag_ = new FigureDrag(*this, *this, *picture_);  // the window's child: mouse, wheel, keys
  // Sees the picture's events before the drag, while a task runs.
  exercise_ = new ExerciseMode(program_, *picture_, *exerciseBar_, this);
  connect(exercise_, &ExerciseMode::markersShown, this, &MainWindow::updateUndoItems);
  connect(exerciseBar_, &ExerciseBar::endAsked, this, Guarded(this, &MainWindow::endExercise));
  exerciseEscape_ = new QShortcut(Qt::Key_Escape, this);
  exerciseEscape_->setEnabled(false);
  connect(exerciseEscape_, &QShortcut::activated, this, Guarded(this, &MainWindow::endExercise));

  setTabOrder(countField_, angleField_);
  setTabOrder(angleField_, virtualPointsBox_);
  setTabOrder(virtualPointsBox_, auxiliaryLinesBox_);
  setTabOrder(auxiliaryLinesBox_, pathItems_[0]);
  setTabOrder(pathItems_[0], pathItems_[1]);

  stepWindow_ = std::make_unique<StepWindow>();
  connect(stepWindow_.get(), &StepWindow::stepChosen, this,
          [this](int k) { HandleErrors(this, [this, k] { showStep(k); }); });
  connect(stepWindow_.get(), &StepWindow::closed, this,
          Guarded(this, &MainWindow::showWholePicture));
  picture_->installEventFilter(this);  // a click picks a step while the panel is open

  auto* fieldKeys = new FieldUndoKeys(this, *undoItem_, *redoItem_);
  for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(fieldKeys);
  for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>()) {
    box->installEventFilter(fieldKeys);
  }

  initialise();
  resize(sizeHint());  // the picture area at exactly its design size, whatever the frame
}

QWidget* MainWindow::buildTopBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("Panel1");
  bar->setFixedHeight(24);
  // One row for each button. The buttons are 22 pixels wide at steps of 24, which leaves 2 pixels
  // between neighbours; the jump from x 80 to x 128 sets the zoom buttons apart from the pan
  // buttons.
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
  QToolButton* fit = FlatButton("bEinpassen", bar, QRect(184, 1, 22, 22));
  fit->setToolTip("Figur einpassen (Strg+0)");
  fit->setIcon(FitGlyph());
  connect(fit, &QToolButton::clicked, this, Guarded(this, &MainWindow::fitFigure));
  panel1_ = bar;
  return bar;
}

// Lays out the groups at fixed pixel positions, without a layout manager. A group that grows or
// moves therefore needs new positions for those below it and a new minimum height for the panel.
QWidget* MainWindow::buildControlPanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel2");
  panel->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
  panel->setFixedWidth(168);
  // The last group starts at y 304 and is 73 high, so it ends at 377; 8 more pixels, the same gap
  // as above the first group, give 385.
  panel->setMinimumHeight(385);

  QGroupBox* angle = Group("GroupBox2", "Winkel:", panel, {16, 8, 137, 57});
  angleField_ = new QLineEdit(kDefaultWinkelText, angle);
  angleField_->setObjectName("eWinkel");
  angleField_->setGeometry(47, 24, 25, 21);
  auto* grad = new QLabel("Grad", angle);
  grad->move(72, 26);
  grad->adjustSize();

  QGroupBox* count = Group("GroupBox1", "Anzahl der Spiegelungen:", panel, {16, 72, 137, 57});
  countField_ = new QLineEdit("1", count);
  countField_->setObjectName("eAnz");
  countField_->setToolTip("von 0 bis 10");
  countField_->setGeometry(47, 24, 25, 21);
  // Joined to eAnz at its right edge.
  countUpDown_ = new UpDown(countField_, kMaxReflections, count);
  countUpDown_->setObjectName("udAnz");
  countUpDown_->setToolTip("Von 0 bis 10");
  countUpDown_->setGeometry(72, 24, 15, 21);
  // Keeps the label of the single-path item in step with the count, see countChanged.
  connect(countUpDown_, &UpDown::valueChanged, this, Guarded(this, &MainWindow::countChanged));

  QGroupBox* visible = Group("GroupBox3", "Sichtbar:", panel, {16, 136, 137, 73});
  virtualPointsBox_ = new QCheckBox("Virtuelle Punkte", visible);
  virtualPointsBox_->setObjectName("cbvirtPkt");
  virtualPointsBox_->setGeometry(16, 16, 110, 17);
  virtualPointsBox_->setChecked(true);
  auxiliaryLinesBox_ = new QCheckBox("Hilfslinien", visible);
  auxiliaryLinesBox_->setObjectName("cbHilfslinien");
  auxiliaryLinesBox_->setGeometry(16, 40, 97, 17);
  auxiliaryLinesBox_->setChecked(true);
  // Uses clicked, not toggled: only the user's click couples the boxes. setChecked in showRun
  // emits no clicked, so a run with virtual points but without auxiliary lines can be shown as it
  // is.
  connect(virtualPointsBox_, &QCheckBox::clicked, this,
          Guarded(this, &MainWindow::coupleAuxiliaryLines));

  QGroupBox* paths = Group("rgStrahlengang", "Strahlengänge:", panel, {16, 216, 137, 81});
  pathGroup_ = new QButtonGroup(paths);
  // Kept in a named string because the array below stores only a pointer to its characters; a
  // temporary would be gone before the loop reads it.
  const std::string single = SinglePathText(1);
  const char* items[] = {"alle", single.c_str()};
  for (int i = 0; i < 2; ++i) {
    pathItems_[i] = new QRadioButton(items[i], paths);
    pathItems_[i]->setGeometry(8, 20 + 26 * i, 121, 17);
    // The button's id is its index, and readControls casts the checked id straight to PathChoice.
    // The order of the items must therefore match the values of that enum, and showRun relies on
    // item 1 being the single path.
    pathGroup_->addButton(pathItems_[i], i);
  }
  pathItems_[0]->setChecked(true);
  // Called by hand for the first state, because the signal is connected only afterwards. Later
  // each switch emits idToggled twice, once for the item going off and once for the one going on;
  // that does no harm, since the policies are worked out afresh from the checked state.
  keepSelectedPathInTabChain();
  connect(pathGroup_, &QButtonGroup::idToggled, this, [this] { keepSelectedPathInTabChain(); });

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

// The menus as the core's table lists them (menu_items.h), each item joined to its command.
void MainWindow::buildMenu() {
  using Command = void (MainWindow::*)();
  const std::map<std::string_view, Command> commands{
      {"Zeichnen1", &MainWindow::drawConstruction},
      {"BildLschen1", &MainWindow::clearPicture},
      {"SzeneOeffnen1", &MainWindow::openScene},
      {"SzeneSpeichern1", &MainWindow::saveSceneAs},
      {"BildSpeichern1", &MainWindow::savePictureAs},
      {"BildKopieren1", &MainWindow::copyPicture},
      {"LinkKopieren1", &MainWindow::copyLink},
      {"LinkOeffnen1", &MainWindow::openLink},
      {"ArbeitsblattDrucken1", &MainWindow::printWorksheet},
      {"ArbeitsblattPdf1", &MainWindow::saveWorksheet},
      {"Beenden1", &MainWindow::quit},
      {"Rueckgaengig1", &MainWindow::undo},
      {"Wiederholen1", &MainWindow::redo},
      {"Optionen2", &MainWindow::openOptions},
      {"Farbwahl1", &MainWindow::chooseColours},
      {"FigurEinpassen1", &MainWindow::fitFigure},
      {"DickeLinien1", &MainWindow::redrawShown},
      {"AlleBilder1", &MainWindow::redrawShown},
      {"Aufgabe1", &MainWindow::toggleExercise},
      {"Log1", &MainWindow::showLog},
      {"Logdrucken1", &MainWindow::printLog},
      {"Loglschen1", &MainWindow::clearLog},
      {"LogSpeichern1", &MainWindow::saveLogAs},
      {"Schritte1", &MainWindow::showSteps},
      {"Kurzanleitung1", &MainWindow::showHelp},
      {"Ueber1", &MainWindow::showAbout},
  };
  std::map<std::string_view, QMenu*> menus;
  for (const Menu& entry : Menus()) {
    QMenu* menu = menuBar()->addMenu(Utf8(entry.label));
    menu->setObjectName(Utf8(entry.id));
    menus[entry.id] = menu;
  }
  for (const MenuItem& entry : MenuItems()) {
    QMenu* menu = menus.at(entry.menu);
    if (entry.separator) {
      menu->addSeparator()->setObjectName(Utf8(entry.id));
      continue;
    }
    const auto command = commands.find(entry.id);
    if (command == commands.end()) throw std::logic_error("a menu item without its command");
    QAction* action = menu->addAction(Utf8(entry.label));
    action->setObjectName(Utf8(entry.id));
    QList<QKeySequence> keys;
    for (const std::string_view key : entry.keys) {
      if (!key.empty()) keys << QKeySequence(Utf8(key), QKeySequence::PortableText);
    }
    action->setShortcuts(keys);
    // Window shortcuts: while a text field has the focus, its own undo and redo take Ctrl+Z,
    // Ctrl+Shift+Z and Ctrl+Y (see FieldUndoKeys), and Ctrl+C copies its selection.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(entry.checkable);
    if (!entry.inTask) notInTask_.push_back(action);
    connect(action, &QAction::triggered, this, Guarded(this, command->second));
  }
  thickLinesItem_ = findChild<QAction*>("DickeLinien1");
  allImagesItem_ = findChild<QAction*>("AlleBilder1");
  exerciseItem_ = findChild<QAction*>("Aufgabe1");
  undoItem_ = findChild<QAction*>("Rueckgaengig1");
  redoItem_ = findChild<QAction*>("Wiederholen1");
  connect(menus.at("Bearbeiten1"), &QMenu::aboutToShow, this, &MainWindow::updateUndoItems);
}

void MainWindow::showHelp() {
  // Made at the first request and then kept, so a later request brings the same window back to the
  // front.
  if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>();
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void MainWindow::showAbout() {
  ShowAbout(this);
}

bool MainWindow::exerciseRuns() const {
  // The saved state doubles as the flag: it exists exactly from startExercise until endExercise
  // takes it away.
  return beforeExercise_ != nullptr;
}

void MainWindow::toggleExercise() {
  if (exerciseRuns()) {
    endExercise();
  } else {
    startExercise();
  }
}

// Nothing of the scene's answer stays in view: the log, the steps and the count are hidden,
// and nothing that would run the construction can be reached.
void MainWindow::startExercise() {
  if (exerciseRuns()) return;
  auto before = std::make_unique<BeforeExercise>();
  before->picture = picture_->surface();
  before->description = picture_->accessibleDescription();
  before->corner = picture_->cornerText();
  before->showsFigure = picture_->showsFigure();
  before->logShown = logWindow_->isVisible();
  before->stepsShown = stepWindow_->isVisible();
  before->size = size();
  beforeExercise_ = std::move(before);
  logWindow_->hide();
  stepWindow_->hide();
  picture_->setCornerText({});
  clearPointerPosition();
  lockForExercise(true);
  exerciseBar_->show();
  centralWidget()->layout()->activate();
  exercise_->start();
  picture_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::endExercise() {
  if (!exerciseRuns()) return;
  const std::unique_ptr<BeforeExercise> before = std::move(beforeExercise_);
  exercise_->stop();
  exerciseBar_->hide();
  lockForExercise(false);
  centralWidget()->layout()->activate();  // the bar's height out of the window's minimum
  layout()->activate();
  resize(before->size);
  picture_->restore(before->picture);
  picture_->setShowsFigure(before->showsFigure);
  picture_->setAccessibleDescription(before->description);
  picture_->setCornerText(before->corner);
  if (before->logShown) logWindow_->show();
  if (before->stepsShown) stepWindow_->show();
  activateWindow();
  picture_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::lockForExercise(bool locked) {
  panel1_->setEnabled(!locked);
  panel2_->setEnabled(!locked);
  // The controls hold the program's scene, not the task's: hidden, so no value misleads.
  for (QGroupBox* group : panel2_->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    group->setVisible(!locked);
  }
  for (QAction* action : notInTask_) action->setEnabled(!locked);
  exerciseItem_->setText(locked ? "&Aufgabe beenden" : "&Aufgabe");
  exerciseEscape_->setEnabled(locked);
  updateUndoItems();  // a task's undo takes back its markers, the scene's history waits
}

// The index of a panel is its meaning in the rest of the class: 0 to 2 show the view, 0 and 1 of
// them the pan, and 5 shows the pointer's position.
void MainWindow::buildStatusBar() {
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

void MainWindow::attach(LogWindow* log, OptionsDialog* options) {
  logWindow_ = log;
  optionsDialog_ = options;
  connect(optionsDialog_, &OptionsDialog::textsTaken, this, &MainWindow::updateUndoItems);
}

QString MainWindow::panelText(int panel) const {
  return panels_[panel]->text();
}

void MainWindow::setPanelText(int panel, const QString& text) {
  panels_[panel]->setText(text);
}

// The status panels that show the view, after it changed.
void MainWindow::showViewStatus(std::initializer_list<int> panels) {
  const NumberLocale locale = CurrentNumberLocale();
  for (int panel : panels) {
    setPanelText(panel, QString::fromStdString(StatusPanelText(panel, run().view, locale)));
  }
}

ViewTransform MainWindow::view() const {
  ViewTransform view = program_.run().view;
  view.width = picture_->width();
  view.height = picture_->height();
  return view;
}

// The one place where the controls become the run value.
RunSettings& MainWindow::readControls() {
  RunSettings& run = program_.run();
  run.controls.winkel = angleField_->text().toStdString();
  run.controls.anzahl = reflectionCount();
  run.controls.virtuellePunkte = virtualPointsBox_->isChecked();
  run.controls.hilfslinien = auxiliaryLinesBox_->isChecked();
  run.controls.dickeLinien = thickLinesItem_->isChecked();
  run.controls.alleBilder = allImagesItem_->isChecked();
  run.controls.strahlengaenge = static_cast<PathChoice>(pathGroup_->checkedId());
  run.view = view();
  return run;
}

// A scene opened is one entry of the history: the run commits it, or, should the run be
// refused, the commit after it.
void MainWindow::showRun(const RunSettings& run, const OptionTexts& optionTexts) {
  program_.run() = run;
  program_.SetOptionTexts(optionTexts);
  showProgram();
  drawConstruction();
  program_.Commit();
  updateUndoItems();
}

// Every control, the options dialog's fields included, shows the program's run value.
void MainWindow::showProgram() {
  const RunSettings& shown = program_.run();
  optionsDialog_->setTexts(program_.optionTexts());
  angleField_->setText(QString::fromStdString(shown.controls.winkel));
  countUpDown_->setValue(shown.controls.anzahl);
  virtualPointsBox_->setChecked(shown.controls.virtuellePunkte);
  auxiliaryLinesBox_->setChecked(shown.controls.hilfslinien);
  auxiliaryLinesBox_->setEnabled(shown.controls.virtuellePunkte);
  thickLinesItem_->setChecked(shown.controls.dickeLinien);
  allImagesItem_->setChecked(shown.controls.alleBilder);
  pathItems_[shown.controls.strahlengaenge == PathChoice::Single ? 1 : 0]->setChecked(true);
  showViewStatus({0, 1, 2});
}

OptionTexts MainWindow::optionTexts() const {
  return program_.optionTexts();
}

std::string MainWindow::openRefusal(const SceneFile& file) const {
  return program_.OpenRefusal(file);
}

// The program's numbers read and write with the decimal separator the fields use now.
void MainWindow::followLocale() {
  program_.SetLocale(CurrentNumberLocale());
}

void MainWindow::undo() {
  stepHistory(true);
}

void MainWindow::redo() {
  stepHistory(false);
}

void MainWindow::stepHistory(bool back) {
  if (drag_->dragging()) return;  // the pointer holds the figure until the release
  followLocale();
  switch (back ? program_.Undo() : program_.Redo()) {
    case Undone::Scene:
      showProgram();
      drawConstruction();
      break;
    case Undone::Markers:
      exercise_->markersChanged();
      break;
    case Undone::Nothing:
      break;
  }
  updateUndoItems();
}

void MainWindow::updateUndoItems() {
  undoItem_->setEnabled(program_.CanUndo());
  redoItem_->setEnabled(program_.CanRedo());
}

void MainWindow::showAngle() {
  angleField_->setText(QString::fromStdString(run().controls.winkel));
}

// The dragged value's text is the program's option text too, so the history keeps it.
void MainWindow::showOptionValue(std::size_t field) {
  const double value = run().scene.*kOptionFields[field].scalar;
  const std::string text = DraggedValueText(value, CurrentNumberLocale());
  OptionTexts texts = program_.optionTexts();
  texts[field] = text;
  program_.SetOptionTexts(texts);
  optionsDialog_->fields()[field]->setText(QString::fromStdString(text));
}

void MainWindow::initialise() {
  AllocateImageStorage(run().scene);
  run().view = ViewTransform{};
  showViewStatus({0, 1, 2});
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A show event can come again, for example after the window was hidden, but centring and loading
  // the start values must happen only once: a repeat would clear the picture.
  if (shown_) return;
  shown_ = true;
  const QRect area = screen()->availableGeometry();  // centred when first shown
  // The frame's size counts, not only the content's. On an area of 1920 by 1040 at the origin the
  // centre is (959, 519); a frame of 600 by 500 then starts at (659, 269).
  move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  // An exception must not pass through Qt's event handling, and no Guarded connection stands
  // around a show event, so the errors are handled here.
  HandleErrors(this, [this] { readStartValues(); });
  countField_->setFocus(Qt::OtherFocusReason);
}

// The history begins with the start values, as the controls show them.
void MainWindow::readStartValues() {
  clearPicture();
  followLocale();
  program_.SetOptionTexts(optionsDialog_->texts());
  LoadStartValues(run().scene, program_.optionTexts(), angleField_->text().toStdString(),
                  CurrentNumberLocale());
  readControls();
  program_.ResetHistory();
  updateUndoItems();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The menu item reaches this point too, since quit() only calls close(); both ways of ending the
  // program share one clean-up.
  shutDown();
  QMainWindow::closeEvent(event);
}

// The program ends with its main window, whatever else is open.
void MainWindow::shutDown() {
  run().scene.PPunkt = {};
  logWindow_->hide();
  stepWindow_->hide();
  optionsDialog_->hide();
  QCoreApplication::quit();
}

// A kept run is an entry of the program's history.
void MainWindow::drawConstruction() {
  readControls();
  followLocale();
  BoxMessages messages(this);
  LogEdit& log = logWindow_->logEdit();
  LogEdit::Batch oneEdit(log);  // lines appended so far stay, also when the run stops early
  picture_->setShowsFigure(true);
  picture_->paint([&](Canvas& screen) {
    try {
      LogEdit::Paragraphs lines(log);
      if (!program_.Run(screen, lines, messages)) {
        angleField_->setFocus(Qt::OtherFocusReason);
      }
    } catch (...) {
      afterRun();  // a fault keeps what the run drew
      throw;
    }
    afterRun();
  });
}

// Defined here and not in the header, where StepWindow and HelpWindow are only declared:
// unique_ptr needs the complete types to delete them.
MainWindow::~MainWindow() = default;

// A refused run draws nothing and leaves the last run's steps.
void MainWindow::afterRun() {
  updateUndoItems();
  if (!program_.record().lastRunKept()) return;
  // The picture in words for a screen reader, as the web page gives it.
  picture_->setAccessibleDescription(QString::fromStdString(program_.record().description()));
  showImageCount();
  if (stepWindow_->isVisible()) stepWindow_->SetRun(program_.record());
}

// Only a run with "Alle Bilder" has a count; any other picture hides it.
void MainWindow::showImageCount() {
  const auto& counts = program_.record().imageCounts();
  picture_->setCornerText(counts ? QString::fromStdString(ImageCountText(*counts)) : QString());
}

// A picture that follows the pointer: no log, no message; a failed run keeps the last picture.
bool MainWindow::drawLive() {
  const NumberLocale locale = CurrentNumberLocale();
  const bool drawn = picture_->paintIfComplete(
      [&](Canvas& screen) { return program_.record().DrawLive(run(), screen, locale); });
  if (drawn) showImageCount();
  return drawn;
}

void MainWindow::showSteps() {
  stepWindow_->SetRun(program_.record());
  stepWindow_->show();
  stepWindow_->raise();
  stepWindow_->activateWindow();
  stepWindow_->setFocus(Qt::ActiveWindowFocusReason);
  stepWindow_->first();
}

void MainWindow::showStepsAt(int k) {
  if (k <= 0 || program_.record().steps().empty()) return;
  showSteps();
  stepWindow_->Choose(k);
}

int MainWindow::shownStep() const {
  // 0 stands for the whole picture; the export and the worksheet pass it on in that sense.
  return stepWindow_->isVisible() ? stepWindow_->chosen() : 0;
}

void MainWindow::showStep(int k) {
  if (k < 1 || static_cast<std::size_t>(k) > program_.record().steps().size()) return;
  const auto step = static_cast<std::size_t>(k);
  picture_->paint([&](Canvas& screen) { program_.record().DrawStep(step, screen); });
  selectLogLines(step);
}

void MainWindow::showWholePicture() {
  if (program_.record().steps().empty() || !picture_->showsFigure()) return;
  picture_->paint([&](Canvas& screen) { program_.record().DrawWhole(screen); });
}

// Only while the log still holds the run's lines where they were written.
void MainWindow::selectLogLines(std::size_t k) {
  LogEdit& log = logWindow_->logEdit();
  QTextCursor cursor = log.textCursor();
  cursor.clearSelection();
  if (const auto firstLine = program_.record().StepLinesIn(LogEdit::Paragraphs(log), k)) {
    const ConstructionStep& step = program_.record().steps()[k - 1];
    const QTextDocument* document = log.document();
    const QTextBlock first = document->findBlockByNumber(static_cast<int>(*firstLine));
    const QTextBlock last = document->findBlockByNumber(
        static_cast<int>(*firstLine + step.lineEnd - step.lineBegin) - 1);
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
  }
  log.setTextCursor(cursor);
  log.ensureCursorVisible();
}

void MainWindow::clearPicture() {
  const ViewTransform view = this->view();
  picture_->setShowsFigure(false);
  picture_->setAccessibleDescription(QString::fromStdString(ClearedPictureDescription()));
  picture_->paint([&](Canvas& screen) { program_.record().Clear(run().scene, view, screen); });
  showImageCount();
  if (stepWindow_->isVisible()) stepWindow_->SetRun(program_.record());
}

void MainWindow::zoomTo(const ViewTransform& view) {
  run().view.scale = view.scale;
  run().view.x0 = view.x0;
  run().view.y0 = view.y0;
  showViewStatus({0, 1, 2});
  drawConstruction();
}

void MainWindow::setPan(std::int32_t x0, std::int32_t y0) {
  run().view.x0 = x0;
  run().view.y0 = y0;
  showViewStatus({0, 1});
}

void MainWindow::quit() {
  close();
}

void MainWindow::openOptions() {
  ExecModal(*optionsDialog_);
  updateUndoItems();
}

void MainWindow::chooseColours() {
  // The dialog's custom colours are the palette; set them before the dialog reads them.
  for (int i = 0; i < 16; ++i)
    QColorDialog::setCustomColor(i, ToQColor(HexColor(run().palette[i])));
  QColorDialog dialog(chosenColor_, this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);  // native dialogs ignore custom colours
  if (ExecModal(dialog) == QDialog::Accepted) {
    chosenColor_ = dialog.selectedColor();
    for (int i = 0; i < 16; ++i) {
      const QColor c = QColorDialog::customColor(i);
      run().palette[i] = PaletteEntry(i, FromRgb(c.red(), c.green(), c.blue()));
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
  return countUpDown_->value();
}

// Tab and Shift+Tab reach the path group at its selected item, whichever it is.
void MainWindow::keepSelectedPathInTabChain() {
  for (QRadioButton* item : pathItems_) {
    // ClickFocus leaves an item out of the Tab chain, StrongFocus puts it in, so the group has one
    // Tab stop at its checked item.
    item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void MainWindow::coupleAuxiliaryLines() {
  const RunControls coupled = WithVirtualPoints({}, virtualPointsBox_->isChecked());
  auxiliaryLinesBox_->setChecked(coupled.hilfslinien);
  auxiliaryLinesBox_->setEnabled(AuxiliaryLinesOffered(coupled));
}

// Follows every change of the count, typed ones included, so the item always names the path
// that a run with the single-path choice draws.
void MainWindow::countChanged() {
  pathItems_[1]->setText(QString::fromStdString(SinglePathText(reflectionCount())));
}

void MainWindow::showPointerPosition(int x, int y) {
  QString text;
  try {
    text = QString::fromStdString(MouseReadout(view(), x, y));
  } catch (const ArithmeticError&) {
    // At extreme zoom the world position does not fit; a box on every mouse move would make
    // the window unusable, so the read-out just stays empty.
  }
  setPanelText(5, text);
}

void MainWindow::clearPointerPosition() {
  setPanelText(5, QString());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_) {
    if (event->type() == QEvent::MouseButtonRelease && stepWindow_->isVisible()) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint pos = mouse->position().toPoint();
      const std::size_t chosen = stepWindow_->chosen() > 0
                                     ? static_cast<std::size_t>(stepWindow_->chosen())
                                     : program_.record().steps().size();
      if (mouse->button() == Qt::LeftButton) {
        if (const std::size_t k = program_.record().StepAt(chosen, pos.x(), pos.y())) {
          stepWindow_->Choose(static_cast<int>(k));
        }
      }
    }
    return false;
  }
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

QImage MainWindow::shownPicture() const {
  const QImage& surface = picture_->surface();  // may grow beyond the area, see PictureBox
  // The surface is measured in device pixels, the widget in logical ones. A picture area of 400 by
  // 300 at a ratio of 1.5 gives a copy of 600 by 450 from the top left corner.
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
  // The vector forms show the step the panel shows, as the pixels do.
  SavePictureAs(this, shownPicture(),
                program_.record().PictureAt(static_cast<std::size_t>(shownStep())));
}

void MainWindow::copyPicture() {
  CopyPicture(shownPicture());
}

void MainWindow::copyLink() {
  const QString link = SceneLinkOfWindow(*this);
  // The link is copied before its length is looked at, so it is in the clipboard even when a
  // notice follows; an empty notice means there is nothing to tell.
  QGuiApplication::clipboard()->setText(link);
  const std::string notice = LongLinkNotice(static_cast<std::size_t>(link.size()));
  if (!notice.empty()) ShowMessageBox(this, QString::fromStdString(notice));
}

void MainWindow::openLink() {
  const QString text = QGuiApplication::clipboard()->text().trimmed();
  // Checked before anything is opened, so other text in the clipboard leaves the scene untouched.
  // The trimming above allows for blanks or line ends copied along with the link.
  if (!IsSceneLink(text)) {
    ShowMessageBox(this, "In der Zwischenablage steht kein Link zu einer Szene.");
    return;
  }
  OpenSceneLink(*this, text);
}

// The worksheet shows the step the panel shows, as the picture does.
std::optional<std::string> MainWindow::askWorksheet() {
  auto request = AskWorksheet(this);
  if (!request) return std::nullopt;
  request->step = static_cast<std::size_t>(shownStep());
  return WorksheetPdf(MakeWorksheet(SceneOfWindow(*this), program_.record(), *request));
}

void MainWindow::printWorksheet() {
  if (const auto pdf = askWorksheet()) PrintWorksheet(*pdf, this);
}

void MainWindow::saveWorksheet() {
  if (const auto pdf = askWorksheet()) SaveWorksheetAs(*pdf, this);
}

void MainWindow::saveLogAs() {
  SaveLogAs(this, logWindow_->logEdit());
}

// A shown figure drawn again with the changed lines, as the zoom buttons draw it; a cleared
// picture takes them at the next run.
void MainWindow::redrawShown() {
  if (picture_->showsFigure()) drawConstruction();
}

// The figure as large as it fits, centred: a way back from a far pan or zoom.
void MainWindow::fitFigure() {
  const ViewTransform shown = view();
  zoomTo(FittedView(run().scene, program_.record().ShownImages(run().scene), shown.width,
                    shown.height));
}

void MainWindow::navigate(NavStep step) {
  showViewStatus({ApplyNavStep(run().view, step)});
  drawConstruction();
}

}  // namespace spiegel
