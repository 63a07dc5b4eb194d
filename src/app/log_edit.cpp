/*
 * Holds the log under a fixed capacity and reads it back in two ways. Lines from the program go
 * through Add, which reserves room and queues them until Flush appends them in one edit; typed,
 * pasted and composed text is checked by Fits instead. Readers get either wrapped lines, computed
 * on demand and cached until the text changes, or the paragraphs as they stand in the document.
 */
#include "log_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

#include "errors.h"
#include "modal_seam.h"

namespace spiegel {

LogEdit::LogEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("reLog");
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(document(), &QTextDocument::contentsChanged, this, [this] { shownValid_ = false; });
}

// "ab" and "c" on two lines count as 5: three characters and two line ends. Qt reports 1 for an
// empty document, hence the special case.
std::size_t LogEdit::UsedChars() const {
  // characterCount() counts every block with its separator; an empty control holds nothing.
  return document()->isEmpty() ? 0 : static_cast<std::size_t>(document()->characterCount());
}

void LogEdit::Add(std::string_view line) {
  // Queued lines are not in the document yet, so their count is added. This comes first: when it
  // throws, the queue and its count are unchanged.
  const std::size_t needed = RoomForLine(UsedChars() + pendingChars_, line);
  pending_ << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  pendingChars_ += needed;
  if (batchDepth_ == 0) Flush();
}

void LogEdit::Flush() {
  if (pending_.isEmpty()) return;
  const QString text = pending_.join(QChar('\n'));
  // Emptied before the append, whose change signals then find no line still waiting.
  pending_.clear();
  pendingChars_ = 0;
  appendPlainText(text);
}

LogEdit::Batch::~Batch() {
  // Batches may nest: leaving an inner one takes the depth from 2 to 1 and inserts nothing, and
  // only the outermost flushes.
  if (--edit_.batchDepth_ == 0) edit_.Flush();
}

void LogEdit::Clear() {
  // Lines held back by an open batch are dropped too, or they would reappear when it ends.
  pending_.clear();
  pendingChars_ = 0;
  clear();
}

// The lines as the control wraps them, computed from its size rather than from its viewport,
// which is only laid out once the window has been shown.
const QStringList& LogEdit::ShownLines() const {
  if (shownValid_) return shown_;
  const qreal margins = 2 * document()->documentMargin() + cursorWidth();
  const int viewportWidth = width() - 2 * frameWidth();
  shown_ = WrappedLines(viewportWidth - margins);
  const qreal lineHeight = fontMetrics().lineSpacing();
  // The scroll bar takes width only when the text is too tall, so wrapping may need a second pass.
  // With 20 lines of 15 pixels and margins of 9, 309 exceeds an inner height of 300, and the text
  // is wrapped again in the narrower width.
  if (shown_.size() * lineHeight + margins > height() - 2 * frameWidth()) {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    shown_ = WrappedLines(viewportWidth - scrollBar - margins);
  }
  shownValid_ = true;
  return shown_;
}

QStringList LogEdit::WrappedLines(qreal width) const {
  QStringList lines;
  if (document()->isEmpty()) return lines;
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    QTextLayout layout(text, font());
    layout.setTextOption(option);
    layout.beginLayout();
    bool any = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << text.mid(line.textStart(), line.textLength());
      any = true;
    }
    layout.endLayout();
    // A blank paragraph still takes up one line, which keeps the indexes in step with the display.
    if (!any) lines << QString();
  }
  return lines;
}

std::size_t LogEdit::Paragraphs::Count() const {
  const QTextDocument* document = edit_.document();
  // An empty document still has one block, which must not count as a line.
  return document->isEmpty() ? 0 : static_cast<std::size_t>(document->blockCount());
}

std::string LogEdit::Paragraphs::Line(std::size_t i) const {
  if (i >= Count()) return {};
  const QTextBlock block = edit_.document()->findBlockByNumber(static_cast<int>(i));
  return block.isValid() ? block.text().toStdString() : std::string();
}

std::size_t LogEdit::Count() const {
  return static_cast<std::size_t>(ShownLines().size());
}

std::string LogEdit::Line(std::size_t i) const {
  const QStringList& lines = ShownLines();
  return i < static_cast<std::size_t>(lines.size()) ? lines[static_cast<qsizetype>(i)].toStdString()
                                                    : std::string();
}

bool LogEdit::Fits(qsizetype added) const {
  // Typing replaces the selection, so its characters are free again: with 100 used and 10
  // selected, one key is tested as 90 plus 1.
  const qsizetype replaced = textCursor().selectedText().size();
  const qsizetype base = document()->isEmpty() ? 1 : 0;  // the first character opens a line
  return LogHasRoom(UsedChars() - static_cast<std::size_t>(replaced),
                    static_cast<std::size_t>(added + base));
}

// Typed, pasted and composed text counts against the capacity; what would not fit is refused.
void LogEdit::keyPressEvent(QKeyEvent* event) {
  const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString text = event->text();
  // What the control would insert: printable text, a Tab, or a line break.
  const bool inserts =
      newLine || (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QChar('\t')));
  // Keys that insert nothing, such as arrows and Backspace, pass even when the log is full, so the
  // user can still make room.
  if (inserts && !isReadOnly() && !Fits(newLine ? 1 : text.size())) {
    SystemBeep();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LogEdit::insertFromMimeData(const QMimeData* source) {
  // A pasted "\r\n" becomes one line break, like "\n".
  if (source->hasText() && !Fits(QString(source->text()).replace("\r\n", "\n").size())) {
    SystemBeep();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void LogEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && !Fits(event->commitString().size())) {
    SystemBeep();
    // Only the committed text is emptied; the event still reaches the base class, so the control
    // can end the composition.
    event->setCommitString(QString());
  }
  QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace spiegel
