#include "program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace spiegel {

namespace {

QPixmap Rendered(const QString& svg, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QSvgRenderer(svg).render(&painter);
  return pixmap;
}

}  // namespace

// Rendered here rather than left to an SVG icon plugin, which a minimal Qt may lack; the small
// sizes have a drawing of their own, as in the icon theme.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24}) icon.addPixmap(Rendered(":/icons/spiegelung-small.svg", size));
  for (const int size : {32, 48, 64, 128}) {
    icon.addPixmap(Rendered(":/icons/spiegelung.svg", size));
  }
  return icon;
}

}  // namespace spiegel
