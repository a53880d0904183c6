// The solver takes shortcuts the plain description of its steps does not
// (keeping the free regions ordered and classified incrementally, picking the
// first block without sorting them all, indexing layouts for comparison).
// These tests run it beside the plain version kept in reference_solver.cpp
// on generated jobs and require every observable result to be the same: the
// maps, the detail list, the working lists in their order, the messages, the
// questions and the progress reports.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "job_generator.h"
#include "reference_solver.h"
#include "simple_solver.h"

namespace Vardel {
namespace {

using namespace testing;

void Write(std::ostream& out, const plane_region& r) {
    out << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << " l" << r.cut_level << " c"
        << r.cnt << '/' << r.initial_cnt << " f" << r.to_process << r.is_waste << r.is_rotatable
        << r.is_full_sheet << r.delete_mark << r.tech_ok_y << r.tech_ok_x << r.from_row
        << r.ref_is_width << " run" << r.run_x << ',' << r.run_y << " e" << r.edge_mark << " g"
        << r.cut_group << " ref" << r.ref_size << " k" << r.kind << " s" << r.sheet_index << " id"
        << r.region_id << ',' << r.detail_id << ',' << r.good_id << ',' << r.good_no << ','
        << r.order_id << " t" << r.turned << ' ' << r.name;
    for (const PartCredit& c : r.sheet_credits) {
        out << " | " << c.detail_id << ',' << c.good_id << ',' << c.order_id << " t" << c.turned
            << ' ' << c.name;
    }
    out << '\n';
}

void Write(std::ostream& out, const char* title, const RegionList& list) {
    out << title << ' ' << list.size() << '\n';
    for (const auto& r : list) {
        Write(out, r);
    }
}

// Everything a run leaves behind that anyone could see, as text. Without a
// progress callback the solver may take shortcuts that reports would show.
template <typename Solver>
std::string Run(const GeneratedJob& job, bool regionwise, bool reports) {
    Solver solver;
    OptimOptions options = job.options;
    ScriptedDialogs dialogs(job.answer);
    std::ostringstream out;
    solver.SetOptimOptions(&options);
    solver.SetMaterial(job.material);
    solver.SetDetails(job.details);
    solver.SetSheets(job.sheets);
    solver.SetDialogs(&dialogs);
    if (reports) {
        solver.SetProgress([&out](SolverFeedback f) {
            out << "report " << f.processed << ' ' << f.total << ' ' << f.sheets_left << ' '
                << f.remainders_made << ' ' << f.progress << ' ' << f.message << '\n';
        });
    }
    const bool solved = regionwise ? solver.SolveRegionwise() : solver.Solve();
    out << "solved " << solved << " virtual " << solver.virtual_cut << " sheets "
        << solver.sheet_total << " maps " << solver.map_count << '/' << solver.MapCount()
        << " used " << solver.SheetCount() << " placed " << solver.placed_count << " current "
        << solver.current_sheet << '\n';
    for (const auto& map : solver.maps) {
        out << "map " << map.sheet_index << " x" << map.repeat_count << " sheet " << map.sheet.width
            << 'x' << map.sheet.height << ' ' << map.sheet.material << ' ' << map.sheet.is_crap
            << ' ' << map.sheet.sheet_index << '\n';
        Write(out, "details", map.details);
        Write(out, "free", map.free_areas);
    }
    Write(out, "working details", solver.details);
    Write(out, "placed", solver.placed);
    Write(out, "free regions", solver.free_regions);
    for (const auto& [a, b] : solver.identical_pairs) {
        out << "pair " << a << ' ' << b << '\n';
    }
    out << "questions " << dialogs.questions << '\n';
    for (const auto& m : dialogs.messages) {
        out << "message " << m << '\n';
    }
    return out.str();
}

void ExpectSameRuns(const GeneratedJob& job, const std::string& what) {
    for (const auto& [regionwise, reports] :
         {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
        const std::string expected =
            Run<reference::ReferenceSimpleSolver>(job, regionwise, reports);
        const std::string actual = Run<TKZSimpleSolver>(job, regionwise, reports);
        if (expected != actual) {
            // Point at the first line that differs rather than print it all.
            std::istringstream e(expected);
            std::istringstream a(actual);
            std::string le;
            std::string la;
            int line = 1;
            while (std::getline(e, le) && std::getline(a, la) && le == la) {
                ++line;
            }
            ADD_FAILURE() << what << (regionwise ? " (regionwise)" : "")
                          << (reports ? "" : " (no reports)") << ": line " << line
                          << "\n  expected: " << le << "\n  actual:   " << la;
        }
    }
}

TEST(SolverEquivalence, SmallMixedJobs) {
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        JobShape shape;
        shape.distinct = 4 + seed % 17;
        shape.max_count = 1 + seed % 9;
        shape.sheet_count = 1 + seed % 5;
        ExpectSameRuns(RandomJob(seed, shape), "seed " + std::to_string(seed));
    }
}

TEST(SolverEquivalence, FurnitureJobs) {
    for (uint32_t seed = 500; seed < 512; ++seed) {
        JobShape shape;
        shape.furniture = true;
        shape.distinct = 30 + seed % 20;
        shape.max_count = 12;
        shape.sheet_count = 6 + seed % 30;
        ExpectSameRuns(RandomJob(seed, shape), "furniture seed " + std::to_string(seed));
    }
}

TEST(SolverEquivalence, BinPackingClasses) {
    for (uint32_t seed = 900; seed < 940; ++seed) {
        JobShape shape;
        shape.bin_packing = true;
        shape.distinct = 20 + seed % 40;
        shape.max_count = 1 + seed % 3;
        shape.sheet_count = 5 + seed % 10;
        ExpectSameRuns(RandomJob(seed, shape), "bins seed " + std::to_string(seed));
    }
}

TEST(SolverEquivalence, UnusualInputs) {
    // Trims that differ per edge, sheets of two whole sizes, rows left out or
    // without pieces, parts without size, tight technological and machine
    // limits, answers outside the three buttons.
    for (uint32_t seed = 1000; seed < 1080; ++seed) {
        JobShape shape;
        shape.unusual = true;
        shape.furniture = seed % 4 == 0;
        shape.distinct = 4 + seed % 19;
        shape.max_count = 1 + seed % 8;
        shape.sheet_count = 1 + seed % 5;
        ExpectSameRuns(RandomJob(seed, shape), "unusual seed " + std::to_string(seed));
    }
}

TEST(SolverEquivalence, OneDetailPerPiece) {
    // A cutting list with a row per piece: details run out at every strip.
    for (uint32_t seed = 700; seed < 706; ++seed) {
        JobShape shape;
        shape.furniture = seed % 2 == 0;
        shape.distinct = 90;
        shape.max_count = 1;
        shape.sheet_count = 8 + seed % 20;
        ExpectSameRuns(RandomJob(seed, shape), "single pieces seed " + std::to_string(seed));
    }
}

}  // namespace
}  // namespace Vardel
