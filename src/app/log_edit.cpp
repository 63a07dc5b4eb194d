#include "log_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "errors.h"

namespace spiegel {

LogEdit::LogEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("reLog");
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(document(), &QTextDocument::contentsChanged, this, [this] { shownValid_ = false; });
}

std::size_t LogEdit::UsedChars() const {
  // characterCount() counts every block with its separator; an empty control holds nothing.
  return document()->isEmpty() ? 0 : static_cast<std::size_t>(document()->characterCount());
}

void LogEdit::Add(std::string_view line) {
  const std::size_t needed = CharCount(line) + 1;
  if (UsedChars() + pendingChars_ + needed > kLogCapacity) throw LogFullError();
  pending_ << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  pendingChars_ += needed;
  if (batchDepth_ == 0) Flush();
}

void LogEdit::Flush() {
  if (pending_.isEmpty()) return;
  const QString text = pending_.join(QChar('\n'));
  pending_.clear();
  pendingChars_ = 0;
  appendPlainText(text);
}

LogEdit::Batch::~Batch() {
  if (--edit_.batchDepth_ == 0) edit_.Flush();
}

void LogEdit::Clear() {
  pending_.clear();
  pendingChars_ = 0;
  clear();
}

const QStringList& LogEdit::ShownLines() const {
  if (shownValid_) return shown_;
  shown_.clear();
  const qreal width = viewport()->width() - 2 * document()->documentMargin();
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  if (!document()->isEmpty()) {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      const QString text = block.text();
      QTextLayout layout(text, font());
      layout.setTextOption(option);
      layout.beginLayout();
      bool any = false;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        shown_ << text.mid(line.textStart(), line.textLength());
        any = true;
      }
      layout.endLayout();
      if (!any) shown_ << QString();
    }
  }
  shownValid_ = true;
  return shown_;
}

std::size_t LogEdit::Count() const { return static_cast<std::size_t>(ShownLines().size()); }

std::string LogEdit::Line(std::size_t i) const {
  const QStringList& lines = ShownLines();
  return i < static_cast<std::size_t>(lines.size()) ? lines[static_cast<qsizetype>(i)].toStdString()
                                                    : std::string();
}

bool LogEdit::Fits(qsizetype added) const {
  const qsizetype replaced = textCursor().selectedText().size();
  const qsizetype base = document()->isEmpty() ? 1 : 0;  // the first character opens a line
  return static_cast<std::size_t>(UsedChars() - replaced + added + base) <= kLogCapacity;
}

// Typed, pasted and composed text counts against the capacity; what would not fit is refused.
void LogEdit::keyPressEvent(QKeyEvent* event) {
  const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString text = event->text();
  const bool inserts = newLine || (!text.isEmpty() && text.at(0).isPrint());
  if (inserts && !isReadOnly() && !Fits(newLine ? 1 : text.size())) {
    QApplication::beep();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LogEdit::insertFromMimeData(const QMimeData* source) {
  if (source->hasText() && !Fits(source->text().size())) {
    QApplication::beep();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void LogEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && !Fits(event->commitString().size())) {
    QApplication::beep();
    event->setCommitString(QString());
  }
  QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace spiegel
