// The pictures on the six navigation buttons, painted in code.
#pragma once

#include <QIcon>

#include "navigation.h"

namespace spiegel {

QIcon NavGlyph(NavStep step);
// "Figur einpassen"
QIcon FitGlyph();

}  // namespace spiegel
