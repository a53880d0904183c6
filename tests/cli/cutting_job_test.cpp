/*
 * Tests the reader, the cutter setup and the result writer of the cutting job format.
 * ParseCuttingJob turns JSON text into a CuttingJob or throws JobFileError with a message that
 * starts with the path of the offending field. SetUpCutter copies a job into a TKZCutter, dropping
 * and ordering sheets on the way. ResultJson renders a cutter's maps, leftover details and
 * statistics back into JSON text. Together the tests pin the error messages, limits, defaults and
 * the exact key order of the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cutter.h"
#include "cutting_job_file.h"

namespace Kerfmate {
namespace {

using json = nlohmann::ordered_json;  // comparisons include the key order

// Each case must be refused; a case that parses is reported as accepted.
TEST(CuttingJobFile, BadInputNamesTheField) {
    // The side limit 46340 is the largest side whose square, 2147395600, fits a 32-bit int, while
    // 46341 squared is 2147488281, past 2147483647.
    const struct {
        // string_view keeps an embedded NUL: the case of length 10 holds "{}", a NUL as its third
        // byte and "garbage", and is refused at byte 3.
        std::string_view text;
        // The sheet total counts only sheets of the job material: in the last sheets case 60000
        // plus 40001 under the default material_id 1 gives 100001, while the 40000 of material_id
        // 2 are left out; the details total gives 100000 plus 1 the same way.
        const char* message;
    } cases[] = {
        {"{\"details\": [", "malformed JSON: parse error at line 1"},
        {"[]", "job: expected an object"},
        {R"({"material": 7})", "material: expected an object"},
        {R"({"material": {"width": "2800"}})", "material.width: expected an integer"},
        {R"({"material": {"cnt": "12"}})", "material.cnt: expected a number"},
        {R"({"material": {"cnt": 1e300}})", "material.cnt: out of range"},
        {R"({"material": {"has_texture": 1}})", "material.has_texture: expected true or false"},
        {R"({"material": {"name": 5}})", "material.name: expected a string"},
        {R"({"options": {"kerf": 4.5}})", "options.kerf: expected an integer"},
        {R"({"sheets": {}})", "sheets: expected an array"},
        {R"({"sheets": [{"width": 2800, "height": 0}]})", "sheets[0].height: must be above 0"},
        {R"({"sheets": [{"width": 2800, "height": 2070, "cnt": -1}]})",
         "sheets[0].cnt: must be 0 or more"},
        {R"({"details": [7]})", "details[0]: expected an object"},
        {R"({"details": [{"width": 5}]})", "details[0].height: must be above 0"},
        {R"({"details": [{"width": 5, "height": 5}, {"width": -5, "height": 10}]})",
         "details[1].width: must be above 0"},
        {R"({"details": [{"width": 5, "height": 5, "cnt": -2}]})",
         "details[0].cnt: must be 0 or more"},
        {R"({"details": [{"width": null, "height": 5}]})", "details[0].width: expected an integer"},
        {R"({"details": [{"width": 2147483648, "height": 5}]})",
         "details[0].width: out of the 32-bit integer range"},
        {R"({"details": [{"width": 5, "height": -2147483649}]})",
         "details[0].height: out of the 32-bit integer range"},
        {R"({"details": [{"width": 5, "height": 5, "is_rotatable": "true"}]})",
         "details[0].is_rotatable: expected true or false"},
        {R"({"virtual_cut": "yes"})", "virtual_cut: expected true or false"},
        {R"({"stock_decision": 3})", "stock_decision: must be 0, 1 or 2"},
        {R"({"stock_decision": -1})", "stock_decision: must be 0, 1 or 2"},
        {R"({"solver": "fast"})", "solver: must be \"simple\", \"deep\" or \"best\""},
        {R"({"solver": 1})", "solver: expected a string"},
        {R"({"time_limit_ms": 0})", "time_limit_ms: must be above 0"},
        {R"({"time_limit_ms": 1.5})", "time_limit_ms: expected an integer"},
        {R"({"iteration_limit": -5})", "iteration_limit: must be above 0"},
        // Nothing but white space may follow the JSON value.
        {"{} x", "malformed JSON: parse error at line 1, column 4"},
        {std::string_view("{}\0garbage", 10), "malformed JSON: a NUL byte at byte 3"},
        {R"({"material": {"cnt": 1e999}})", "malformed JSON: 1e999 is too large a number"},
        // Limits: lengths of 0 or more, sides a 32-bit area holds, counts of
        // one job.
        {R"({"material": {"saw_width": -1}})", "material.saw_width: must be 0 or more"},
        {R"({"material": {"cut_up": -100}})", "material.cut_up: must be 0 or more"},
        {R"({"material": {"cut_down": -2147483648}})", "material.cut_down: must be 0 or more"},
        {R"({"material": {"width": 46341}})", "material.width: must be at most 46340"},
        {R"({"options": {"kerf": -4}})", "options.kerf: must be 0 or more"},
        {R"({"options": {"min_remainder": -1}})", "options.min_remainder: must be 0 or more"},
        {R"({"options": {"tech_size": -1}})", "options.tech_size: must be 0 or more"},
        {R"({"options": {"max_machine_length": -1}})",
         "options.max_machine_length: must be 0 or more"},
        {R"({"sheets": [{"width": 46341, "height": 46340}]})",
         "sheets[0].width: must be at most 46340"},
        {R"({"sheets": [{"width": 100, "height": 100, "cnt": 100001}]})",
         "sheets[0].cnt: must be at most 100000"},
        {R"({"material": {"material_id": 1},
             "sheets": [{"width": 100, "height": 100, "cnt": 60000},
                        {"width": 90, "height": 90, "cnt": 40000, "material_id": 2},
                        {"width": 80, "height": 80, "cnt": 40001}]})",
         "sheets: more than 100000 sheets of the material in all"},
        {R"({"details": [{"width": 5, "height": 46341}]})",
         "details[0].height: must be at most 46340"},
        {R"({"details": [{"width": 5, "height": 5, "cnt": 2147483647}]})",
         "details[0].cnt: must be at most 100000"},
        {R"({"details": [{"width": 5, "height": 5, "cnt": 100000},
                         {"width": 6, "height": 6, "cnt": 1}]})",
         "details: more than 100000 pieces in all"},
    };
    for (const auto& c : cases) {
        try {
            // The parsed job is discarded; only the throw matters.
            ParseCuttingJob(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JobFileError& e) {
            // rfind at position 0 tests that the message starts with the expected text, so
            // anything after it, such as a column number, is allowed.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u)
                << c.text << "\n gave: " << e.what();
        }
    }
}

// Each value sits right at a limit: sides of 46340 and 1, lengths of 0, 100000 sheets of each
// material, and 99999 plus 1 detail pieces in all.
TEST(CuttingJobFile, ValuesAtTheLimitsAreAccepted) {
    // The two 100000-sheet rows belong to materials 1 and 2, so neither total passes the limit,
    // and white space after the object is allowed.
    const CuttingJob job = ParseCuttingJob(R"({
        "material": {"material_id": 1, "width": 46340, "height": 46340, "saw_width": 0,
                     "cut_left": 0, "cut_right": 0, "cut_up": 0, "cut_down": 0},
        "options": {"kerf": 0, "min_remainder": 0, "tech_size": 0, "max_machine_length": 0},
        "sheets": [{"width": 46340, "height": 1, "cnt": 100000},
                   {"width": 1, "height": 46340, "cnt": 100000, "material_id": 2}],
        "details": [{"width": 1, "height": 46340, "cnt": 99999},
                    {"width": 46340, "height": 46340, "cnt": 1}]
    }  )");
    EXPECT_EQ(job.sheets.size(), 2u);
    EXPECT_EQ(job.details.size(), 2u);
}

TEST(CuttingJobFile, MissingFieldsTakeTheirDefaults) {
    // Unknown keys such as material.unknown and bench are ignored, and material.cnt may be a
    // fractional number.
    const CuttingJob job = ParseCuttingJob(R"({
        "material": {"material_id": 7, "name": "ДСП 16 Бук", "width": 2800, "height": 2070,
                     "has_texture": true, "cnt": 12.5, "unknown": [1]},
        "options": {"kerf": 3},
        "sheets": [{"width": 2800, "height": 2070, "cnt": 2},
                   {"width": 900, "height": 600, "material_id": 8, "material": "МДФ",
                    "has_texture": false, "enabled": false}],
        "details": [{"width": 720, "height": 560}],
        "bench": {"instance": "ignored"}
    })");
    EXPECT_EQ(job.material.name, "ДСП 16 Бук");
    EXPECT_FLOAT_EQ(job.material.cnt, 12.5f);
    EXPECT_EQ(job.material.saw_width, 0);

    // Only kerf is given; the other options checked keep their first-start values.
    const Vardel::OptimOptions o = job.options;
    EXPECT_EQ(o.kerf, 3);
    EXPECT_EQ(o.cut_direction, 0);
    EXPECT_EQ(o.max_machine_length, 4200);
    EXPECT_EQ(o.min_remainder, 100);
    EXPECT_EQ(o.kerf_from_material, 1);
    EXPECT_EQ(o.consider_texture, 1);
    EXPECT_EQ(o.texture_from_material, 1);
    EXPECT_EQ(o.tech_size, 0);
    // An empty object yields exactly the first-start options.
    EXPECT_EQ(ParseCuttingJob("{}").options, Vardel::FirstStartOptimOptions());

    ASSERT_EQ(job.sheets.size(), 2u);
    EXPECT_TRUE(job.sheets[0].enabled);
    // A sheet without its own material fields takes material_id, name and texture from the job
    // material, while the second sheet's own values win.
    EXPECT_EQ(job.sheets[0].material_id, 7) << "the job material's";
    EXPECT_EQ(job.sheets[0].material, "ДСП 16 Бук");
    EXPECT_TRUE(job.sheets[0].has_texture);
    EXPECT_FALSE(job.sheets[1].enabled);
    EXPECT_EQ(job.sheets[1].material_id, 8);
    EXPECT_EQ(job.sheets[1].material, "МДФ");
    EXPECT_FALSE(job.sheets[1].has_texture);

    ASSERT_EQ(job.details.size(), 1u);
    const Vardel::DSDetail& d = job.details[0];
    // A detail without cnt gets 0, and an unnamed one gets the name shown below.
    EXPECT_EQ(d.cnt, 0);
    EXPECT_FALSE(d.is_rotatable);
    EXPECT_TRUE(d.to_process);
    EXPECT_EQ(d.name, "Деталь");
    EXPECT_FALSE(job.virtual_cut);
    EXPECT_EQ(job.stock_decision, 0);
    // Without solver fields the job uses the built-in run, 2000 ms and an iteration limit of 0.
    EXPECT_EQ(job.solver.run, Vardel::SolverRun::built_in);
    EXPECT_EQ(job.solver.budget.time_limit_ms, 2000);
    EXPECT_EQ(job.solver.budget.iteration_limit, 0);
}

TEST(CuttingJobFile, TheSolverChoiceAndBudgetsAreRead) {
    const CuttingJob job =
        ParseCuttingJob(R"({"solver": "best", "time_limit_ms": 750, "iteration_limit": 40})");
    EXPECT_EQ(job.solver.run, Vardel::SolverRun::best);
    EXPECT_EQ(job.solver.budget.time_limit_ms, 750);
    EXPECT_EQ(job.solver.budget.iteration_limit, 40);
    EXPECT_EQ(ParseCuttingJob(R"({"solver": "deep"})").solver.run, Vardel::SolverRun::deep);
    // "simple" maps to built_in, the same run as the default.
    EXPECT_EQ(ParseCuttingJob(R"({"solver": "simple"})").solver.run, Vardel::SolverRun::built_in);
}

TEST(CuttingJobFile, TheCutterIsSetUpAsACuttingRunDoesIt) {
    // Of the five sheet rows, key 4 is disabled and key 5 belongs to material 9, so neither
    // reaches the cutter.
    CuttingJob job = ParseCuttingJob(R"({
        "material": {"material_id": 7, "name": "ДСП"},
        "options": {"texture_from_material": 0, "consider_texture": 0},
        "sheets": [{"width": 2800, "height": 2070, "cnt": 2, "plane_key": 1},
                   {"width": 1000, "height": 600, "cnt": 1, "plane_key": 2, "is_crap": true},
                   {"width": 600, "height": 1000, "cnt": 1, "plane_key": 3, "is_crap": true},
                   {"width": 500, "height": 500, "cnt": 4, "plane_key": 4, "enabled": false},
                   {"width": 400, "height": 400, "cnt": 4, "plane_key": 5, "material_id": 9}],
        "details": [{"detail_id": 11, "width": 720, "height": 560, "cnt": 3,
                     "is_rotatable": false, "name": "Бок"}],
        "virtual_cut": true
    })");
    Vardel::TKZCutter cutter;
    SetUpCutter(job, cutter);

    EXPECT_TRUE(cutter.virtual_cut);
    // The cutter points into the job's options, view options and colour mode, so job must stay
    // alive while the cutter uses them.
    EXPECT_EQ(cutter.optim_options, &job.options);
    EXPECT_EQ(cutter.view_options, &job.view_options);
    EXPECT_EQ(cutter.color_mode, &job.color_mode);
    EXPECT_EQ(cutter.material.name, "ДСП");
    // Smallest area first; equal areas keep their file order.
    const int32_t keys[] = {2, 3, 1, 1};
    ASSERT_EQ(cutter.sheets.size(), std::size(keys));
    for (std::size_t i = 0; i < cutter.sheets.size(); ++i) {
        EXPECT_EQ(cutter.sheets[i].plane_key, keys[i]) << i;
        EXPECT_EQ(cutter.sheets[i].sheet_index, static_cast<int32_t>(i));
    }
    ASSERT_EQ(cutter.details.size(), 1u);
    const Vardel::plane_region& r = cutter.details.front();
    EXPECT_EQ(r.kind, Vardel::region_detail);
    EXPECT_EQ(r.detail_id, 11);
    EXPECT_EQ(r.cnt, 3);
    EXPECT_EQ(r.initial_cnt, 3);
    EXPECT_TRUE(r.is_rotatable) << "texture not taken from the data and not considered";
}

TEST(CuttingJobFile, ResultKeepsTheFormatsKeysAndValues) {
    // The cutter is filled by hand with one sheet, one map repeated 3 times holding a part and a
    // free area, and one leftover detail.
    Vardel::TKZCutter cutter;
    Vardel::plane sheet;
    sheet.width = 2800;
    sheet.height = 2070;
    sheet.material = "ДСП 16 Бук";
    sheet.plane_key = 1500010;
    sheet.cnt = 1;
    cutter.sheets = {sheet};
    Vardel::TKZMap map;
    map.SetSheet(sheet);
    map.repeat_count = 3;
    Vardel::plane_region part(1, 720, 560, 1);
    part.kind = Vardel::region_detail;
    part.x = part.y = 10;
    part.detail_id = 1;
    part.good_id = 3;
    part.good_no = 1;
    part.name = "Бок";
    Vardel::plane_region rest(0, 2056, 2050, 1);
    rest.x = 734;
    rest.y = 10;
    rest.is_full_sheet = false;
    rest.cut_group = 1;
    map.details = {part};
    map.free_areas = {rest};
    cutter.maps = {map};
    Vardel::plane_region left(1, 720, 560, 2);
    left.name = "Бок";
    cutter.details = {left};

    // true comes back as solved and the list comes back as messages.
    const std::string text = ResultJson(cutter, true, {"Не удалось дублировать карту."});
    // The text must end with a newline.
    ASSERT_EQ(text.back(), '\n');
    const json result = json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.items()) {
        keys.push_back(key);
    }
    // Keys are compared in order, since ordered_json keeps the order the writer used.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"solved", "virtual_cut", "sheets_used", "maps", "details",
                                        "messages", "stats", "summary", "cut_statistics"}));
    EXPECT_EQ(result["solved"], true);
    // sheets_used counts the repeats: 1 sheet times repeat_count 3.
    EXPECT_EQ(result["sheets_used"], 3);
    EXPECT_EQ(result["maps"][0]["repeat_count"], 3);
    // is_crap appears as false although the test never sets it.
    EXPECT_EQ(result["maps"][0]["sheet"],
              json::parse(R"({"width": 2800, "height": 2070, "material": "ДСП 16 Бук",
                              "plane_key": 1500010, "is_crap": false})"));
    EXPECT_EQ(result["maps"][0]["details"][0],
              json::parse(R"({"x": 10, "y": 10, "width": 720, "height": 560, "detail_id": 1,
                              "good_id": 3, "good_no": 1, "name": "Бок",
                              "cut_level": 0, "cut_group": 0})"));
    EXPECT_EQ(result["maps"][0]["free_areas"][0],
              json::parse(R"({"x": 734, "y": 10, "width": 2056, "height": 2050,
                              "is_waste": false, "is_full_sheet": false, "to_process": true,
                              "cut_level": 0, "cut_group": 1})"));
    // The leftover detail reports its remaining cnt of 2.
    EXPECT_EQ(result["details"][0]["cnt"], 2);
    EXPECT_EQ(result["messages"], json::parse(R"(["Не удалось дублировать карту."])"));
    // Areas are mm² over the three repeats divided by a million: 2800×2070×3 = 17388000 gives
    // 17.388, 720×560×3 = 1209600 gives 1.2096, and 2056×2050×3 = 12644400 gives 12.6444.
    EXPECT_EQ(result["stats"], json::parse(R"({"sheet_area": 17.388, "detail_area": 1.2096,
                                               "remainder_area": 12.6444})"));
    EXPECT_EQ(result["summary"][1], "Материал: ДСП 16 Бук");
    // The summary is a list of text lines; this one names the leftover detail with its size and
    // count.
    EXPECT_EQ(result["summary"][8], "Бок  [ 720x560 ], количество - 2");
    // The cut statistics the windows show, in mm and mm².
    const Vardel::CutStatistics cuts = Vardel::JobCutStatistics(cutter);
    EXPECT_EQ(result["cut_statistics"]["sheets"], 3);
    EXPECT_EQ(result["cut_statistics"]["cuts"], cuts.cuts);
    EXPECT_EQ(result["cut_statistics"]["cut_length"], cuts.cut_length);
    EXPECT_EQ(result["cut_statistics"]["waste_area"], cuts.WasteArea());
}

}  // namespace
}  // namespace Kerfmate
