/*
 * Reads a learner's markers from text and judges them against the images of a task. CheckAnswer
 * pairs markers with images, nearest pairs first, and calls a pair right within MatchTolerance;
 * only then does it ask WrongHint about the wrong markers and list the images left over. Nothing
 * is kept between calls: the scene is rebuilt from the task, and distances are in scene units.
 */
#include "exercise_check.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "image_chains.h"
#include "number_text.h"
#include "scene_file.h"

namespace spiegel {

namespace {

constexpr double kShareOfDistance = 0.03;
constexpr double kMinPixels = 6;

const char kOnMirror[] =
    "Das Bild liegt nicht auf dem Spiegel, sondern gleich weit dahinter, wie der Punkt davor "
    "liegt.";
const char kUnformed[] =
    "Dieses Bild entsteht nicht: Das Bild davor liegt hinter dem Spiegel, der es spiegeln "
    "müsste.";
const char kWrongAngle[] =
    "Der Abstand zum Scheitel stimmt, die Richtung nicht: Ein Bild liegt auf der Senkrechten vom "
    "Punkt (oder vom Bild davor) zum Spiegel, gleich weit dahinter.";
const char kNoImage[] = "Hier liegt kein Bild.";
const char kNear[] = "Knapp daneben: Das Bild liegt dort, wohin die rote Linie zeigt.";
constexpr double kNearTolerances = 4;  // how far off a marker still counts as near its image
const char kTakenTwice[] =
    "Auf diesem Bild liegt schon eine Marke: Jedes Bild zählt nur einmal, die anderen Bilder "
    "liegen woanders.";
const char kSecondChain[] =
    "Ein Bild der zweiten Folge fehlt: Spiegle den Punkt auch zuerst an Spiegel 2.";

double Distance(Point a, Point b) {
  return VectorLength(VectorSub(a, b));
}

// Distance from p to the mirror from the vertex to `end`.
double ToMirror(Point vertex, Point end, Point p) {
  // t is how far along the mirror the foot of the perpendicular lies, cut to the segment. From (0,
  // 0) to (250, 0), the point (300, 0) gives t = 1.2, cut to 1, so the distance is 50.
  const Point along = VectorSub(end, vertex), to = VectorSub(p, vertex);
  const double length2 = DotProduct(along, along);
  // A mirror of no length is just the vertex, and the division below would be by zero.
  if (length2 == 0) return Distance(p, vertex);
  const double t = std::clamp(DotProduct(to, along) / length2, 0.0, 1.0);
  return Distance(p, VectorAdd(vertex, VectorScale(along, t)));
}

// One marker can fit several causes, so the order decides and the first fit wins. `meant` is empty
// for a marker left without an image.
std::string WrongHint(const Task& task, const Scene& scene, Point marker,
                      std::optional<std::size_t> meant, double tolerance,
                      const std::vector<bool>& found) {
  for (std::size_t i = 0; i < task.images.size(); ++i) {
    if (found[i] && Distance(task.images[i].at, marker) <= tolerance) return kTakenTwice;
  }
  if (ToMirror(scene.Scheitel, scene.A, marker) <= tolerance ||
      ToMirror(scene.Scheitel, scene.B, marker) <= tolerance) {
    return kOnMirror;
  }
  if (task.kind == TaskKind::OneImage) {
    // 3 - mirror swaps 1 and 2. The other mirror may form no image, so the list can be empty.
    const int other = 3 - task.mirror;
    const std::vector<Point> image = ChainImages(scene, other, 1);
    if (!image.empty() && Distance(image[0], marker) <= tolerance) {
      return "Das ist das Bild in Spiegel " + std::to_string(other) + ", gefragt ist Spiegel " +
             std::to_string(task.mirror) + ".";
    }
  }
  for (const Point& p : task.unformed) {
    if (Distance(p, marker) <= tolerance) return kUnformed;
  }
  // Reflecting in a line through the vertex keeps the distance to it, so each image lies on the
  // point's circle. Standing before the test for near, this also takes a marker that slipped a
  // little along the circle.
  const double radius = Distance(scene.Punkt, scene.Scheitel);
  if (std::abs(Distance(marker, scene.Scheitel) - radius) <= tolerance) return kWrongAngle;
  // The text speaks of the line the session draws to the matched image, so it needs one. With a
  // tolerance of 6 it reaches 24 units.
  if (meant && Distance(marker, task.images[*meant].at) <= kNearTolerances * tolerance)
    return kNear;
  return kNoImage;
}

// The number the rule "360° : α − 1" gives, or the two whole numbers around it.
bool ByTheRule(double alpha, int count) {
  // 50° gives 7.2 - 1 = 6.2, so 6 and 7 both pass; 90° gives exactly 3, and only 3 passes.
  const double rule = 360 / alpha - 1;
  return count == static_cast<int>(std::floor(rule)) || count == static_cast<int>(std::ceil(rule));
}

std::string CountText(const Task& task, const Scene& scene, int count, bool right) {
  const int images = static_cast<int>(task.images.size());
  const std::string are =
      "es entstehen " + std::to_string(images) + (images == 1 ? " Bild" : " Bilder");
  if (right) return "Richtig, " + are + ".";
  if (ByTheRule(scene.Winkel, count)) {
    return "Die Regel 360° : α − 1 gibt hier " + std::to_string(count) + ", aber " + are +
           ". Wie viele es sind, hängt auch davon ab, wo der Punkt steht.";
  }
  return "Nicht " + std::to_string(count) + ": " + are + ".";
}

}  // namespace

std::optional<std::vector<Point>> ReadMarkers(std::string_view text) {
  // Text that is empty or all spaces gives an empty list, not a failure.
  std::vector<Point> markers;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // The last pair has no space after it: find gives npos, which min turns into the text's end.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view pair = text.substr(at, end - at);
    const std::size_t semicolon = pair.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    const auto x = TextToFloat(WithDecimalSeparator(pair.substr(0, semicolon), "."), ".");
    const auto y = TextToFloat(WithDecimalSeparator(pair.substr(semicolon + 1), "."), ".");
    if (!x || !y || pair.substr(0, semicolon).empty() || pair.substr(semicolon + 1).empty()) {
      return std::nullopt;
    }
    markers.push_back({*x, *y});
    at = end;
  }
  return markers;
}

