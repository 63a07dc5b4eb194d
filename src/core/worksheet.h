// "Arbeitsblatt": one A4 page in portrait to hand out: a title line, the figure across the
// page's width in vector form, the scene's values in a small table, and the step captions as a
// numbered list or lines for the learners' notes. The same page in every edition.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "drawing_record.h"
#include "run_record.h"
#include "scene_file.h"

namespace spiegel {

inline constexpr const char* kDefaultWorksheetTitle = "Bilder an zwei Spiegeln";
inline constexpr std::size_t kMaxWorksheetTitle = 80;  // characters; one line on the page

// The page's own texts, the same in every edition.
inline constexpr const char* kWorksheetName = "Name:";
inline constexpr const char* kWorksheetDate = "Datum:";
inline constexpr const char* kWorksheetValues = "Werte";
inline constexpr const char* kWorksheetSteps = "Schritte der Konstruktion";
inline constexpr const char* kWorksheetNotes = "Platz für Notizen";

// The list's last line when `left` captions do not fit on the page.
std::string WorksheetRestLine(std::size_t left);

enum class WorksheetList { Steps, Notes };

struct WorksheetRequest {
  std::string title = kDefaultWorksheetTitle;  // UTF-8, as typed
  WorksheetList list = WorksheetList::Notes;
  std::size_t step = 0;  // the picture and the captions up to this step; 0: the whole run
};

// Why a title cannot go on the page (too long, a character the page cannot print), in German;
// nothing when it can.
std::optional<std::string> WorksheetTitleProblem(const std::string& title);

struct WorksheetValue {
  std::string label, text;
};

// What the page shows, before it is laid out.
struct Worksheet {
  std::string title;
  std::vector<WorksheetValue> values;
  // The numbered list, as many captions as fit on the page; empty with WorksheetList::Notes.
  std::vector<std::string> captions;
  std::string rest;  // WorksheetRestLine for the captions left out, or empty
  DrawingRecord figure;
  int width = 0, height = 0;  // the figure's size in picture pixels
};

// The worksheet of `run` (its scene as `file` holds it). Raises Error with the German reason
// when the title does not go on the page or the step is not one of the run's.
Worksheet MakeWorksheet(const SceneFile& file, const RunRecord& run,
                        const WorksheetRequest& request);

// The one-page PDF document.
std::string WorksheetPdf(const Worksheet& sheet);

}  // namespace spiegel
