/*
 * Turns a cutting map into compact JSON text and back, keyed by ipm_id in production_map_layouts.
 * The same member-pointer tables drive both writing and reading, so each field has one key in both
 * directions. Reading is strict: a missing or wrongly typed field in the sheet, any region or any
 * credit makes the whole map nothing. Texts go through separate helpers because they need
 * conversion between std::string and QString.
 */
#include "production_layouts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <utility>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

using Vardel::PartCredit;
using Vardel::plane_region;

// The fields of a region by name, so that writing and reading cannot differ.
const std::pair<const char*, int32_t plane_region::*> kRegionNumbers[] = {
    {"x", &plane_region::x},
    {"y", &plane_region::y},
    {"width", &plane_region::width},
    {"height", &plane_region::height},
    {"cut_level", &plane_region::cut_level},
    {"cnt", &plane_region::cnt},
    {"initial_cnt", &plane_region::initial_cnt},
    {"run_x", &plane_region::run_x},
    {"run_y", &plane_region::run_y},
    {"edge_mark", &plane_region::edge_mark},
    {"cut_group", &plane_region::cut_group},
    {"ref_size", &plane_region::ref_size},
    {"kind", &plane_region::kind},
    {"color", &plane_region::color},
    {"order_color", &plane_region::order_color},
    {"good_no", &plane_region::good_no},
    {"region_id", &plane_region::region_id},
    {"sheet_index", &plane_region::sheet_index},
    {"detail_id", &plane_region::detail_id},
    {"good_id", &plane_region::good_id},
    {"order_id", &plane_region::order_id},
};
// The bool fields of a region, written as JSON true or false.
const std::pair<const char*, bool plane_region::*> kRegionFlags[] = {
    {"to_process", &plane_region::to_process},     {"is_waste", &plane_region::is_waste},
    {"is_rotatable", &plane_region::is_rotatable}, {"is_full_sheet", &plane_region::is_full_sheet},
    {"delete_mark", &plane_region::delete_mark},   {"tech_ok_y", &plane_region::tech_ok_y},
    {"tech_ok_x", &plane_region::tech_ok_x},       {"from_row", &plane_region::from_row},
    {"ref_is_width", &plane_region::ref_is_width}, {"turned", &plane_region::turned},
};
const std::pair<const char*, std::string plane_region::*> kRegionTexts[] = {
    {"name", &plane_region::name},
    {"good_name", &plane_region::good_name},
};

// A region's sheet credits are stored with these fields, nested as an array under the region.
const std::pair<const char*, int32_t PartCredit::*> kCreditNumbers[] = {
    {"order_id", &PartCredit::order_id},       {"good_id", &PartCredit::good_id},
    {"good_no", &PartCredit::good_no},         {"detail_id", &PartCredit::detail_id},
    {"region_id", &PartCredit::region_id},     {"color", &PartCredit::color},
    {"order_color", &PartCredit::order_color},
};
const std::pair<const char*, bool PartCredit::*> kCreditFlags[] = {
    {"is_rotatable", &PartCredit::is_rotatable},
    {"turned", &PartCredit::turned},
};
const std::pair<const char*, std::string PartCredit::*> kCreditTexts[] = {
    {"name", &PartCredit::name},
    {"good_name", &PartCredit::good_name},
};

// The sheet's material name is not listed here; MapLayoutText and MapFromLayoutText handle it on
// its own.
const std::pair<const char*, int32_t Vardel::plane::*> kSheetNumbers[] = {
    {"width", &Vardel::plane::width},
    {"height", &Vardel::plane::height},
    {"plane_key", &Vardel::plane::plane_key},
    {"material_id", &Vardel::plane::material_id},
    {"sheet_index", &Vardel::plane::sheet_index},
    {"cnt", &Vardel::plane::cnt},
};
const std::pair<const char*, bool Vardel::plane::*> kSheetFlags[] = {
    {"enabled", &Vardel::plane::enabled},
    {"is_crap", &Vardel::plane::is_crap},
    {"has_texture", &Vardel::plane::has_texture},
};

