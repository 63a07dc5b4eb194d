// What the exercise bar reads out, the same in both editions: the task's number, the count of
// solved tasks, the feedback after "Prüfen" in its order, and the count a learner types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise_check.h"

namespace spiegel {

// The highest count "Wie viele Bilder?" takes: far more than any task forms.
inline constexpr int kMaxTaskCount = 40;

std::string TaskNumberText(std::uint32_t seed);  // "Nr. 4711"
std::string SolvedText(int solved);              // "Gelöst: 3"

// The summary, the count's verdict, a hint per marker that has one ("• Kreuz 2: …") and one
// per missed image that has one ("• …"), in this order.
std::vector<std::string> FeedbackLines(const TaskCheck& check);

// The typed count, 0 to kMaxTaskCount; nothing for any other text (kTaskCountRefusal says why).
std::optional<int> ReadTaskCount(std::string_view text);
inline constexpr std::string_view kTaskCountRefusal =
    "Die Anzahl muss eine ganze Zahl von 0 bis 40 sein.";

}  // namespace spiegel
