// Undo and redo over whole states: the history holds the state shown and the ones before and
// after it. A change records the new state; undo and redo step between the recorded ones.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace spiegel {

// Enough to get out of any tangle; the oldest entries go first.
inline constexpr std::size_t kMaxUndoEntries = 100;

template <typename State>
class UndoHistory {
 public:
  explicit UndoHistory(State start = {}) { Reset(std::move(start)); }

  // Forgets every entry: `start` is what undo comes back to.
  void Reset(State start) {
    entries_.clear();
    entries_.push_back(std::move(start));
    at_ = 0;
  }

  // `state` as a new entry after the one shown; the entries that redo would bring back go.
  // A state equal to the one shown is no change: nothing is recorded, and false returned.
  bool Record(State state) {
    if (state == entries_[at_]) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, entries_.end());
    entries_.push_back(std::move(state));
    if (entries_.size() > kMaxUndoEntries + 1) entries_.pop_front();
    at_ = entries_.size() - 1;
    return true;
  }

  // The entry shown becomes `state`: a change that continues the last one (a drag) stays one
  // entry. Without an entry to undo, it is recorded as a new one.
  void Amend(State state) {
    if (at_ == 0) {
      Record(std::move(state));
      return;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, entries_.end());
    entries_[at_] = std::move(state);
  }

  bool CanUndo() const { return at_ > 0; }
  bool CanRedo() const { return at_ + 1 < entries_.size(); }
  // The entry before (after) the one shown, which becomes the one shown; nothing at the end.
  const State* Undo() { return CanUndo() ? &entries_[--at_] : nullptr; }
  const State* Redo() { return CanRedo() ? &entries_[++at_] : nullptr; }

  const State& shown() const { return entries_[at_]; }
  // How many steps undo can go back.
  std::size_t undoCount() const { return at_; }

 private:
  std::deque<State> entries_;
  std::size_t at_ = 0;
};

}  // namespace spiegel