// Numbers and flags share one template; an int32_t becomes a JSON number (a double), which holds
// every int32_t value exactly.
template <typename Record, typename Numbers, typename Flags>
QJsonObject ToJson(const Record& record, const Numbers& numbers, const Flags& flags) {
    QJsonObject object;
    for (const auto& [key, field] : numbers) {
        object.insert(QLatin1String(key), record.*field);
    }
    for (const auto& [key, field] : flags) {
        object.insert(QLatin1String(key), record.*field);
    }
    return object;
}

// Adds the text fields to an object already built; fromStdString reads the bytes as UTF-8.
template <typename Record, typename Texts>
void TextsToJson(const Record& record, const Texts& texts, QJsonObject& object) {
    for (const auto& [key, field] : texts) {
        object.insert(QLatin1String(key), QString::fromStdString(record.*field));
    }
}

// Reads the fields back; false when one is missing or of another type.
template <typename Record, typename Numbers, typename Flags>
bool FromJson(const QJsonObject& object, const Numbers& numbers, const Flags& flags,
              Record& record) {
    // Stops at the first bad field and leaves the record partly filled; every caller then discards
    // it. A missing key reads as undefined, so isDouble fails.
    for (const auto& [key, field] : numbers) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isDouble()) {
            return false;
        }
        // toInteger returns 0 for a number that is not whole, so 2.5 is read as 0. A whole number
        // beyond the int32_t range is cut down by the cast.
        record.*field = static_cast<int32_t>(value.toInteger());
    }
    for (const auto& [key, field] : flags) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isBool()) {
            return false;
        }
        record.*field = value.toBool();
    }
    return true;
}

template <typename Record, typename Texts>
bool TextsFromJson(const QJsonObject& object, const Texts& texts, Record& record) {
    // Same strictness as FromJson: a missing key or a non-string value rejects the record.
    for (const auto& [key, field] : texts) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString()) {
            return false;
        }
        record.*field = value.toString().toStdString();
    }
    return true;
}

// The sheet_credits key is written only when the region has credits; RegionFromJson reads a
// missing key as no credits.
QJsonObject RegionJson(const plane_region& r) {
    QJsonObject object = ToJson(r, kRegionNumbers, kRegionFlags);
    TextsToJson(r, kRegionTexts, object);
    if (!r.sheet_credits.empty()) {
        QJsonArray credits;
        for (const PartCredit& c : r.sheet_credits) {
            QJsonObject credit = ToJson(c, kCreditNumbers, kCreditFlags);
            TextsToJson(c, kCreditTexts, credit);
            credits.append(credit);
        }
        object.insert(QStringLiteral("sheet_credits"), credits);
    }
    return object;
}

// isObject is tested first, so FromJson and TextsFromJson never run on a non-object; toObject of a
// non-object is just empty.
std::optional<plane_region> RegionFromJson(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    plane_region r;
    if (!value.isObject() || !FromJson(object, kRegionNumbers, kRegionFlags, r) ||
        !TextsFromJson(object, kRegionTexts, r)) {
        return std::nullopt;
    }
    // A missing or non-array sheet_credits gives an empty array here, so the region keeps no
    // credits and is still accepted.
    for (const QJsonValue c : object.value(QStringLiteral("sheet_credits")).toArray()) {
        PartCredit credit;
        if (!c.isObject() || !FromJson(c.toObject(), kCreditNumbers, kCreditFlags, credit) ||
            !TextsFromJson(c.toObject(), kCreditTexts, credit)) {
            return std::nullopt;
        }
        r.sheet_credits.push_back(std::move(credit));
    }
    return r;
}

// Appends to regions. On failure the regions read so far stay in the list, but MapFromLayoutText
// then drops the whole map.
bool RegionsFromJson(const QJsonValue& value, Vardel::RegionList& regions) {
    if (!value.isArray()) {
        return false;
    }
    for (const QJsonValue r : value.toArray()) {
        std::optional<plane_region> region = RegionFromJson(r);
        if (!region) {
            return false;
        }
        regions.push_back(std::move(*region));
    }
    return true;
}

}  // namespace

