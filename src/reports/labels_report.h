#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cutter.h"
#include "prepared_report.h"
#include "report_inputs.h"

namespace Kerfmate {

// A label of "Наклейки": the remainder's size and its material, and the
// code of its stored remainder (empty while none of that size is stored).
struct label_info {
    QString text_line;
    QString mat_group;
    QString code;
};

// The key of the stored remainder of a material and size, if any.
using RemainderKeyLookup =
    std::function<std::optional<int32_t>(const std::string& material, int32_t, int32_t)>;

// One label per remainder piece: every remainder of every map of every job,
// as many times as it is cut (its count times the map's sheets), reading
// "length x width", with the material of the map's sheet and the code of its
// stored remainder when `key_of` finds one. Details and waste get none.
std::vector<label_info> RemainderLabels(const std::vector<Vardel::TKZCutter>& jobs,
                                        const RemainderKeyLookup& key_of = {});

// "Наклейки": the labels in rows of "frxLabelsDataSet".
PreparedReport MakeLabelsReport(const ReportInputs& inputs);

// A label for a cut part, stuck on it as it comes off the saw.
struct PartLabel {
    int order_no = 0;  // 0 with an empty order_name: a part of no order
    QString order_name;
    QString good_name;
    QString detail_no;  // "good-detail", as on the map
    QString detail_name;
    QString size;         // "length x width" as ordered
    bool turned = false;  // the part lies turned on its map
    QString material;
    int map_no = 0;    // the map's number in the maps reports
    int sheet_no = 0;  // its sheet among those cut to the map; 0 when all hold the same
    QString code;      // the part's barcode, "K0012-03-05-2"

    // "Карта 3", or "Карта 3, лист 2" where the sheet matters.
    QString MapText() const;
};

// One label per cut part: every detail of every map, as many times as it is
// cut, in job and map order, each naming the detail the part is cut for.
// Maps are numbered as the maps reports number them, on through the jobs.
// Where the sheets cut to a map hold different details, the labels of its
// parts go sheet by sheet and name their sheet. The pieces of a detail are
// numbered from 1 on through the run, and the part's code names its order by
// the order's key (0 for parts of no order).
std::vector<PartLabel> PartLabels(const QSqlDatabase& main,
                                  const std::vector<Vardel::TKZCutter>& jobs);

// "Наклейки на детали": the part labels in rows of "frxPartLabelsDataSet".
PreparedReport MakePartLabelsReport(const ReportInputs& inputs);

}  // namespace Kerfmate
