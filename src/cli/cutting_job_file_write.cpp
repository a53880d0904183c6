/*
 * Turns a CuttingJob into JSON text. One helper per record type maps each field to a key, and
 * JobFileJson assembles material, options, sheets and details with the run settings into one
 * object. The ordered_json alias keeps keys in insertion order rather than sorting them.
 */
#include <nlohmann/json.hpp>

#include "cutting_job_file.h"

// Writing a cutting job as a job file, with the fields in the order of the
// format, so that reading it back gives the same job.

namespace Kerfmate {

namespace {

using Json = nlohmann::ordered_json;

// Key names match the member names one for one, so each record's layout follows the list in its
// helper.
Json MaterialJson(const Vardel::SMaterialData& m) {
    return Json{{"material_id", m.material_id},
                {"name", m.name},
                {"group_name", m.group_name},
                {"unit_name", m.unit_name},
                {"width", m.width},
                {"height", m.height},
                {"cnt", m.cnt},
                {"available_in_units", m.available_in_units},
                {"saw_width", m.saw_width},
                {"has_texture", m.has_texture},
                {"cut_left", m.cut_left},
                {"cut_right", m.cut_right},
                {"cut_up", m.cut_up},
                {"cut_down", m.cut_down},
                {"min_store", m.min_store},
                {"max_store", m.max_store},
                {"measurement_unit", m.measurement_unit},
                {"group_id", m.group_id}};
}

Json OptionsJson(const Vardel::OptimOptions& o) {
    return Json{{"cut_direction", o.cut_direction},
                {"max_machine_length", o.max_machine_length},
                {"kerf", o.kerf},
                {"min_remainder", o.min_remainder},
                {"kerf_from_material", o.kerf_from_material},
                {"consider_texture", o.consider_texture},
                {"texture_from_material", o.texture_from_material},
                {"tech_size", o.tech_size}};
}

Json SheetJson(const Vardel::plane& p) {
    return Json{
        {"width", p.width},         {"height", p.height},           {"cnt", p.cnt},
        {"plane_key", p.plane_key}, {"material_id", p.material_id}, {"material", p.material},
        {"enabled", p.enabled},     {"is_crap", p.is_crap},         {"has_texture", p.has_texture}};
}

Json DetailJson(const Vardel::DSDetail& d) {
    return Json{{"detail_id", d.detail_id},
                {"good_id", d.good_id},
                {"order_id", d.order_id},
                {"good_no", d.good_no},
                {"name", d.name},
                {"good_name", d.good_name},
                {"material", d.material},
                {"comment", d.comment},
                {"width", d.width},
                {"height", d.height},
                {"cnt", d.cnt},
                {"is_rotatable", d.is_rotatable},
                {"is_processed", d.is_processed},
                {"to_process", d.to_process}};
}

}  // namespace

std::string JobFileJson(const CuttingJob& job) {
    // Both arrays start as explicit empty arrays, so a job with no sheets or details writes []
    // rather than null.
    Json sheets = Json::array();
    for (const auto& sheet : job.sheets) {
        sheets.push_back(SheetJson(sheet));
    }
    Json details = Json::array();
    for (const auto& detail : job.details) {
        details.push_back(DetailJson(detail));
    }
    // Keys are assigned one at a time, so the output runs material, options, sheets, details, then
    // the run settings.
    Json file;
    file["material"] = MaterialJson(job.material);
    file["options"] = OptionsJson(job.options);
    file["sheets"] = std::move(sheets);
    file["details"] = std::move(details);
    file["virtual_cut"] = job.virtual_cut;
    file["stock_decision"] = job.stock_decision;
    // A file is solved without a person to pick a result, so a job that lets
    // the person compare is written as taking the better one.
    file["solver"] = Vardel::SolverRunName(
        job.solver.run == Vardel::SolverRun::compare ? Vardel::SolverRun::best : job.solver.run);
    file["time_limit_ms"] = job.solver.budget.time_limit_ms;
    // Written only when positive; zero or less leaves the key out of the file.
    if (job.solver.budget.iteration_limit > 0) {
        file["iteration_limit"] = job.solver.budget.iteration_limit;
    }
    // Indented by two spaces and kept as UTF-8 rather than escaped to ASCII. The replace handler
    // swaps invalid UTF-8 in strings for U+FFFD instead of throwing, so a name with broken bytes
    // is still written.
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace Kerfmate
