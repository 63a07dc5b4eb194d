// The bar over the picture while an exercise runs: the kind of task, its question and number,
// the count field, the buttons, and the check's feedback. It holds no rule; the window fills it.
#pragma once

#include <QWidget>
#include <cstdint>

#include "exercise_check.h"
#include "exercise_task.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace spiegel {

class ExerciseBar : public QWidget {
  Q_OBJECT

 public:
  explicit ExerciseBar(QWidget* parent = nullptr);

  TaskKind kind() const;
  // The number asked for by a "Wie viele Bilder?" task.
  int count() const;

  // A new task: its question and number; the feedback goes, the count field is reset.
  void showTask(const Task& task);
  void showCheck(const TaskCheck& check);
  void showSolved(int solved);
  // "Marke entfernen" offered only while a marker is chosen in a task not yet checked.
  void showRemovable(bool removable);

  QLabel* feedback() const { return feedback_; }

 signals:
  void kindChosen();
  void checkAsked();
  void removeAsked();
  void newTaskAsked();
  void endAsked();

 private:
  QComboBox* kind_;
  QLabel* number_;
  QLabel* question_;
  QSpinBox* count_;
  QLabel* countLabel_;
  QPushButton* check_;
  QPushButton* remove_;
  QLabel* feedback_;
  QLabel* solved_;
};

}  // namespace spiegel
