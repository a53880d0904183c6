#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "cutter.h"
#include "order_entries.h"
#include "prepared_report.h"
#include "report_inputs.h"

namespace Kerfmate {

// The lines of "Выходная информация": for each order its number and name,
// its acceptance date, its due date when it has one and a rule; then the
// summary lines of every job.
QStringList ExpressLines(const std::vector<Vardel::DSOrder>& orders,
                         const std::vector<Vardel::TKZCutter>& jobs);

// The express report: one row of "frxExpressReportDataSet" per line.
PreparedReport MakeExpressReport(const ReportInputs& inputs);

}  // namespace Kerfmate
