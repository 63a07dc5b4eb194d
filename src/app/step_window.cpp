/*
 * Shows a run's construction steps as a list with slider, buttons and keys, and can play them one
 * after another. The chosen step and the playing state live in player_; the widgets only mirror
 * it. User input and timer ticks pass through Choose() or play(), which change the player, then
 * call UpdateControls(), then emit stepChosen. SetRun() replaces the steps and emits nothing.
 * Steps count from 1, and 0 means that none is chosen.
 */
#include "step_window.h"

#include <functional>
#include <utility>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace spiegel {

// Without a parent the panel is a top-level window of its own; the flags leave it a title bar and
// a close button only.
StepWindow::StepWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("FormSchritte");
  setWindowTitle("Schritt für Schritt");
  resize(420, 460);
  auto* column = new QVBoxLayout(this);

  caption_ = new QLabel(this);
  caption_->setObjectName("lBeschriftung");
  caption_->setWordWrap(true);
  QFont big = caption_->font();
  big.setPixelSize(15);
  big.setBold(true);
  caption_->setFont(big);
  caption_->setMinimumHeight(44);
  column->addWidget(caption_);
  position_ = new QLabel(this);
  position_->setObjectName("lPosition");
  column->addWidget(position_);

  list_ = new QTreeWidget(this);
  list_->setObjectName("lSchritte");
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setFocusPolicy(Qt::NoFocus);  // the keys belong to the panel
  list_->setWordWrap(true);            // long captions wrap instead of being cut
  list_->setTextElideMode(Qt::ElideNone);
  list_->header()->setSectionResizeMode(QHeaderView::Stretch);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(list_, 1);
  // A click on a detail line counts for the step above it. Rows count from 0 and steps from 1, so
  // the third step has index 2 and calls Choose(3).
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item->parent()) item = item->parent();
    Choose(list_->indexOfTopLevelItem(item) + 1);
  });

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("sbSchritt");
  slider_->setFocusPolicy(Qt::NoFocus);
  // A click beside the slider's handle moves by a single step.
  slider_->setPageStep(1);
  column->addWidget(slider_);
  // A value that is already the chosen step is ignored, so one choice is not reported twice.
  connect(slider_, &QSlider::valueChanged, this, [this](int k) {
    if (k != chosen()) Choose(k);
  });

  auto* row = new QHBoxLayout;
  // "Abspielen" has to stay last: after the loop play_ is taken from the end of moves_, which then
  // keeps only the four buttons that move.
  const struct {
    const char* name;
    const char* text;
    void (StepWindow::*handler)();
  } buttons[] = {
      {"bAnfang", "Anfang", &StepWindow::first},
      {"bZurueck", "Zurück", &StepWindow::back},
      {"bWeiter", "Weiter", &StepWindow::forward},
      {"bEnde", "Ende", &StepWindow::last},
      {"bAbspielen", "Abspielen", &StepWindow::togglePlaying},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), this);
    button->setObjectName(b.name);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, b.handler);
    row->addWidget(button);
    moves_.push_back(button);
  }
  play_ = moves_.back();
  moves_.pop_back();
  column->addLayout(row);

  timer_ = new QTimer(this);
  timer_->setInterval(StepPlayer::kPlayIntervalMs);
  connect(timer_, &QTimer::timeout, this, [this] { play(&StepPlayer::Tick); });
  setFocusPolicy(Qt::StrongFocus);
  // An empty run brings the widgets into their disabled state before any construction is known.
  SetRun(RunRecord());
}

void StepWindow::setBeat(int milliseconds) {
  timer_->setInterval(milliseconds);
}

// The player gets the new steps first because count() is needed further down. The timer is stopped
// so that no beat from the old run reaches the new one.
void StepWindow::SetRun(const RunRecord& run) {
  player_.SetRun(run.steps());
  timer_->stop();
  const std::vector<std::string>& lines = run.lines();
  list_->clear();
  for (std::size_t i = 0; i < run.steps().size(); ++i) {
    const ConstructionStep& step = run.steps()[i];
    // The name on its own line, what happens below it: the panel stays narrow.
    const QString caption = QString::fromStdString(step.caption);
    QString text = QString::number(i + 1) + ". " + caption;
    // Only the first colon followed by a space breaks the line: "2. A: b" becomes "2. A:" with "b"
    // below it. The tooltip keeps the caption unbroken.
    if (const qsizetype colon = text.indexOf(": "); colon >= 0) text.replace(colon, 2, ":\n");
    auto* item = new QTreeWidgetItem(list_, {text});
    item->setToolTip(0, caption);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    // A full log kept only the run's first lines.
    const auto end = std::min(step.lineEnd, lines.size());
    for (std::size_t l = step.lineBegin; l < end; ++l) {
      auto* line = new QTreeWidgetItem(item, {"    " + QString::fromStdString(lines[l])});
      line->setForeground(0, QColor(80, 80, 80));
    }
  }
  list_->expandAll();
  const QSignalBlocker quiet(slider_);  // at the end, but no step chosen
  // Five steps give the range 1 to 5 with the handle at 5. Unblocked, that change would reach the
  // slider's handler and choose step 5.
  slider_->setRange(count() == 0 ? 0 : 1, count());
  slider_->setValue(count());
  UpdateControls();
}

