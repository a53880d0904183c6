/*
 * Sets one field of a SearchTuning by its name. A table pairs each key with a pointer to the field
 * and the inclusive range it may take. The value text is parsed as the field's own type, and the
 * field changes only when the whole text is such a number within range. The result is the error
 * text, or empty on success.
 */
#include "deep_tuning.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <variant>

namespace Vardel::deep {

namespace {

// A field of the tuning with the values it may take: beyond them the search
// would divide by zero, loop without end or run out of memory.
struct Field {
    const char* key;
    // Points into the caller's tuning; which alternative it holds decides the type the text is
    // parsed as.
    std::variant<double*, int32_t*, int64_t*> field;
    // Inclusive bounds, checked after parsing; they also go into the error text.
    double low;
    double high;
};

std::string Text(double v) {
    char text[32];
    // %g keeps bounds short, so 1e6 shows as "1e+06".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

template <typename Number>
bool Parse(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    // Only a parse that uses up the whole text counts. So "3x" fails, "1.5" fails for an integer
    // field, and so does a number too large for the field's type.
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

}  // namespace

std::string SetTuning(SearchTuning& t, const std::string& key, const std::string& value) {
    constexpr double kCount = 1e9;
    const Field fields[] = {
        {"value_exponent", &t.value_exponent, 0.1, 10},
        {"blink_rate", &t.blink_rate, 0, 1},
        {"choices", &t.choices, 1, 1000},
        {"history_length", &t.history_length, 1, 1e6},
        {"ruin_mean", &t.ruin_mean, 1, 1000},
        {"ruin_draws", &t.ruin_draws, 1, 1000},
        {"stall_steps", &t.stall_steps, 1, 1e15},
        {"start_trials", &t.start_trials, 1, 10000},
        {"start_noise", &t.start_noise, 0, 1.99},
        {"fill_sheets_from_pieces", &t.fill_sheets_from_pieces, 0, kCount},
        {"sheet_steps", &t.sheet_steps, 0, 1e6},
        {"sheet_ruin_max", &t.sheet_ruin_max, 1, 1000},
        {"full_start_pieces", &t.full_start_pieces, 1, kCount},
        {"start_share", &t.start_share, 0, 1},
        {"strip_fill_pieces", &t.strip_fill_pieces, 0, kCount},
        {"strip_fill_sheets", &t.strip_fill_sheets, 0, kCount},
        {"strip_share", &t.strip_share, 0, 1},
        {"strip_width_max", &t.strip_width_max, 1, 1 << 20},
        {"strip_width_fixed", &t.strip_width_fixed, 1, 1 << 20},
        {"beam.candidates_per_place", &t.beam.candidates_per_place, 1, 1024},
        {"beam.archive_most", &t.beam.archive_most, 1, 1 << 24},
        {"beam.checks_per_level", &t.beam.checks_per_level, 0, 1 << 20},
        {"beam.refill_width_first", &t.beam.refill_width_first, 1, 1 << 20},
        {"beam.children_most", &t.beam.children_most, 1, 1 << 20},
    };
    for (const Field& f : fields) {
        if (key != f.key) {
            continue;
        }
        // Built before parsing, so a bad text and an out-of-range number get the same message.
        const std::string range =
            key + " must be a number from " + Text(f.low) + " to " + Text(f.high);
        return std::visit(
            [&](auto* field) -> std::string {
                // Parsing into a copy leaves the field untouched when the parse or the range check
                // fails.
                auto number = *field;
                if (!Parse(value, number) || number < f.low || number > f.high) {
                    return range;
                }
                *field = number;
                return {};
            },
            f.field);
    }
    return "unknown tuning key " + key;
}

}  // namespace Vardel::deep
