// Checking a learner's answer to a task: markers matched to the images, a verdict and a hint
// for each, the images missed, and the count.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exercise_task.h"

namespace spiegel {

struct MarkerVerdict {
  bool right = false;
  std::optional<std::size_t> image;  // the image it was matched to, right or not
  std::string hint;                  // why it is wrong; empty when right
};

struct MissedImage {
  std::size_t image = 0;  // into Task::images
  std::string hint;       // may be empty
};

struct TaskCheck {
  std::vector<MarkerVerdict> markers;  // in the markers' order
  std::vector<MissedImage> missed;
  int right = 0;                   // markers on an image
  int asked = 0;                   // images the task asks for
  std::optional<bool> countRight;  // a Count task's number, when one was given
  std::string countText;
  std::string summary;  // "3 von 5 Bildern richtig."
};

// Markers as the driver takes them: "x;y x;y …" in scene coordinates, either decimal separator,
// separated by spaces; nothing when one does not read.
std::optional<std::vector<Point>> ReadMarkers(std::string_view text);

// How far from an image a marker may lie: 3 % of the point's distance from the vertex, but at
// least 6 screen pixels at `pixelsPerUnit`.
double MatchTolerance(const Task& task, double pixelsPerUnit);

// Each marker (in scene coordinates) is matched to the nearest image not yet matched, nearest
// pairs first; it is right within the tolerance.
TaskCheck CheckAnswer(const Task& task, std::span<const Point> markers, std::optional<int> count,
                      double pixelsPerUnit);

}  // namespace spiegel
