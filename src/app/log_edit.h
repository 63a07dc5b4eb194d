// `reLog`: the editable, wrapping text control that holds the log, with the 64K capacity.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include "log_lines.h"

namespace spiegel {

class LogEdit : public QPlainTextEdit, public LogLines {
  Q_OBJECT

 public:
  explicit LogEdit(QWidget* parent = nullptr);

  // Appends a log line; raises LogFullError when it would exceed the capacity. Inside a batch
  // the lines are held back and inserted in one edit when the batch ends.
  void Add(std::string_view line) override;
  void Clear() override;
  // The lines as the control shows them: a line wider than the control counts as several.
  std::size_t Count() const override;
  std::string Line(std::size_t i) const override;

  // Characters held, each line end counting as one.
  std::size_t UsedChars() const;

  // The log by its paragraphs, each a line as a run wrote it, where Count and Line above go by
  // the lines as shown: where a run's lines stand and whether they are still as written.
  class Paragraphs : public LogLines {
   public:
    explicit Paragraphs(LogEdit& edit) : edit_(edit) {}
    void Add(std::string_view line) override { edit_.Add(line); }
    void Clear() override { edit_.Clear(); }
    // Held-back lines of a batch count once they are in.
    std::size_t Count() const override;
    std::string Line(std::size_t i) const override;

   private:
    LogEdit& edit_;
  };

  // One edit for many appended lines, so a run costs a single layout pass.
  class Batch {
   public:
    explicit Batch(LogEdit& edit) : edit_(edit) { ++edit_.batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LogEdit& edit_;
  };

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void Flush();
  bool Fits(qsizetype added) const;
  const QStringList& ShownLines() const;
  QStringList WrappedLines(qreal width) const;

  QStringList pending_;
  std::size_t pendingChars_ = 0;
  int batchDepth_ = 0;
  mutable QStringList shown_;
  mutable bool shownValid_ = false;
};

}  // namespace spiegel
