#pragma once

#include <QString>
#include <memory>

#include "band_layout.h"
#include "prepared_report.h"
#include "report_dataset.h"
#include "report_definition.h"

namespace Kerfmate {

// A report object: a layout (built in, or loaded from a template file), the
// datasets and variables the layout reads, and the pages prepared from them.
class Report {
public:
    // The layout the report starts with; `source` names it in messages.
    explicit Report(ReportDefinition layout, QString source = QStringLiteral("встроенный макет"));

    // Loads a template file in place of the layout held. Returns false and
    // keeps the layout when the file is missing or cannot be read; throws
    // ReportError naming the file and the line when it is malformed.
    bool LoadFromFile(const QString& path);

    // Datasets by their name in the templates; a later one of the same name
    // replaces the earlier.
    void SetDataset(const QString& name, std::shared_ptr<const ReportDataset> dataset);
    void SetVariables(ReportVariables variables) { variables_ = std::move(variables); }
    void SetFunctions(ReportFunctions functions) { functions_ = std::move(functions); }

    // Lays the report out; with `append` its pages follow those prepared
    // before, otherwise they replace them. Throws ReportError (see
    // LayOutReport); the pages prepared before stay then.
    void Prepare(bool append = false);

    const PreparedReport& Prepared() const { return prepared_; }
    PreparedReport TakePrepared() { return std::move(prepared_); }
    const ReportDefinition& Layout() const { return layout_; }
    // Replaces the layout held, e.g. by one made from it for another paper.
    void SetLayout(ReportDefinition layout) { layout_ = std::move(layout); }

private:
    ReportDefinition layout_;
    QString source_;
    ReportDatasets datasets_;
    ReportVariables variables_;
    ReportFunctions functions_;
    PreparedReport prepared_;
};

}  // namespace Kerfmate
