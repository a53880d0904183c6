// Random hand edits of solved jobs: whatever the operator does, no part lies
// over another or off its sheet, and no piece appears or disappears.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cutter.h"
#include "designer_fixtures.h"
#include "job_generator.h"

namespace Vardel {
namespace {

using testing::PiecesOf;
using testing::ScriptedDesigner;

// Rectangles are half-open, so touching edges do not overlap, and a region of zero width or height
// never overlaps anything.
bool Overlap(const plane_region& a, const plane_region& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Sides of zero are allowed; the region must start at 0 or more and end within the sheet's width
// and height.
bool OnSheet(const plane_region& r, const plane& sheet) {
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= sheet.width &&
           r.y + r.height <= sheet.height;
}

// Parts on their sheet and apart, free areas on the sheet and off the parts.
void CheckMap(const TKZMap& map, const std::string& what) {
    // An ASSERT in this void helper only returns from it; the caller must check HasFatalFailure to
    // stop.
    ASSERT_GE(map.repeat_count, 1) << what;
    for (auto a = map.details.begin(); a != map.details.end(); ++a) {
        ASSERT_TRUE(OnSheet(*a, map.sheet)) << what << ": part off its sheet";
        // Starting b after a checks each pair of parts once.
        for (auto b = std::next(a); b != map.details.end(); ++b) {
            ASSERT_FALSE(Overlap(*a, *b)) << what << ": part over part";
        }
        for (const auto& f : map.free_areas) {
            ASSERT_FALSE(Overlap(*a, f)) << what << ": free area over a part";
        }
    }
    for (const auto& f : map.free_areas) {
        ASSERT_TRUE(OnSheet(f, map.sheet)) << what << ": free area off its sheet";
    }
}

// Counts pieces in the session's working copy the way PiecesOf counts the job's: parts on each
// copied map times its repeat count, plus the counts in the working bin.
int32_t PiecesIn(MapDesignSession& s) {
    int32_t pieces = 0;
    for (const auto& map : s.CopiedMaps()) {
        pieces += static_cast<int32_t>(map.details.size()) * map.repeat_count;
    }
    for (const auto& d : s.WorkingBin().details) {
        pieces += d.cnt;
    }
    return pieces;
}

// A point inside a random region of the list, or anywhere when it is empty.
template <typename Pick>
void PointIn(const RegionList& list, Pick& pick, int32_t width, int32_t height, int32_t& x,
             int32_t& y) {
    // When the list is empty, or one time in five (pick(0, 4) == 0), the point falls anywhere on
    // the area, so presses also land on empty or free places.
    if (list.empty() || pick(0, 4) == 0) {
        x = pick(0, std::max(width - 1, 0));
        y = pick(0, std::max(height - 1, 0));
        return;
    }
    auto it = list.begin();
    std::advance(it, pick(0, static_cast<int32_t>(list.size()) - 1));
    // The centre of the region; max with 1 keeps a zero-sized region's point at its corner, e.g.
    // width 0 gives 1 / 2 = 0.
    x = it->x + std::max(it->width, 1) / 2;
    y = it->y + std::max(it->height, 1) / 2;
}

// Presses on a random map: into a free area the carried region fits when
// there is one (mostly), else on a random detail or free area.
template <typename Pick>
void PressSomeMap(MapDesignSession& s, Pick& pick, bool on_free) {
    // The map index is drawn before any branch, so every call uses this draw even when a free area
    // is chosen instead.
    int32_t index = pick(0, s.MapCount() - 1);
    int32_t x = 0;
    int32_t y = 0;
    // Three times in four while carrying, the press goes into a free area on any map that is at
    // least as large as the carried region.
    if (s.Carrying() && pick(0, 3) != 0) {
        std::vector<std::pair<int32_t, const plane_region*>> fits;
        for (int32_t i = 0; i < s.MapCount(); ++i) {
            for (const auto& f : s.Map(i).free_areas) {
                // The positive sizes keep pick's range below from being empty when the carried
                // region has a zero side.
                if (f.width >= s.Carried().width && f.height >= s.Carried().height && f.width > 0 &&
                    f.height > 0) {
                    fits.emplace_back(i, &f);
                }
            }
        }
        if (!fits.empty()) {
            const auto& [i, f] =
                fits[static_cast<size_t>(pick(0, static_cast<int32_t>(fits.size()) - 1))];
            s.PressOnMap(i, f->x + pick(0, f->width - 1), f->y + pick(0, f->height - 1));
            return;
        }
    }
    TKZMap& map = s.Map(index);
    // Otherwise the press goes on a free area or a detail of the map drawn first.
    PointIn(on_free ? map.free_areas : map.details, pick, map.sheet.width, map.sheet.height, x, y);
    s.PressOnMap(index, x, y);
}

// One random operation: mostly presses on maps and the bin (picking up,
// carrying, dropping, turning), now and then a join of a picked remainder, a
// cut through beside a picked detail, a cancel or a mark.
void RandomOperation(MapDesignSession& s, std::mt19937& random) {
    auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    // Twenty equal choices: 9 map presses, 4 bin presses, 2 joins, 2 cut-throughs, 1 mark toggle
    // and 2 cancels.
    const int32_t op = pick(0, 19);
    if (op < 9) {
        // One press in three aims at free areas and the rest at details.
        PressSomeMap(s, pick, pick(0, 2) == 0);
    } else if (op < 13) {
        TKZTrashCan& bin = s.WorkingBin();
        int32_t x = 0;
        int32_t y = 0;
        PointIn(bin.details, pick, TKZTrashCan::kLength, TKZTrashCan::kWidth, x, y);
        s.PressOnBin(x, y);
    } else if (op < 15) {
        // A join works on a picked remainder, so when nothing is carried, a press on a free area
        // comes first.
        if (!s.Carrying()) {
            PressSomeMap(s, pick, true);
        }
        pick(0, 1) == 0 ? s.JoinHorizontally() : s.JoinVertically();
    } else if (op < 17) {
        // A cut-through works beside a picked detail, so when nothing is carried, a press on a
        // detail comes first.
        if (!s.Carrying()) {
            PressSomeMap(s, pick, false);
        }
        pick(0, 1) == 0 ? s.CutThroughHorizontally() : s.CutThroughVertically();
    } else if (op < 18) {
        s.ToggleEdgeMark();
    } else {
        s.CancelCarrying();
    }
}

TEST(DesignerRandomEdits, KeepEveryPartOnItsSheetApartAndEveryPieceCounted) {
    int32_t operations = 0;
    // Forty jobs are solved by the real cutter, with a lack answered by cutting without stock.
    // Each solved job gets 120 random operations, with checks after every one, and the script
    // accepts unless the seed is a multiple of three.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        testing::JobShape shape;
        shape.furniture = seed % 2 == 0;
        shape.unusual = seed % 5 == 0;
        shape.distinct = 12;
        const testing::GeneratedJob generated = testing::RandomJob(seed, shape);
        OptimOptions options = generated.options;
        testing::ScriptedDialogs dialogs(lack_cut_without_stock);
        TKZCutter job;
        job.SetOptimOptions(&options);
        job.SetMaterial(generated.material);
        job.TakeSheets(generated.sheets, generated.material.material_id);
        job.SetDetails(generated.details);
        job.SetDialogs(&dialogs);
        job.Solve();
        // A job without maps gives the designer nothing to open.
        if (job.MapCount() == 0) {
            continue;
        }
        const int32_t pieces = PiecesOf(job);
        const std::string what = "seed " + std::to_string(seed);
        const bool accept = seed % 3 != 0;
        // A copy to compare with the job's maps when the edits are cancelled.
        const std::vector<TKZMap> maps_before = job.maps;

        ScriptedDesigner designer;
        designer.script = [&](MapDesignSession& s) {
            // Every map drawn 1:1 (never turned), so pointer pixels are millimetres.
            for (auto& map : s.CopiedMaps()) {
                const int32_t side = std::max(map.sheet.width, map.sheet.height);
                // A square of the longer side keeps the scale 1:1 whichever way the sheet lies.
                map.SetDrawRect(0, 0, side, side);
            }
            s.WorkingBin().SetDrawRect(0, 0, TKZTrashCan::kLength, TKZTrashCan::kWidth);
            std::mt19937 random(seed);
            for (int step = 0; step < 120; ++step) {
                const int32_t before = s.MapCount();
                RandomOperation(s, random);
                // Maps that an operation added get the same 1:1 drawing before the next step, so
                // later presses still hit millimetres.
                for (int32_t i = before; i < s.MapCount(); ++i) {
                    const int32_t side = std::max(s.Map(i).sheet.width, s.Map(i).sheet.height);
                    s.Map(i).SetDrawRect(0, 0, side, side);
                }
                ++operations;
                const std::string at = what + " step " + std::to_string(step);
                for (const auto& map : s.CopiedMaps()) {
                    CheckMap(map, at);
                    // A fatal failure in CheckMap only left that helper; returning false ends the
                    // script and cancels the changes.
                    if (::testing::Test::HasFatalFailure()) {
                        return false;
                    }
                }
                EXPECT_EQ(PiecesIn(s), pieces) << at;
            }
            return accept;
        };
        job.OpenDesigner(0, designer);
        // Stops the test when the script ended on a fatal failure.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(PiecesOf(job), pieces) << what;
        for (const auto& map : job.maps) {
            // After the edits, no map left in the job may be without parts.
            EXPECT_FALSE(map.details.empty()) << what;
            CheckMap(map, what);
        }
        // On cancel the job's maps must equal the copy, checked with SameLayout in both
        // directions.
        if (!accept) {
            ASSERT_EQ(job.maps.size(), maps_before.size()) << what;
            for (size_t i = 0; i < job.maps.size(); ++i) {
                EXPECT_TRUE(job.maps[i].SameLayout(maps_before[i]) &&
                            maps_before[i].SameLayout(job.maps[i]))
                    << what << " map " << i;
            }
        }
    }
    // Of at most 40 x 120 = 4800 steps, more than 3000 must have run, so that too many skipped
    // jobs cannot pass unnoticed.
    EXPECT_GT(operations, 3000);
}

}  // namespace
}  // namespace Vardel
