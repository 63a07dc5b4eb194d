// The six navigation steps and the status bar texts they write.
#pragma once

#include <string>

#include "number_text.h"
#include "view_transform.h"

namespace spiegel {

enum class NavStep { Up, Down, Left, Right, ZoomIn, ZoomOut };

inline constexpr int kPanStep = 50;

// Changes the view by one step and returns the status panel that shows the changed field.
// A step that would leave the representable range raises the overflow error and changes nothing.
int ApplyNavStep(ViewTransform& view, NavStep step);

// The desktop's picture area at its starting view: 515 × 391 pixels, x0 = y0 = 0, scale 1.
inline constexpr int kDesktopPictureWidth = 515;
inline constexpr int kDesktopPictureHeight = 391;

// The default figure's centre in world units: halfway along the first mirror (x 200 to 500),
// and between the second mirror's far end and the virtual point under the first (y 50 to 220).
inline constexpr double kFigureCentreX = 350;
inline constexpr double kFigureCentreY = 135;

// The view a picture of width × height starts with: the default figure at the picture's centre,
// at the largest of the zoom buttons' steps that shows an area of the desktop picture's size
// whole, which leaves room for the virtual points of any count. A picture of exactly the
// desktop's size keeps the desktop's view, the figure right of the centre as the desktop has it.
ViewTransform StartingView(int width, int height);

// Texts of status panels 0 ("x0: "), 1 ("y0: ") and 2 ("scale: " with "0.00").
std::string StatusPanelText(int panel, const ViewTransform& view, const NumberLocale& locale);

// Panel 5: "(" world x ";" world y ")" for the pointer at picture pixel (px, py).
std::string MouseReadout(const ViewTransform& view, double px, double py);

}  // namespace spiegel
