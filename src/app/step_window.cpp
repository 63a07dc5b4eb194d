#include "step_window.h"

#include <algorithm>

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
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item->parent()) item = item->parent();
    Choose(list_->indexOfTopLevelItem(item) + 1);
  });

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("sbSchritt");
  slider_->setFocusPolicy(Qt::NoFocus);
  slider_->setPageStep(1);
  column->addWidget(slider_);
  connect(slider_, &QSlider::valueChanged, this, [this](int k) {
    if (k != chosen_) Choose(k);
  });

  auto* row = new QHBoxLayout;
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
  timer_->setInterval(1000);  // one step per second
  connect(timer_, &QTimer::timeout, this, [this] {
    if (chosen_ >= count()) {
      Stop();
    } else {
      forward();
      if (chosen_ >= count()) Stop();
    }
  });
  setFocusPolicy(Qt::StrongFocus);
  SetRun({}, {});
}

void StepWindow::SetRun(const std::vector<ConstructionStep>& steps, const QStringList& lines) {
  Stop();
  steps_ = steps;
  chosen_ = 0;
  list_->clear();
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const ConstructionStep& step = steps_[i];
    // The name on its own line, what happens below it: the panel stays narrow.
    const QString caption = QString::fromStdString(step.caption);
    QString text = QString::number(i + 1) + ". " + caption;
    if (const qsizetype colon = text.indexOf(": "); colon >= 0) text.replace(colon, 2, ":\n");
    auto* item = new QTreeWidgetItem(list_, {text});
    item->setToolTip(0, caption);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    // A full log kept only the run's first lines.
    const auto end = std::min(step.lineEnd, static_cast<std::size_t>(lines.size()));
    for (std::size_t l = step.lineBegin; l < end; ++l) {
      auto* line = new QTreeWidgetItem(item, {"    " + lines[static_cast<qsizetype>(l)]});
      line->setForeground(0, QColor(80, 80, 80));
    }
  }
  list_->expandAll();
  const QSignalBlocker quiet(slider_);  // at the end, but no step chosen
  slider_->setRange(steps_.empty() ? 0 : 1, count());
  slider_->setValue(count());
  UpdateControls();
}

void StepWindow::Choose(int k) {
  if (steps_.empty()) return;
  k = std::clamp(k, 1, count());
  chosen_ = k;
  UpdateControls();
  emit stepChosen(k);
}

void StepWindow::UpdateControls() {
  const bool any = !steps_.empty();
  for (QPushButton* b : moves_) b->setEnabled(any);
  play_->setEnabled(any);
  slider_->setEnabled(any);
  if (!any) {
    caption_->setText("Noch keine Konstruktion: erst „Zeichnen“ wählen.");
    position_->clear();
    return;
  }
  if (chosen_ == 0) {
    caption_->setText("Die ganze Konstruktion");
    position_->setText(QString::number(count()) + " Schritte");
    list_->clearSelection();
    return;
  }
  const QSignalBlocker quiet(slider_);
  slider_->setValue(chosen_);
  caption_->setText(QString::fromStdString(steps_[chosen_ - 1].caption));
  position_->setText("Schritt " + QString::number(chosen_) + " von " + QString::number(count()));
  QTreeWidgetItem* item = list_->topLevelItem(chosen_ - 1);
  list_->setCurrentItem(item);
  list_->scrollToItem(item);
  if (item->childCount() > 0) list_->scrollToItem(item->child(item->childCount() - 1));
  list_->scrollToItem(item);
}

bool StepWindow::playing() const {
  return timer_->isActive();
}

void StepWindow::togglePlaying() {
  if (playing()) {
    Stop();
    return;
  }
  if (steps_.empty()) return;
  if (chosen_ == 0 || chosen_ >= count()) Choose(1);  // from the start again
  timer_->start();
  play_->setText("Anhalten");
}

void StepWindow::Stop() {
  timer_->stop();
  play_->setText("Abspielen");
}

// The panel keeps the focus (its controls take none), so its keys arrive here.
void StepWindow::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      back();
      break;
    case Qt::Key_Right:
      forward();
      break;
    case Qt::Key_Home:
      first();
      break;
    case Qt::Key_End:
      last();
      break;
    case Qt::Key_Space:
      togglePlaying();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void StepWindow::hideEvent(QHideEvent* event) {
  Stop();
  QWidget::hideEvent(event);
}

void StepWindow::closeEvent(QCloseEvent* event) {
  Stop();
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace spiegel
