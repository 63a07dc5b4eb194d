/*
 * Builds the exercise controls as one row of fields and buttons over a question line and a
 * feedback line, and passes each user action on as a parameterless signal. Nothing is decided
 * here: the receiver reads kind() and count() when it handles a signal, then answers through the
 * show methods. showTask opens a task for checking and showCheck closes it again, so the check
 * button's state follows the order of these two calls.
 */
#include "exercise_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "exercise_texts.h"

namespace spiegel {

namespace {

// Indexed by the combo box's row, so the order must match the texts given to addItems: row 1,
// "Alle Bilder", is TaskKind::AllImages.
constexpr TaskKind kKinds[] = {TaskKind::OneImage, TaskKind::AllImages, TaskKind::Count};

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ExerciseBar::ExerciseBar(QWidget* parent) : QWidget(parent) {
  setObjectName("Aufgabenleiste");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 4, 6, 4);
  column->setSpacing(3);

  auto* controls = new QHBoxLayout;
  auto* kindLabel = new QLabel("&Art:", this);
  kind_ = new QComboBox(this);
  kind_->setObjectName("cbAufgabenArt");
  kind_->addItems({"Bild in einem Spiegel", "Alle Bilder", "Wie viele Bilder?"});
  kindLabel->setBuddy(kind_);
  number_ = new QLabel(this);
  number_->setObjectName("lAufgabenNr");
  countLabel_ = new QLabel("A&nzahl:", this);
  count_ = new QSpinBox(this);
  count_->setObjectName("eAnzahlBilder");
  count_->setRange(0, kMaxTaskCount);
  countLabel_->setBuddy(count_);
  remove_ = Button("bMarkeEntfernen", "&Marke entfernen", this);
  check_ = Button("bPruefen", "&Prüfen", this);
  QPushButton* next = Button("bNeueAufgabe", "Neue A&ufgabe", this);
  QPushButton* end = Button("bAufgabeBeenden", "Aufgabe &beenden", this);
  solved_ = new QLabel(this);
  solved_->setObjectName("lGeloest");
  controls->addWidget(kindLabel);
  controls->addWidget(kind_);
  controls->addWidget(number_);
  controls->addWidget(countLabel_);
  controls->addWidget(count_);
  controls->addWidget(remove_);
  controls->addWidget(check_);
  controls->addWidget(next);
  controls->addWidget(end);
  controls->addStretch(1);
  controls->addWidget(solved_);
  column->addLayout(controls);

  question_ = new QLabel(this);
  question_->setObjectName("lFrage");
  question_->setWordWrap(true);
  QFont bold = question_->font();
  bold.setBold(true);
  question_->setFont(bold);
  column->addWidget(question_);
  feedback_ = new QLabel(this);
  feedback_->setObjectName("lRueckmeldung");
  feedback_->setWordWrap(true);
  // Keeps characters such as "<" in the feedback literal; the label would otherwise guess whether
  // the text is markup.
  feedback_->setTextFormat(Qt::PlainText);
  column->addWidget(feedback_);

  // activated comes only from a choice by the user, so setCurrentIndex in showTask does not start
  // another task. It also comes when the same row is chosen again.
  connect(kind_, &QComboBox::activated, this, &ExerciseBar::kindChosen);
  connect(remove_, &QPushButton::clicked, this, &ExerciseBar::removeAsked);
  connect(check_, &QPushButton::clicked, this, &ExerciseBar::checkAsked);
  connect(next, &QPushButton::clicked, this, &ExerciseBar::newTaskAsked);
  connect(end, &QPushButton::clicked, this, &ExerciseBar::endAsked);
  showSolved(0);
  showRemovable(false);
}

// A combo box without a current row reports -1, which is taken as row 0.
TaskKind ExerciseBar::kind() const {
  return kKinds[std::max(0, kind_->currentIndex())];
}

int ExerciseBar::count() const {
  return count_->value();
}

// Selects the row of the task's kind, so the bar also agrees with a task that was not started from
// its combo box. The count returns to 0 even while its field is hidden, so no earlier answer shows
// up in a later counting task.
void ExerciseBar::showTask(const Task& task) {
  for (int i = 0; i < 3; ++i) {
    if (kKinds[i] == task.kind) kind_->setCurrentIndex(i);
  }
  number_->setText(QString::fromStdString(TaskNumberText(task.seed)));
  question_->setText(QString::fromStdString(task.question));
  const bool counting = task.kind == TaskKind::Count;
  count_->setValue(0);
  count_->setVisible(counting);
  countLabel_->setVisible(counting);
  check_->setEnabled(true);
  feedback_->clear();
}

void ExerciseBar::showCheck(const TaskCheck& check) {
  QStringList lines;
  for (const std::string& line : FeedbackLines(check)) lines << QString::fromStdString(line);
  feedback_->setText(lines.join('\n'));
  check_->setEnabled(false);  // a checked task takes no more markers
}

void ExerciseBar::showRemovable(bool removable) {
  remove_->setEnabled(removable);
}

void ExerciseBar::showSolved(int solved) {
  solved_->setText(QString::fromStdString(SolvedText(solved)));
}

}  // namespace spiegel
