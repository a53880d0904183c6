#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vardel {

// One progress report of a running solver.
struct SolverFeedback {
    int32_t processed = 0;  // pieces placed so far
    int32_t total = 0;      // pieces to place
    int32_t sheets_left = 0;
    int32_t remainders_made = 0;
    float progress = 0;  // fraction done, 0..1
    std::string message;
};

// Receives the reports. The window's receiver updates the progress window and
// lets the user interface process its pending events before returning.
using ProgressCallback = std::function<void(SolverFeedback)>;

// The lines a progress window lists for a report: "%s: %d" for each count
// above 0, in the order total, processed, whole sheets left, remainders made.
std::vector<std::string> FeedbackLines(const SolverFeedback& feedback);

}  // namespace Vardel
