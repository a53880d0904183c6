/*
 * Cuts the sample order on the demo stock, one TKZCutter job per material, using the settings
 * LoadSettings reads. Settings must be loaded first because each detail's rotation is derived from
 * the optimisation options. The details are grouped into region lists by material name. Each
 * material gets one sheet entry whose count is that material's free stock. A dialog object records
 * any question or message, and the pieces placed over all maps must equal the pieces asked for.
 */
#include <QSqlQuery>
#include <map>

#include "cutter.h"
#include "dalayer.h"
#include "detail_region.h"
#include "storage_fixture.h"
#include "stored_settings.h"

namespace Kerfmate::testing {
namespace {

// Answers nothing on its own: the demo stock must be enough, so any question
// or message is a failure.
class NoQuestions : public Vardel::SolverDialogs {
public:
    // Counts the question and answers lack_cut_with_stock so the job can go on; the test then
    // expects the count to be zero.
    int AskMaterialLack() override {
        ++questions;
        return Vardel::lack_cut_with_stock;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    int questions = 0;
    std::vector<std::string> messages;
};

class DemoCutting : public StorageTest {};

// Straight after installation the sample order cuts on the demo stock with the
// stored settings: every part placed, no question about missing material.
TEST_F(DemoCutting, SampleOrderCutsCompletelyOnTheDemoStock) {
    Vardel::ViewOptions view;
    Vardel::OptimOptions optim;
    Vardel::ColorOptions colors;
    ASSERT_TRUE(LoadSettings(db(), view, optim, colors));

    // Keyed by material name, so each material is solved once with all its details; std::map
    // visits the names in sorted order.
    std::map<std::string, Vardel::RegionList> details_by_material;
    int32_t pieces = 0;
    QSqlQuery rows = RunSql(db(),
                            "SELECT details.material, details.width, details.height, "
                            "details.cnt, details.is_rotatable, details.detail_id, goods.order_id "
                            "FROM details JOIN goods ON goods.good_key = details.good_id");
    while (rows.next()) {
        Vardel::DSDetail d;
        d.material = rows.value(0).toString().toStdString();
        d.width = rows.value(1).toInt();
        d.height = rows.value(2).toInt();
        d.cnt = rows.value(3).toInt();
        // The stored flag alone does not decide rotation: JobDetailRotatable combines it with the
        // loaded optimisation options, which is why LoadSettings runs before this loop.
        d.is_rotatable = Vardel::JobDetailRotatable(optim, rows.value(4).toBool());
        d.detail_id = rows.value(5).toInt();
        d.order_id = rows.value(6).toInt();
        Vardel::plane_region region = Vardel::MakeDetailRegion(d);
        // Keeps the starting count next to cnt before the region is handed to the cutter.
        region.initial_cnt = region.cnt;
        details_by_material[d.material].push_back(region);
        // The sum of the detail counts is the total that the placed maps must reach at the end.
        pieces += d.cnt;
    }
    ASSERT_GT(pieces, 0);

    int32_t placed = 0;
    for (const auto& [name, details] : details_by_material) {
        const Vardel::SMaterialData material = GetMaterialByName(db(), name);
        Vardel::plane sheet;
        sheet.width = material.width;
        sheet.height = material.height;
        sheet.material_id = material.material_id;
        sheet.material = material.name;
        sheet.enabled = true;
        sheet.has_texture = material.has_texture;
        // One sheet entry whose count is the free stock. The cast drops any fraction, so 17.5 free
        // sheets offer 17.
        sheet.cnt = static_cast<int32_t>(GetMaterialFreeCount(db(), name));

        // A new dialog recorder for each material, so the questions and messages checked belong to
        // this job alone.
        NoQuestions dialogs;
        Vardel::TKZCutter job;
        job.SetMaterial(material);
        job.SetOptimOptions(&optim);
        job.SetViewOptions(&view);
        job.TakeSheets({sheet}, material.material_id);
        job.SetDetails(details);
        job.SetDialogs(&dialogs);
        ASSERT_TRUE(job.Solve()) << name;
        EXPECT_EQ(dialogs.questions, 0) << name;
        EXPECT_TRUE(dialogs.messages.empty()) << name;
        EXPECT_FALSE(job.virtual_cut) << name;
        for (const auto& map : job.maps) {
            // A map repeated several times places its details that many times. For example, 4
            // details with repeat_count 3 add 12.
            placed += static_cast<int32_t>(map.details.size()) * map.repeat_count;
        }
    }
    EXPECT_EQ(placed, pieces);
}

}  // namespace
}  // namespace Kerfmate::testing
