/*
 * Gathers the region rows of all cutting jobs as DetailsPerMapRow records. A RowCollector is
 * handed to each job's WriteRegionRows, so rows arrive in job order and, within a job, in the
 * order that job writes them; FillDetailsPerMap then stores them in the main database.
 */
#include "details_per_map.h"

#include "region_row_sink.h"

namespace Kerfmate {

namespace {

// Collects the rows a job writes.
class RowCollector : public Vardel::RegionRowSink {
public:
    explicit RowCollector(std::vector<DetailsPerMapRow>& rows) : rows_(rows) {}

    void AppendRow(const Vardel::RegionRow& row) override {
        rows_.push_back({row.map_id, QString::fromStdString(row.mat_name), row.map_width,
                         row.map_height, row.reg_width, row.reg_height, row.reg_type});
    }

private:
    // This is a reference, so the collector must not outlive the vector it fills;
    // DetailsPerMapRows keeps both local to one call.
    std::vector<DetailsPerMapRow>& rows_;
};

}  // namespace

std::vector<DetailsPerMapRow> DetailsPerMapRows(const std::vector<Vardel::TKZCutter>& jobs) {
    std::vector<DetailsPerMapRow> rows;
    RowCollector collector(rows);
    for (const Vardel::TKZCutter& job : jobs) {
        job.WriteRegionRows(collector);
    }
    return rows;
}

void FillDetailsPerMap(const QSqlDatabase& main, const std::vector<Vardel::TKZCutter>& jobs) {
    ReplaceDetailsPerMap(main, DetailsPerMapRows(jobs));
}

}  // namespace Kerfmate
