#pragma once

#include <cstdint>
#include <string>

namespace Vardel::deep {

// The beam search over strip patterns (deep_strip_fill.h).
struct StripBeamTuning {
    int32_t candidates_per_place = 4;  // candidates of a level per place in the beam
    // The beam stops widening once its patterns of a round, at most the
    // width times the pieces, would be more than this; it bounds the memory
    // on jobs of many pieces.
    int64_t archive_most = int64_t{1} << 20;
    int32_t checks_per_level = 8;     // new bests checked against the rules per level
    int32_t refill_width_first = 16;  // the first beam width of the refills
    // A pattern passes at most this many of its extensions on to the next
    // level. On a tight sheet many extensions waste nothing at all, and
    // those of one pattern could take the whole beam, all near copies of
    // each other.
    int32_t children_most = 16;
};

// How the second solver's search spends its budget (deep_search.h). The
// values are those that did best on the benchmark's jobs; the benchmark can
// vary them (kerfmate_bench --tuning KEY=VALUE, the keys being the field
// names).
struct SearchTuning {
    double value_exponent = 1.5;  // leftover value = (grown area)^this
    double blink_rate = 0.1;      // chance to pass over the cheapest placement
    int32_t choices = 8;          // placements a blink may pass through
    int32_t history_length = 200;
    int32_t ruin_mean = 6;  // nodes a ruin removes on average
    // A ruin works on the least filled of this many sheets drawn at random,
    // so that sheets holding little, which the search must fill or empty,
    // are ruined more often.
    int32_t ruin_draws = 3;
    // Steps without a better complete solution after which the search
    // starts over from a new greedy start (the goal and the best kept): by
    // then the current solution has settled where the goal is out of its
    // reach.
    int64_t stall_steps = 20000;
    int32_t start_trials = 30;  // greedy fills tried for each sheet of the start
    double start_noise = 0.5;   // how much the fills' orders differ
    // Jobs of more pieces than this fill each sheet of the start more; on
    // smaller jobs the search itself does better with the time.
    int64_t fill_sheets_from_pieces = 1000;
    int32_t sheet_steps = 400;         // steps that then fill each sheet of the start more
    int32_t sheet_ruin_max = 5;        // nodes such a step removes, at most
    int64_t full_start_pieces = 2000;  // jobs up to this size get all of them
    double start_share = 0.4;          // of the time budget, at most, for those steps
    // Jobs of up to this many pieces and sheets by the lower bound fill each
    // sheet of the first start also by the beam search over strip patterns,
    // within this share of the time budget over the sheets of the bound, or,
    // under an iteration budget, up to a fixed beam width. On such jobs one
    // sheet must hold nearly all the pieces; on larger ones the search does
    // better with the time.
    int64_t strip_fill_pieces = 500;
    int32_t strip_fill_sheets = 3;
    double strip_share = 0.3;
    int32_t strip_width_max = 1 << 12;
    int32_t strip_width_fixed = 64;
    StripBeamTuning beam;
};

// Sets the field of `tuning` named `key` ("ruin_mean", "beam.children_most")
// from its text. Returns what is wrong, or empty: an unknown key, or a value
// that is not a number of the field's kind within its range.
std::string SetTuning(SearchTuning& tuning, const std::string& key, const std::string& value);

}  // namespace Vardel::deep
