#pragma once

#include <optional>

#include "prepared_report.h"
#include "report_inputs.h"

namespace Kerfmate {

// "Детали в заказе": the details of every order of the cutting list, one
// order after another in one set of pages, each order from the dataset
// "DetailsPerOrder" of its own details. Nothing when there is no order.
std::optional<PreparedReport> MakeDetailsReport(const ReportInputs& inputs);

}  // namespace Kerfmate
