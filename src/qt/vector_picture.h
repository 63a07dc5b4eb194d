// The picture as a vector file: a drawing record replayed at the picture's size.
#pragma once

#include <QByteArray>
#include <QSize>

#include "drawing_record.h"

namespace spiegel {

// An SVG document of `size` pixels.
QByteArray SvgPicture(const DrawingRecord& record, QSize size);

// A one-page PDF whose page is `size` points: one pixel of the picture is one point.
QByteArray PdfPicture(const DrawingRecord& record, QSize size);

}  // namespace spiegel
