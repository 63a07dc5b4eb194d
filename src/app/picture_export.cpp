/*
 * Turns the shown picture into a file or a clipboard image. PNG is encoded from the pixels, while
 * SVG and PDF are generated from the recorded drawing operations at the picture's logical size.
 * One format table supplies the endings and the dialog's filters, and the finished bytes go to
 * WriteWholeFile, whose failure reason is passed back to the caller.
 */
#include "picture_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "file_io.h"
#include "modal_seam.h"
#include "vector_picture.h"

namespace spiegel {

namespace {

struct FormatInfo {
  PictureFormat format;
  const char* suffix;
  const char* filter;
};

// SavePictureAs uses a filter's position as an index into this table, so the filter list must keep
// this order.
const FormatInfo kFormats[] = {
    {PictureFormat::Png, "png", "PNG-Bild (*.png)"},
    {PictureFormat::Svg, "svg", "SVG-Grafik (*.svg)"},
    {PictureFormat::Pdf, "pdf", "PDF-Dokument (*.pdf)"},
};

QByteArray PngBytes(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // RGB32 has no alpha channel, so the PNG comes out opaque.
  image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG");
  return buffer.data();
}

}  // namespace

std::optional<PictureFormat> FormatOfName(const QString& path) {
  // Only the part after the last dot counts, in any case: "a.b.PNG" gives png, while "plan.v2"
  // names no format.
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const FormatInfo& f : kFormats) {
    if (suffix == f.suffix) return f.format;
  }
  return std::nullopt;
}

std::optional<QString> WritePicture(const QString& path, PictureFormat format, const QImage& shown,
                                    const DrawingRecord& record) {
  // The drawing operations are in picture pixels, whatever the screen's pixel density.
  const QSize size = shown.deviceIndependentSize().toSize();
  switch (format) {
    case PictureFormat::Png:
      return WriteWholeFile(path, PngBytes(shown));
    case PictureFormat::Svg:
      return WriteWholeFile(path, SvgPicture(record, size));
    case PictureFormat::Pdf:
      return WriteWholeFile(path, PdfPicture(record, size));
  }
  return std::nullopt;
}

void SavePictureAs(QWidget* parent, const QImage& shown, const DrawingRecord& record) {
  QStringList filters;
  for (const FormatInfo& f : kFormats) filters << f.filter;
  QString filter;
  std::optional<QString> path = AskFileName(parent, QString::fromUtf8("Bild speichern unter"),
                                            filters, QFileDialog::AcceptSave, &filter);
  if (!path) return;
  std::optional<PictureFormat> format = FormatOfName(*path);
  if (!format) {
    // A filter that is not in the list gives -1, which is raised to 0 and so means PNG. With the
    // SVG filter at index 1, "figur" becomes "figur.svg".
    const FormatInfo& chosen = kFormats[std::max<qsizetype>(0, filters.indexOf(filter))];
    format = chosen.format;
    *path += QString(".") + chosen.suffix;
  }
  if (const auto failure = WritePicture(*path, *format, shown, record)) {
    ShowMessageBox(parent, NotSavedMessage(*path, *failure));
  }
}

void CopyPicture(const QImage& shown) {
  QGuiApplication::clipboard()->setImage(shown);
}

}  // namespace spiegel