// IF NOT EXISTS lets the statement run on every open without harm. Only the permanent table's rows
// are deleted or renumbered with their in_production_maps row.
QString ProductionLayoutsTableStatement(bool temporary) {
    // A temporary table cannot refer to the file's production maps; it only
    // stands in while the data is open for viewing.
    return temporary ? QStringLiteral(
                           "CREATE TEMP TABLE IF NOT EXISTS production_map_layouts ("
                           "ipm_id INTEGER PRIMARY KEY, "
                           "layout TEXT NOT NULL)")
                     : QStringLiteral(
                           "CREATE TABLE IF NOT EXISTS production_map_layouts ("
                           "ipm_id INTEGER PRIMARY KEY REFERENCES in_production_maps (ipm_id) "
                           "ON DELETE CASCADE ON UPDATE CASCADE, "
                           "layout TEXT NOT NULL)");
}

// Two indexes are kept: the sheet's own sheet_index inside "sheet" and the map's sheet_index at
// top level. repeat_count is not written.
QByteArray MapLayoutText(const Vardel::TKZMap& map) {
    QJsonObject sheet = ToJson(map.sheet, kSheetNumbers, kSheetFlags);
    sheet.insert(QStringLiteral("material"), QString::fromStdString(map.sheet.material));
    QJsonArray details;
    for (const plane_region& r : map.details) {
        details.append(RegionJson(r));
    }
    QJsonArray free_areas;
    for (const plane_region& r : map.free_areas) {
        free_areas.append(RegionJson(r));
    }
    QJsonObject layout;
    layout.insert(QStringLiteral("sheet"), sheet);
    layout.insert(QStringLiteral("sheet_index"), map.sheet_index);
    layout.insert(QStringLiteral("details"), details);
    layout.insert(QStringLiteral("free_areas"), free_areas);
    return QJsonDocument(layout).toJson(QJsonDocument::Compact);
}

// Text that fails to parse gives a null document, and its object() is empty, so the isObject check
// rejects it before any field is used. The checks run left to right and stop at the first failure.
std::optional<Vardel::TKZMap> MapFromLayoutText(const QByteArray& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    const QJsonObject layout = document.object();
    const QJsonValue sheet_value = layout.value(QStringLiteral("sheet"));
    const QJsonValue index = layout.value(QStringLiteral("sheet_index"));
    Vardel::TKZMap map;
    Vardel::plane sheet;
    if (!document.isObject() || !sheet_value.isObject() || !index.isDouble() ||
        !FromJson(sheet_value.toObject(), kSheetNumbers, kSheetFlags, sheet) ||
        !RegionsFromJson(layout.value(QStringLiteral("details")), map.details) ||
        !RegionsFromJson(layout.value(QStringLiteral("free_areas")), map.free_areas)) {
        return std::nullopt;
    }
    // The material is read without a type check, so a missing or non-string value gives an empty
    // name rather than a refusal.
    sheet.material =
        sheet_value.toObject().value(QStringLiteral("material")).toString().toStdString();
    map.sheet = sheet;
    // As in FromJson, a fractional sheet_index reads as 0.
    map.sheet_index = static_cast<int32_t>(index.toInteger());
    return map;
}

// A plain INSERT: ipm_id is the primary key, so each in_production_maps row can take one layout.
// map_id is expected to be that row's lastInsertId.
void WriteMapLayout(const QSqlDatabase& db, const QVariant& map_id, const Vardel::TKZMap& map) {
    RunSql(db, "INSERT INTO production_map_layouts (ipm_id, layout) VALUES (?, ?)",
           {map_id, QString::fromUtf8(MapLayoutText(map))});
}

std::optional<Vardel::TKZMap> ReadMapLayout(const QSqlDatabase& db, const QVariant& map_id) {
    QSqlQuery row =
        RunSql(db, "SELECT layout FROM production_map_layouts WHERE ipm_id = ?", {map_id});
    // No row means the map was handed over without a kept layout; ReadProductionJobs then rebuilds
    // it from the region rows.
    if (!row.next()) {
        return std::nullopt;
    }
    // Text that cannot be parsed also gives nothing here, through MapFromLayoutText.
    return MapFromLayoutText(row.value(0).toString().toUtf8());
}

}  // namespace Kerfmate
