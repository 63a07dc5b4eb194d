// The six navigation steps and the status bar texts they write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"
#include "view_transform.h"

namespace spiegel {

enum class NavStep { Up, Down, Left, Right, ZoomIn, ZoomOut };

// A step by the name a front end gives it ("oben", "unten", "links", "rechts", "vergroessern",
// "verkleinern"), so that no front end counts the steps; nothing for another name.
std::optional<NavStep> NavStepFromName(std::string_view name);

inline constexpr int kPanStep = 50;

// Changes the view by one step and returns the status panel that shows the changed field.
// A step that would leave the representable range raises the overflow error and changes nothing.
int ApplyNavStep(ViewTransform& view, NavStep step);

// The desktop's picture area at its starting view: 515 × 391 pixels, x0 = y0 = 0, scale 1.
inline constexpr int kDesktopPictureWidth = 515;
inline constexpr int kDesktopPictureHeight = 391;

// The view a picture of width × height starts with: the desktop's starting area whole and
// centred, at the largest of the zoom buttons' steps that shows it whole. A picture of the
// desktop's size gets the desktop's view.
ViewTransform StartingView(int width, int height);

// Texts of status panels 0 ("x0: "), 1 ("y0: ") and 2 ("scale: " with "0.00").
std::string StatusPanelText(int panel, const ViewTransform& view, const NumberLocale& locale);

// Panel 5: "(" world x ";" world y ")" for the pointer at picture pixel (px, py).
std::string MouseReadout(const ViewTransform& view, double px, double py);

}  // namespace spiegel
