// Details of equal size under different names, from two orders and a catalog
// good whose numbers coincide: every part on the maps is credited to the
// detail whose piece it is, on every sheet cut to its map, by either solver.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "cutter.h"
#include "layout_checks.h"
#include "map_detail_counts.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using namespace testing;

plane_region OrderedDetail(int32_t order_id, int32_t good_id, int32_t detail_id,
                           const std::string& name, int32_t width, int32_t height, int32_t cnt) {
    plane_region d = Detail(width, height, cnt, true, detail_id);
    d.order_id = order_id;
    d.good_id = good_id;
    d.good_no = order_id == 0 ? 0 : 1;
    d.name = name;
    return d;
}

// Good 5 of order 1, good 5 of order 2 and the catalog good 5, with six
// details of 1200 x 600 (one ordered as 600 x 1200) among others.
RegionList EqualSizesUnderDifferentNames() {
    return {
        OrderedDetail(1, 5, 1, "Крыша", 1200, 600, 1),
        OrderedDetail(1, 5, 2, "Дно", 1200, 600, 1),
        OrderedDetail(1, 5, 3, "Полка", 1200, 600, 3),
        OrderedDetail(1, 5, 4, "Дверь вставка", 2050, 780, 1),
        OrderedDetail(2, 5, 1, "Перегородка", 1200, 600, 4),
        OrderedDetail(2, 5, 2, "Крышка тумбы", 1200, 600, 2),
        OrderedDetail(0, 5, 1, "Боковина", 600, 1200, 5),
        OrderedDetail(0, 5, 2, "Крыша стеллажа", 1200, 600, 1),
        OrderedDetail(0, 5, 3, "Фасад тумбы", 446, 200, 2),
    };
}

using Key = std::tuple<int32_t, int32_t, int32_t>;  // order, good, detail

TEST(EqualSizes, EveryPartIsCreditedToTheDetailWhosePieceItIs) {
    const struct {
        const char* what;
        SolverRun run;
        bool sheets_differ;  // some repeated map holds other details on later sheets
    } cases[] = {
        {"built-in", SolverRun::built_in, true},
        {"second", SolverRun::deep, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TKZCutter cutter;
        OptimOptions options = Options(4, 4200, 100);
        cutter.SetOptimOptions(&options);
        cutter.SetMaterial(Material(2800, 2070, false, 10));
        cutter.TakeSheets({StockSheet(2800, 2070, 10)}, 1);
        cutter.SetDetails(EqualSizesUnderDifferentNames());
        SolverChoice choice;
        choice.run = c.run;
        choice.budget.iteration_limit = 300;
        cutter.SetSolverChoice(choice);
        ASSERT_TRUE(cutter.Solve());

        const RegionList ordered = EqualSizesUnderDifferentNames();
        EXPECT_EQ(AccountingProblem(cutter.maps, cutter.details, ordered), "");
        bool differ = false;
        for (const TKZMap& map : cutter.maps) {
            differ = differ || map.SheetsDiffer();
        }
        EXPECT_EQ(differ, c.sheets_differ);

        // The pieces each map's details count, sheet by sheet, are the
        // pieces ordered of every detail, and each is named as ordered.
        std::map<Key, int64_t> counted;
        for (const TKZMap& map : cutter.maps) {
            for (const MapDetailCount& count : CountDetailsBySheet(map)) {
                const PartCredit& d = count.credit;
                const int64_t sheets =
                    count.all_sheets ? map.repeat_count : static_cast<int64_t>(count.sheets.size());
                counted[{d.order_id, d.good_id, d.detail_id}] += count.per_sheet * sheets;
                const auto detail =
                    std::find_if(ordered.begin(), ordered.end(), [&](const plane_region& o) {
                        return o.order_id == d.order_id && o.detail_id == d.detail_id;
                    });
                ASSERT_NE(detail, ordered.end());
                EXPECT_EQ(d.name, detail->name);
                EXPECT_EQ(count.length, detail->width) << d.name;
                EXPECT_EQ(count.width, detail->height) << d.name;
            }
        }
        for (const plane_region& d : ordered) {
            const Key key{d.order_id, d.good_id, d.detail_id};
            EXPECT_EQ(counted[key], d.cnt) << d.name;
        }
    }
}

}  // namespace
}  // namespace Vardel
