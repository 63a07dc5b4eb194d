// Tasks of the exercise mode ("Aufgabe"): a scene drawn from a seed, the question, and the
// images the answer must find, by the rules of "Alle Bilder".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "scene_file.h"

namespace spiegel {

enum class TaskKind {
  OneImage,   // "Bild in einem Spiegel": the image of the point in the mirror the task names
  AllImages,  // "Alle Bilder": every image both chains form
  Count,      // "Wie viele Bilder?": how many form, then where
};

// "bild", "alle", "anzahl" (the driver's words), and back.
std::string_view TaskKindWord(TaskKind kind);
std::optional<TaskKind> TaskKindFromWord(std::string_view word);

// One image the answer must find: where, and which chain makes it (1 or 2; an image both make
// counts for the first).
struct TaskImage {
  Point at;
  int chain = 1;
  int index = 1;  // its number in the chain
};

struct Task {
  TaskKind kind = TaskKind::AllImages;
  std::uint32_t seed = 0;
  SceneFile scene;  // whole-number coordinates, the angle from the teaching set
  int mirror = 0;   // OneImage: the mirror asked for (1 or 2)
  std::vector<TaskImage> images;
  // Images of either chain continued past the first one that does not form: where learners
  // who keep reflecting put markers.
  std::vector<Point> unformed;
  std::string question;
};

// The same task for the same kind and seed, on every machine and in both editions: whole-number
// arithmetic and the core's own trigonometry only.
Task MakeTask(TaskKind kind, std::uint32_t seed);

// The task's scene as the driver's arguments ("--winkel 72 --scheitel 200 330 …").
std::string TaskArguments(const Task& task);

// The scene of a task, read as a scene file would be.
Scene TaskScene(const Task& task);

}  // namespace spiegel
