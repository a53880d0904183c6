/*
 * Holds one layout together with the datasets, variables and functions it reads, and turns them
 * into pages through LayOutReport. Prepare builds into a local result and swaps it in only when
 * the layout finishes.
 */
#include "report.h"

#include "template_reader.h"

namespace Kerfmate {

Report::Report(ReportDefinition layout, QString source)
    : layout_(std::move(layout)), source_(std::move(source)) {}

bool Report::LoadFromFile(const QString& path) {
    std::optional<ReportDefinition> loaded = ReadTemplateFile(path);
    if (!loaded) {
        return false;
    }
    // The layout and the source name are replaced only after reading succeeds.
    layout_ = std::move(*loaded);
    source_ = path;
    return true;
}

void Report::SetDataset(const QString& name, std::shared_ptr<const ReportDataset> dataset) {
    // The name is compared without case, so "Maps" removes "maps" and the new spelling becomes the
    // key.
    for (auto it = datasets_.begin(); it != datasets_.end(); ++it) {
        if (it->first.compare(name, Qt::CaseInsensitive) == 0) {
            datasets_.erase(it);
            break;
        }
    }
    datasets_[name] = std::move(dataset);
}

void Report::Prepare(bool append) {
    PreparedReport pages;
    if (append) {
        pages = prepared_;
    }
    // If this throws, prepared_ keeps the pages it had.
    LayOutReport(layout_, source_, datasets_, variables_, pages, functions_);
    prepared_ = std::move(pages);
}

}  // namespace Kerfmate
