// The panel "Schritt für Schritt": the steps of the last run, one at a time, with buttons, a
// slider and playing; a window of its own like the log window.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "construction_steps.h"

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace spiegel {

class StepWindow : public QWidget {
  Q_OBJECT

 public:
  StepWindow();

  // The steps of a run and the log lines it wrote; no step chosen yet. Empty: no run.
  void SetRun(const std::vector<ConstructionStep>& steps, const QStringList& lines);
  // Chooses step k (1 to the number of steps) and tells it.
  void Choose(int k);
  int chosen() const { return chosen_; }
  int count() const { return static_cast<int>(steps_.size()); }
  bool playing() const;

  void first() { Choose(1); }
  void back() { Choose(chosen_ - 1); }
  void forward() { Choose(chosen_ + 1); }
  void last() { Choose(count()); }
  void togglePlaying();

 signals:
  void stepChosen(int k);
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Stop();
  void UpdateControls();

  std::vector<ConstructionStep> steps_;
  int chosen_ = 0;  // 0: none, the whole picture
  QLabel* caption_;
  QLabel* position_;
  QTreeWidget* list_;
  QSlider* slider_;
  QPushButton* play_;
  std::vector<QPushButton*> moves_;
  QTimer* timer_;
};

}  // namespace spiegel
