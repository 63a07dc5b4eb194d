/*
 * Lays text out row by row on A4 pages of a PDF written to memory. The constructor opens the
 * buffer, starts the painter and measures the font; WriteLine then splits text into rows, and
 * PrintRow places them and breaks pages. Finish must come last, since it ends the painter that the
 * other calls draw with.
 */
#include "printed_pages.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTextLayout>
#include <algorithm>

namespace spiegel {

PrintedPages::PrintedPages(std::function<void()> pageDone) : pageDone_(std::move(pageDone)) {
  buffer_.open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(&buffer_);
  writer_->setTitle("Log");
  writer_->setCreator("Spiegelung");
  writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
  writer_->setResolution(300);
  painter_.begin(writer_.get());
  font_ = QFont("Liberation Sans");
  font_.setPointSizeF(10);
  painter_.setFont(font_);
  // Measured against the writer, so heights are in its 300 dpi units, like the page. The margins
  // leave 175 mm of width, about 2067 units.
  const QFontMetricsF metrics(font_, writer_.get());
  lineHeight_ = metrics.lineSpacing();
  ascent_ = metrics.ascent();
  const QRect page = painter_.viewport();
  width_ = page.width();
  linesPerPage_ = std::max(1, static_cast<int>(page.height() / lineHeight_));
}

PrintedPages::~PrintedPages() {
  if (painter_.isActive()) painter_.end();
}

void PrintedPages::WriteLine(const QString& line) {
  if (line.isEmpty()) {
    PrintRow(QString());
    return;
  }
  QTextLayout layout(line, font_, writer_.get());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    // The width must be set before the row's start and length are read, as it decides how many
    // characters fit.
    row.setLineWidth(width_);
    PrintRow(line.mid(row.textStart(), row.textLength()));
  }
  layout.endLayout();
}

void PrintedPages::PrintRow(const QString& text) {
  // The break waits for the next row, so a page filled exactly is not followed by a blank one.
  // With 60 rows per page, the 61st row opens page two.
  if (row_ == linesPerPage_) {
    writer_->newPage();
    row_ = 0;
    if (pageDone_) pageDone_();
  }
  if (!text.isEmpty()) painter_.drawText(QPointF(0, row_ * lineHeight_ + ascent_), text);
  ++row_;
}

QByteArray PrintedPages::Finish() {
  // Ending the painter completes the PDF in the buffer; before that the data is not a whole
  // document.
  painter_.end();
  if (pageDone_) pageDone_();
  buffer_.close();
  return data_;
}

}  // namespace spiegel
