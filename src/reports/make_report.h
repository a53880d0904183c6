#pragma once

#include <optional>

#include "prepared_report.h"
#include "report_catalog.h"
#include "report_inputs.h"

namespace Kerfmate {

// Prepares a report from the inputs, as the menu, the reports page, the
// buttons and the command-line tool all do. Nothing when there is nothing to
// show: a maps report without a cutting run, details without an order.
// Throws ReportError for a malformed template and StorageError when the
// databases fail.
std::optional<PreparedReport> MakeReport(ReportKind kind, const ReportInputs& inputs);

// The hidden "Отчет по таблицам": the template "reportMap.fr3" of the
// template folder over the table report_map (dataset "report_map"). It has
// no layout of its own: nothing without the template.
std::optional<PreparedReport> MakeTableReport(const ReportInputs& inputs);

}  // namespace Kerfmate
