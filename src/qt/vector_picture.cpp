/*
 * Replays a drawing record through a PainterCanvas onto an SVG or PDF device that writes into a
 * memory buffer, each device set up before its painter begins and the buffer read after the
 * painter ends.
 */
#include "vector_picture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "painter_canvas.h"

namespace spiegel {

namespace {

const char kTitle[] = "Spiegelung";

void Draw(QPainter& painter, const DrawingRecord& record, QSize size) {
  // Before the first drawing the picture is white.
  if (record.ops().empty()) painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  PainterCanvas canvas(painter);
  record.Replay(canvas);
}

}  // namespace

QByteArray SvgPicture(const DrawingRecord& record, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);  // so the size in millimetres is the picture's size in CSS pixels
  svg.setTitle(kTitle);
  {
    // The SVG text reaches the buffer when the painter ends, so this scope must close before the
    // buffer is read.
    QPainter painter(&svg);
    Draw(painter, record, size);
  }
  return buffer.data();
}

QByteArray PdfPicture(const DrawingRecord& record, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    // At 72 dots per inch one painter unit is one point: a picture 600 pixels wide fills a
    // 600-point page.
    pdf.setResolution(72);
    // ExactMatch keeps a size near a standard format from snapping to it.
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(kTitle);
    pdf.setCreator(kTitle);
    // Declared after the writer, so it is destroyed first and ends the page while its device still
    // exists.
    QPainter painter(&pdf);
    Draw(painter, record, size);
  }
  return buffer.data();
}

}  // namespace spiegel
