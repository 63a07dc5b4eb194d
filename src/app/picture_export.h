// "Bild speichern unter…" and "Bild kopieren": the picture as PNG (the pixels the picture area
// shows), SVG or PDF (the same drawing operations as vectors), or on the clipboard.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "drawing_record.h"

class QWidget;

namespace spiegel {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its ending, if it names one.
std::optional<PictureFormat> FormatOfName(const QString& path);

// Writes the picture; returns the German reason on failure.
std::optional<QString> WritePicture(const QString& path, PictureFormat format, const QImage& shown,
                                    const DrawingRecord& record);

// Asks for a file; the format follows the name's ending, else the dialog's file type, whose
// ending is then added. A failure is shown in a message box.
void SavePictureAs(QWidget* parent, const QImage& shown, const DrawingRecord& record);

void CopyPicture(const QImage& shown);

}  // namespace spiegel
