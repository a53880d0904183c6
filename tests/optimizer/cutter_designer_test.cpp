// The job's exchange with the map designer: unplaced pieces into the bin and
// back, maps replaced only on acceptance, locked jobs refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cutter.h"
#include "designer_fixtures.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using testing::Detail;
using testing::ScriptedDesigner;

// A job of two maps, drawn 1:1: a 2800 x 2070 sheet cut twice with one part,
// and one cut once with another; three unplaced rows, two of equal size.
class JobDesigner : public ::testing::Test {
protected:
    JobDesigner() {
        options.kerf = 4;
        options.min_remainder = 100;
        job.SetOptimOptions(&options);
        job.material = testing::Material(2800, 2070);
        job.sheets.push_back(testing::StockSheet(2800, 2070, 1));
        job.maps.push_back(Map(2, Detail(1000, 700, 1, true, 1)));
        job.maps.push_back(Map(1, Detail(500, 500, 1, true, 2)));
        job.map_count = 2;
        plane_region placed = Detail(300, 300, 0, true, 3);
        job.details.push_back(placed);
        job.details.push_back(Detail(600, 400, 2, true, 4));
        job.details.push_back(Detail(600, 400, 1, true, 5));
        for (auto& d : job.details) {
            d.good_id = 9;
        }
    }

    TKZMap Map(int32_t count, const plane_region& part) {
        TKZMap map;
        map.SetSheet(testing::StockSheet(2800, 2070, 1));
        map.SetOptimOptions(&options);
        map.SetDrawRect(0, 0, 2800, 2070);
        map.free_areas.push_back(plane_region(0, 2800, 2070, 1));
        EXPECT_TRUE(map.PlaceRegion(part, 0, 0));
        map.repeat_count = count;
        return map;
    }

    std::vector<std::string> Unplaced() {
        std::vector<std::string> lines;
        for (const auto& d : job.details) {
            if (d.cnt > 0) {
                lines.push_back(d.name + " " + std::to_string(d.width) + "x" +
                                std::to_string(d.height) + " " + std::to_string(d.cnt));
            }
        }
        return lines;
    }

    int32_t Pieces() const { return testing::PiecesOf(job); }

    OptimOptions options;
    TKZCutter job;
    ScriptedDesigner designer;
};

TEST_F(JobDesigner, ALockedJobRefusesTheDesigner) {
    job.SetLocked(true);
    const auto before = Unplaced();
    try {
        job.OpenDesigner(0, designer);
        FAIL() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Заказ уже в производстве. В доступе отказано.");
    }
    EXPECT_EQ(designer.showings, 0);
    EXPECT_EQ(Unplaced(), before);
    EXPECT_EQ(job.MapCount(), 2);
}

// The unplaced pieces wait in the bin one by one; cancelled, the job gets
// back the list it had, rows of equal size still apart.
TEST_F(JobDesigner, CancellingLeavesMapsAndUnplacedPiecesAsTheyWere) {
    const auto unplaced = Unplaced();
    std::vector<std::string> summary_before;
    job.SummaryLines(summary_before);
    designer.script = [](MapDesignSession& s) {
        EXPECT_EQ(s.WorkingBin().details.size(), 3u);
        EXPECT_EQ(s.MapCount(), 2);
        s.WorkingBin().SetDrawRect(0, 0, 4000, 7000);
        const plane_region piece = s.WorkingBin().details.front();
        s.PressOnBin(piece.x + 1, piece.y + 1);
        s.PressOnMap(0, 2000, 100);
        EXPECT_EQ(s.MapCount(), 3) << "the map cut twice was split";
        return false;
    };
    job.OpenDesigner(1, designer);
    EXPECT_EQ(designer.opened_at, 1);
    EXPECT_EQ(Unplaced(), unplaced);
    ASSERT_EQ(job.MapCount(), 2);
    EXPECT_EQ(job.maps[0].repeat_count, 2);
    EXPECT_EQ(job.maps[0].details.size(), 1u);
    std::vector<std::string> summary_after;
    job.SummaryLines(summary_after);
    EXPECT_EQ(summary_after, summary_before);
}

// Accepted: the edited maps replace the job's, an emptied map is dropped,
// and the pieces left in the bin are unplaced again, grouped by part.
TEST_F(JobDesigner, AcceptedMapsReplaceTheJobsAndEmptyOnesAreDropped) {
    const int32_t pieces = Pieces();
    designer.script = [](MapDesignSession& s) {
        s.WorkingBin().SetDrawRect(0, 0, 4000, 7000);
        s.PressOnMap(1, 10, 10);  // the only part of the second map
        s.PressOnBin(3000, 6000);
        const plane_region piece = s.WorkingBin().details.front();
        EXPECT_EQ(piece.detail_id, 4);
        s.PressOnBin(piece.x + 1, piece.y + 1);
        s.PressOnMap(0, 2000, 100);
        return true;
    };
    job.OpenDesigner(0, designer);
    ASSERT_EQ(job.MapCount(), 2);
    EXPECT_EQ(job.map_count, 2);
    EXPECT_EQ(job.maps[0].repeat_count, 1);
    EXPECT_EQ(job.maps[0].details.size(), 2u);
    EXPECT_EQ(job.maps[1].repeat_count, 1) << "the unchanged sheet of the first map";
    EXPECT_EQ(job.maps[1].details.size(), 1u);
    EXPECT_EQ(job.SheetsUsed(), 2);
    EXPECT_EQ(job.maps[0].optim_options, &options) << "the maps share the job's options again";
    EXPECT_EQ(Unplaced(), (std::vector<std::string>{"Деталь 4 600x400 1", "Деталь 5 600x400 1",
                                                    "Деталь 2 500x500 1"}));
    EXPECT_EQ(Pieces(), pieces);

    std::vector<std::string> lines;
    job.SummaryLines(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Использованные листы(2):"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Деталь 2  [ 500x500 ], количество - 1"),
              lines.end());
}

// With the kerf taken from the material, the designer cuts with the
// material's saw width, as the job was cut.
TEST_F(JobDesigner, TheDesignerCutsWithTheJobsKerf) {
    options.kerf_from_material = 1;
    job.material.saw_width = 6;
    designer.script = [](MapDesignSession& s) {
        s.WorkingBin().SetDrawRect(0, 0, 4000, 7000);
        const plane_region piece = s.WorkingBin().details.front();
        s.PressOnBin(piece.x + 1, piece.y + 1);
        s.PressOnMap(1, 2000, 100);
        return true;
    };
    job.OpenDesigner(0, designer);
    const plane_region& placed = job.maps[1].details.back();
    EXPECT_EQ(placed.x, 504) << "a 4 mm kerf after the first part, as the map was made";
    bool kerf_of_six = false;
    for (const auto& f : job.maps[1].free_areas) {
        kerf_of_six |= f.x == placed.x + placed.width + 6;
    }
    EXPECT_TRUE(kerf_of_six) << "the new leftovers start one saw width of 6 mm after the part";
}

}  // namespace
}  // namespace Vardel
