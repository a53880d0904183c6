/*
 * Converts a solved TKZCutter into the result JSON text. ResultJson walks the cutter's maps,
 * building each from its sheet, placed parts and free areas, and then its detail list. It then
 * adds the area totals, summary lines and cut statistics. Each helper returns one ordered_json
 * object, so keys come out in the order they are written here. The keys "turned", "sheet_credits"
 * and "solver" are written only when they apply.
 */
#include <nlohmann/json.hpp>

#include "cut_statistics.h"
#include "cutting_job_file.h"

// Writing the result of a solved job. Keys keep the order of the result
// format, so the same job always gives the same bytes.

namespace Kerfmate {

namespace {

using Json = nlohmann::ordered_json;

// Writes only the sheet's size, material, key and is_crap flag; its other fields do not appear in
// the result.
Json SheetJson(const Vardel::plane& sheet) {
    return Json{{"width", sheet.width},
                {"height", sheet.height},
                {"material", sheet.material},
                {"plane_key", sheet.plane_key},
                {"is_crap", sheet.is_crap}};
}

// "turned" is written only when true, never as false.
Json CreditJson(const Vardel::PartCredit& c) {
    Json credit{{"detail_id", c.detail_id},
                {"good_id", c.good_id},
                {"good_no", c.good_no},
                {"name", c.name}};
    if (c.turned) {
        credit["turned"] = true;
    }
    return credit;
}

// A part lying turned says so, and a part whose place holds other details on
// other sheets of its map names the detail of each sheet; both keys are left
// out otherwise.
Json PlacedJson(const Vardel::plane_region& r) {
    // The fixed keys come first. "turned" and "sheet_credits" are appended afterwards, so they
    // always sit after "cut_group" when present.
    Json part{{"x", r.x},
              {"y", r.y},
              {"width", r.width},
              {"height", r.height},
              {"detail_id", r.detail_id},
              {"good_id", r.good_id},
              {"good_no", r.good_no},
              {"name", r.name},
              {"cut_level", r.cut_level},
              {"cut_group", r.cut_group}};
    if (r.turned) {
        part["turned"] = true;
    }
    if (!r.sheet_credits.empty()) {
        // The credits are collected into their own array and moved in whole, in the order of
        // r.sheet_credits.
        Json credits = Json::array();
        for (const Vardel::PartCredit& c : r.sheet_credits) {
            credits.push_back(CreditJson(c));
        }
        part["sheet_credits"] = std::move(credits);
    }
    return part;
}

// Unlike a placed part, every flag of a free area is written, including false ones.
Json FreeAreaJson(const Vardel::plane_region& r) {
    return Json{{"x", r.x},
                {"y", r.y},
                {"width", r.width},
                {"height", r.height},
                {"is_waste", r.is_waste},
                {"is_full_sheet", r.is_full_sheet},
                {"to_process", r.to_process},
                {"cut_level", r.cut_level},
                {"cut_group", r.cut_group}};
}

// Both arrays are always written, as [] for a map with no parts or no free areas.
Json MapJson(const Vardel::TKZMap& map) {
    Json details = Json::array();
    for (const auto& r : map.details) {
        details.push_back(PlacedJson(r));
    }
    Json free_areas = Json::array();
    for (const auto& r : map.free_areas) {
        free_areas.push_back(FreeAreaJson(r));
    }
    return Json{{"sheet_index", map.sheet_index},
                {"repeat_count", map.repeat_count},
                {"sheet", SheetJson(map.sheet)},
                {"details", std::move(details)},
                {"free_areas", std::move(free_areas)}};
}

// One entry for each region in cutter.details, carrying its count and to_process flag.
Json DetailJson(const Vardel::plane_region& r) {
    return Json{{"detail_id", r.detail_id},  {"good_id", r.good_id}, {"name", r.name},
                {"width", r.width},          {"height", r.height},   {"cnt", r.cnt},
                {"to_process", r.to_process}};
}

}  // namespace

// use_percent and waste_area come from the statistics' methods at write time. The other values are
// copied from fields.
nlohmann::ordered_json CutStatisticsJson(const Vardel::CutStatistics& s) {
    return nlohmann::ordered_json{{"maps", s.maps},
                                  {"sheets", s.sheets},
                                  {"cuts", s.cuts},
                                  {"cut_length", s.cut_length},
                                  {"maps_without_cuts", s.maps_without_cuts},
                                  {"use_percent", s.UsePercent()},
                                  {"sheet_area", s.sheet_area},
                                  {"detail_area", s.detail_area},
                                  {"remainder_area", s.remainder_area},
                                  {"waste_area", s.WasteArea()}};
}

// `solved` and `messages` come from the caller; everything else is read from the cutter.
std::string ResultJson(const Vardel::TKZCutter& cutter, bool solved,
                       const std::vector<std::string>& messages) {
    Json maps = Json::array();
    for (const auto& map : cutter.maps) {
        maps.push_back(MapJson(map));
    }
    Json details = Json::array();
    for (const auto& r : cutter.details) {
        details.push_back(DetailJson(r));
    }
    const Vardel::JobAreas areas = cutter.Areas();
    std::vector<std::string> summary;
    cutter.SummaryLines(summary);

    // Assigning through operator[] on an ordered_json keeps insertion order, so the top-level keys
    // appear exactly as assigned below.
    Json result;
    result["solved"] = solved;
    // The "solver" key is left out when the run is built_in. Otherwise it names the solver whose
    // result was kept, from TakenSolver.
    if (cutter.Choice().run != Vardel::SolverRun::built_in) {
        result["solver"] = Vardel::SolverKindName(cutter.TakenSolver());
    }
    result["virtual_cut"] = cutter.virtual_cut;
    result["sheets_used"] = cutter.SheetsUsed();
    result["maps"] = std::move(maps);
    result["details"] = std::move(details);
    // Written as a JSON array of strings in the caller's order.
    result["messages"] = messages;
    result["stats"] = Json{{"sheet_area", areas.sheet_area},
                           {"detail_area", areas.detail_area},
                           {"remainder_area", areas.remainder_area}};
    result["summary"] = summary;
    result["cut_statistics"] = CutStatisticsJson(Vardel::JobCutStatistics(cutter));
    // The texts come from a parsed, hence valid UTF-8, file; replacing keeps
    // the writer from throwing should a bad byte ever slip in.
    return result.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace Kerfmate