// Reports chosen() rather than k, so receivers get the step the player settled on. An empty run
// has nothing to choose and emits nothing.
void StepWindow::Choose(int k) {
  if (count() == 0) return;
  player_.Choose(k);
  UpdateControls();
  emit stepChosen(chosen());
}

// `move` may be a member function of StepPlayer or a lambda taking the player; std::invoke calls
// either.
template <typename Move>
void StepWindow::play(Move move, bool isStep) {
  const int before = chosen();
  std::invoke(move, player_);
  // The timer follows the player's state. It is started only when idle, because starting a running
  // timer would begin its interval anew and delay the next beat.
  if (!player_.playing()) {
    timer_->stop();
  } else if (!timer_->isActive()) {
    timer_->start();
  }
  UpdateControls();
  // With isStep the step is reported even if it did not change: "Ende" on step 5 of 5 emits 5
  // again. Without it, only a real change is reported.
  if (chosen() > 0 && (isStep || chosen() != before)) emit stepChosen(chosen());
}

void StepWindow::first() {
  play(&StepPlayer::First, true);
}
void StepWindow::back() {
  play(&StepPlayer::Back, true);
}
void StepWindow::forward() {
  play(&StepPlayer::Forward, true);
}
void StepWindow::last() {
  play(&StepPlayer::Last, true);
}
void StepWindow::togglePlaying() {
  play(&StepPlayer::TogglePlaying);
}

void StepWindow::UpdateControls() {
  const bool any = count() > 0;
  for (QPushButton* b : moves_) b->setEnabled(any);
  play_->setEnabled(any);
  play_->setText(QString::fromStdString(player_.PlayText()));
  slider_->setEnabled(any);
  caption_->setText(QString::fromStdString(player_.CaptionText()));
  position_->setText(QString::fromStdString(player_.PositionText()));
  // Returns before the slider is touched, so with no step chosen it stays where SetRun() put it.
  if (chosen() == 0) {
    list_->clearSelection();
    return;
  }
  // Blocked because the value only mirrors the player here and must not come back as a new choice.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(chosen());
  QTreeWidgetItem* item = list_->topLevelItem(chosen() - 1);
  list_->setCurrentItem(item);
  // Scrolling to the last detail line brings the lines below the step into view; scrolling to the
  // step again makes sure its title is visible even when they do not all fit.
  list_->scrollToItem(item);
  if (item->childCount() > 0) list_->scrollToItem(item->child(item->childCount() - 1));
  list_->scrollToItem(item);
}

// Goes through play() so that the timer and the button's text follow the player.
void StepWindow::Stop() {
  play(&StepPlayer::Stop);
}

// The panel keeps the focus (its controls take none), so its keys arrive here.
void StepWindow::keyPressEvent(QKeyEvent* event) {
  // Keys with Ctrl, Shift or Alt are left to QWidget. The keypad flag is let through, since arrows
  // pressed on the number pad carry it.
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  static constexpr std::pair<int, StepKey> kKeys[] = {
      {Qt::Key_Left, StepKey::Left}, {Qt::Key_Right, StepKey::Right}, {Qt::Key_Home, StepKey::Home},
      {Qt::Key_End, StepKey::End},   {Qt::Key_Space, StepKey::Space},
  };
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  for (const auto& [qtKey, key] : kKeys) {
    if (event->key() == qtKey) {
      // Space starts or halts playing and is no step of its own, so it is reported only if the
      // chosen step changes.
      play([key](StepPlayer& player) { player.Press(key); }, key != StepKey::Space);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

// A hidden panel must not go on playing and changing the step unseen.
void StepWindow::hideEvent(QHideEvent* event) {
  Stop();
  QWidget::hideEvent(event);
}

// `closed` comes from here only: hiding the panel by other means stops the playing but does not
// emit it.
void StepWindow::closeEvent(QCloseEvent* event) {
  Stop();
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace spiegel
