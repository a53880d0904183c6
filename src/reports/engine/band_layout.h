#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "prepared_report.h"
#include "report_dataset.h"
#include "report_definition.h"

namespace Kerfmate {

// What a variable callback may ask of the report being laid out.
class ReportCursor {
public:
    virtual ~ReportCursor() = default;
    // The row of the dataset being printed (0 before its band prints).
    virtual int CurrentRow(const QString& dataset) const = 0;
};

// Answers a variable of the templates; nothing for a name it does not know.
using ReportVariables =
    std::function<std::optional<QVariant>(const QString& name, const ReportCursor& cursor)>;

// Answers a function of the templates that the program adds (by its name in
// upper case, with its arguments); nothing for a name it does not know.
using ReportFunctions =
    std::function<std::optional<QVariant>(const QString& name, const QVariantList& args)>;

// Datasets by their name in the templates, matched without regard to case.
using ReportDatasets = std::map<QString, std::shared_ptr<const ReportDataset>>;

// Lays the report out and appends its pages to `out`:
//  - the title on the first page, the page header on every page (on the
//    first only when it says so), the page footer at the foot of every page;
//  - the data bands once per row of their dataset, a detail band's rows
//    under each row of its master, group headers whenever their condition
//    changes (on a new page when the group says so, but for the first),
//    headers before the first row, footers after the last; [Line#] counts
//    the rows of the data band from 1, again in every innermost group;
//  - the data bands flow down a column and on to the next column or page
//    when a band does not fit in what is left; a band never splits, and one
//    taller than a whole page is placed at the top of a page of its own;
//  - the summary after the last band.
// [Page#] counts the pages of `out`, so appended reports number on.
// Throws ReportError naming `source` and the template line when an
// expression names an unknown dataset, field or variable.
void LayOutReport(const ReportDefinition& report, const QString& source,
                  const ReportDatasets& datasets, const ReportVariables& variables,
                  PreparedReport& out, const ReportFunctions& functions = {});

}  // namespace Kerfmate
