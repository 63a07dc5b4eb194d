// The panel "Schritt für Schritt": the steps of the last run, one at a time, with buttons, a
// slider and playing; a window of its own like the log window.
#pragma once

#include <QWidget>
#include <vector>

#include "run_record.h"
#include "step_player.h"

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

  // The steps of a run and the log lines it wrote; no step chosen yet. No steps: no run.
  void SetRun(const RunRecord& run);
  // Chooses step k (kept within the steps) and tells it.
  void Choose(int k);
  int chosen() const { return static_cast<int>(player_.chosen()); }
  int count() const { return static_cast<int>(player_.count()); }
  bool playing() const { return player_.playing(); }
  // The time between two steps while playing (the player's second unless set); playing goes
  // the same way at any beat, so the tests play at a short one.
  void setBeat(int milliseconds);

  void first();
  void back();
  void forward();
  void last();
  void togglePlaying();

 signals:
  void stepChosen(int k);
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Applies one of the player's moves and shows it; tells the chosen step when it changed,
  // or always for a move the user asked for (it shows that step again).
  template <typename Move>
  void play(Move move, bool isStep = false);
  void Stop();
  void UpdateControls();

  StepPlayer player_;
  QLabel* caption_;
  QLabel* position_;
  QTreeWidget* list_;
  QSlider* slider_;
  QPushButton* play_;
  std::vector<QPushButton*> moves_;
  QTimer* timer_;
};

}  // namespace spiegel