double MatchTolerance(const Task& task, double pixelsPerUnit) {
  const Scene scene = TaskScene(task);
  // A point 100 units from the vertex allows 3 units by the share; at 1 pixel per unit the floor
  // of 6 wins, at 4 it is 1.5 and the share wins.
  return std::max(kShareOfDistance * Distance(scene.Punkt, scene.Scheitel),
                  kMinPixels / pixelsPerUnit);
}

TaskCheck CheckAnswer(const Task& task, std::span<const Point> markers, std::optional<int> count,
                      double pixelsPerUnit) {
  const Scene scene = TaskScene(task);
  const double tolerance = MatchTolerance(task, pixelsPerUnit);
  TaskCheck check;
  check.asked = static_cast<int>(task.images.size());
  check.markers.resize(markers.size());

  // Nearest pairs first, so that one marker far off does not take another's image.
  std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
  for (std::size_t m = 0; m < markers.size(); ++m) {
    for (std::size_t i = 0; i < task.images.size(); ++i) {
      pairs.emplace_back(Distance(markers[m], task.images[i].at), m, i);
    }
  }
  // Tuples sort by distance, then marker, then image, so equal distances resolve the same way each
  // time.
  std::sort(pairs.begin(), pairs.end());
  std::vector<bool> taken(task.images.size(), false);
  for (const auto& [distance, m, i] : pairs) {
    if (taken[i] || check.markers[m].image) continue;
    taken[i] = true;
    check.markers[m].image = i;
    check.markers[m].right = distance <= tolerance;
  }
  // An image a right marker found; a second marker on it scores nothing.
  std::vector<bool> found(task.images.size(), false);
  for (const MarkerVerdict& verdict : check.markers) {
    if (verdict.right) found[*verdict.image] = true;
  }
  // A pass of its own, because a wrong marker may sit on an image that a later marker in the list
  // found.
  for (std::size_t m = 0; m < markers.size(); ++m) {
    MarkerVerdict& verdict = check.markers[m];
    if (verdict.right) {
      ++check.right;
    } else {
      verdict.hint = WrongHint(task, scene, markers[m], verdict.image, tolerance, found);
    }
  }

  bool firstChainMissed = false;
  for (std::size_t i = 0; i < task.images.size(); ++i) {
    if (found[i]) continue;
    check.missed.push_back({i, ""});
    firstChainMissed = firstChainMissed || task.images[i].chain == 1;
  }
  // Given only when each missed image belongs to the second chain, which suggests the learner
  // followed the first one alone.
  if (task.kind != TaskKind::OneImage && !firstChainMissed) {
    for (MissedImage& missed : check.missed) missed.hint = kSecondChain;
  }

  // Without a number, countRight stays empty rather than false.
  if (task.kind == TaskKind::Count && count) {
    check.countRight = *count == check.asked;
    check.countText = CountText(task, scene, *count, *check.countRight);
  }
  check.summary = std::to_string(check.right) + " von " + std::to_string(check.asked) +
                  (check.asked == 1 ? " Bild" : " Bildern") + " richtig.";
  return check;
}

}  // namespace spiegel
