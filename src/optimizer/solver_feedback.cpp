/*
 * Turns a solver progress report into the lines a progress window lists, one caption with its
 * count per line.
 */
#include "solver_feedback.h"

#include "string_format.h"

namespace Vardel {

std::vector<std::string> FeedbackLines(const SolverFeedback& feedback) {
    std::vector<std::string> lines;
    const std::pair<const char*, int32_t> counts[] = {
        {"Всего деталей", feedback.total},
        {"Обработано деталей", feedback.processed},
        {"Целых листов осталось", feedback.sheets_left},
        {"Остатков образовано", feedback.remainders_made},
    };
    for (const auto& [caption, value] : counts) {
        // Counts of zero or below are skipped. For example, total 10 with processed 0 gives only
        // the total line.
        if (value > 0) {
            lines.push_back(Format("%s: %d", caption, value));
        }
    }
    return lines;
}

}  // namespace Vardel
