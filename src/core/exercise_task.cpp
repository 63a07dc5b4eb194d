#include "exercise_task.h"

#include <array>
#include <cmath>

#include "image_chains.h"
#include "scene_options.h"

namespace spiegel {

namespace {

// Angles a lesson uses: those that divide 360 and some that do not.
constexpr std::array<int, 10> kTeachingAngles = {90, 72, 60, 45, 40, 30, 50, 70, 80, 100};
// The vertex at the middle of the picture's height: the images behind mirror 1 lie below it as
// far as the point lies above. Every image stays within the picture (515 x 391).
constexpr int kVertexX = 257, kVertexY = 195;
constexpr int kMirrorLength = 250;
constexpr int kEyeDistance = 190;
constexpr int kNearest = 80, kFarthest = 150;  // the point's distance from the vertex

// splitmix64: the same numbers from the same seed everywhere.
class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// The whole-number point at `distance` from the vertex, `degrees` from mirror 1, by the core's
// trigonometry (as the second mirror's end is found).
Point AtAngle(double degrees, int distance) {
  Scene s;
  s.ScheitelX = kVertexX, s.ScheitelY = kVertexY;
  s.Laenge = distance;
  s.Winkel = degrees;
  const Point p = SecondMirrorEnd(s);
  return {std::round(p.x), std::round(p.y)};
}

std::string Whole(double v) {
  return std::to_string(static_cast<long long>(v));
}

std::string Question(TaskKind kind, int mirror) {
  switch (kind) {
    case TaskKind::OneImage:
      return "Wo liegt das Bild des Punkts in Spiegel " + std::to_string(mirror) +
             "? Setze eine Marke dorthin.";
    case TaskKind::AllImages:
      return "Wo liegen alle Bilder des Punkts? Setze für jedes Bild eine Marke.";
    case TaskKind::Count:
      return "Wie viele Bilder des Punkts entstehen? Gib die Zahl ein und setze dann für jedes "
             "Bild eine Marke.";
  }
  return {};
}

// Chain `chain` reflected on past its last formed image, up to the count.
std::vector<Point> Continued(const Scene& scene, int chain, std::size_t formed, int n) {
  std::vector<Point> beyond;
  Point last = scene.Punkt;
  for (int k = 1; k <= n; ++k) {
    last = ReflectPoint(last, scene.Scheitel, MirrorOf(k, chain) == 1 ? scene.A : scene.B);
    if (static_cast<std::size_t>(k) > formed) beyond.push_back(last);
  }
  return beyond;
}

bool AmongImages(const Scene& scene, const std::vector<TaskImage>& images, Point p) {
  for (const TaskImage& image : images) {
    if (SameImage(scene, image.at, p)) return true;
  }
  return false;
}

}  // namespace

std::string_view TaskKindWord(TaskKind kind) {
  switch (kind) {
    case TaskKind::OneImage:
      return "bild";
    case TaskKind::AllImages:
      return "alle";
    case TaskKind::Count:
      return "anzahl";
  }
  return {};
}

std::optional<TaskKind> TaskKindFromWord(std::string_view word) {
  for (TaskKind kind : {TaskKind::OneImage, TaskKind::AllImages, TaskKind::Count}) {
    if (word == TaskKindWord(kind)) return kind;
  }
  return std::nullopt;
}

Scene TaskScene(const Task& task) {
  Scene scene;
  AllocateImageStorage(scene);
  scene = SceneFromFile(scene, task.scene, {});
  // As a run reads the angle: the file's reading leaves it to the run.
  scene.Winkel = TextToFloat(task.scene.controls.winkel, ".").value_or(0);
  scene.B = SecondMirrorEnd(scene);
  return scene;
}

Task MakeTask(TaskKind kind, std::uint32_t seed) {
  Numbers numbers(std::uint64_t{seed} * 3 + static_cast<std::uint64_t>(kind));
  Task task;
  task.kind = kind;
  task.seed = seed;
  const int alpha =
      kTeachingAngles[static_cast<std::size_t>(numbers.Below(kTeachingAngles.size()))];
  // Off the bisector and off the mirrors: between 15 % and 40 % of the angle from either mirror.
  int share = 150 + numbers.Below(251);
  if (numbers.Below(2) == 1) share = 1000 - share;
  const int distance = kNearest + numbers.Below(kFarthest - kNearest + 1);
  const Point point = AtAngle(alpha * share / 1000.0, distance);
  const Point eye = AtAngle(alpha / 2.0, kEyeDistance);

  SceneFile& file = task.scene;
  file.optionen = {std::to_string(kVertexX),
                   std::to_string(kVertexY),
                   std::to_string(kMirrorLength),
                   "5",
                   Whole(eye.x),
                   Whole(eye.y),
                   Whole(point.x),
                   Whole(point.y)};
  file.controls.winkel = std::to_string(alpha);
  file.controls.anzahl = kind == TaskKind::OneImage ? 1 : kMaxReflections;
  file.controls.alleBilder = true;
  task.mirror = kind == TaskKind::OneImage ? 1 + numbers.Below(2) : 0;
  task.question = Question(kind, task.mirror);

  const Scene scene = TaskScene(task);
  std::vector<Point> chains[2];
  for (int chain = 1; chain <= 2; ++chain) {
    chains[chain - 1] = ChainImages(scene, chain, file.controls.anzahl);
  }
  if (kind == TaskKind::OneImage) {
    task.images.push_back({chains[task.mirror - 1].at(0), task.mirror, 1});
    return task;
  }
  for (int chain = 1; chain <= 2; ++chain) {
    const std::vector<Point>& images = chains[chain - 1];
    for (std::size_t k = 0; k < images.size(); ++k) {
      if (!AmongImages(scene, task.images, images[k])) {
        task.images.push_back({images[k], chain, static_cast<int>(k) + 1});
      }
    }
  }
  for (int chain = 1; chain <= 2; ++chain) {
    for (const Point& p : Continued(scene, chain, chains[chain - 1].size(), file.controls.anzahl)) {
      if (!AmongImages(scene, task.images, p)) task.unformed.push_back(p);
    }
  }
  return task;
}

std::string TaskArguments(const Task& task) {
  const OptionTexts& o = task.scene.optionen;
  std::string args = "--winkel " + task.scene.controls.winkel + " --scheitel " + o[0] + " " + o[1] +
                     " --laenge " + o[2] + " --punkt " + o[6] + " " + o[7] + " --auge " + o[4] +
                     " " + o[5] + " --anz " + std::to_string(task.scene.controls.anzahl);
  if (task.scene.controls.alleBilder) args += " --alle-bilder";
  return args;
}

}  // namespace spiegel
