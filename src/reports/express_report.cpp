/*
 * Builds the express report. ExpressLines turns the orders and cutting jobs into plain text lines,
 * and MakeExpressReport feeds those lines to the Express template both as a one-column dataset and
 * as the text_line variable. Each job's summary is extended with its cut statistics, and the
 * statistics of all jobs are summed into run totals printed at the end.
 */
#include "express_report.h"

#include <cmath>

#include "cut_statistics.h"
#include "orders_header.h"
#include "report_catalog.h"

namespace Kerfmate {

QStringList ExpressLines(const std::vector<Vardel::DSOrder>& orders,
                         const std::vector<Vardel::TKZCutter>& jobs) {
    const QString date_format = QStringLiteral("dd.MM.yyyy");
    QStringList lines;
    for (const Vardel::DSOrder& order : orders) {
        lines << QStringLiteral("Заказ № %1: %2")
                     .arg(order.order_no)
                     .arg(QString::fromStdString(order.name));
        lines << QStringLiteral("Дата принятия: %1")
                     .arg(OrderDate(order.creation_date).toString(date_format));
        // A zero whole part means the order has no due date, and the line is left out.
        if (std::trunc(order.completion_date) != 0) {
            lines << QStringLiteral("Дата сдачи: %1")
                         .arg(OrderDate(order.completion_date).toString(date_format));
        }
        lines << QString(67, QLatin1Char('-'));
    }
    const auto add = [&lines](const std::vector<std::string>& more) {
        for (const std::string& line : more) {
            lines << QString::fromStdString(line);
        }
    };
    Vardel::CutStatistics run;
    for (const Vardel::TKZCutter& job : jobs) {
        std::vector<std::string> summary;
        job.SummaryLines(summary);
        // Jobs with no summary lines add nothing, not even to the run totals.
        if (summary.empty()) {
            continue;
        }
        // The job's use and cuts close its totals, above their rule.
        const Vardel::CutStatistics statistics = Vardel::JobCutStatistics(job);
        run += statistics;
        // The last summary line is taken as the job's closing rule, and the statistics lines go
        // between the rest of the summary and it.
        const std::string rule = summary.back();
        summary.pop_back();
        for (std::string& line : Vardel::CutStatisticsLines(statistics)) {
            summary.push_back(std::move(line));
        }
        summary.push_back(rule);
        add(summary);
    }
    // Run totals follow a blank line, and only when the counted jobs had at least one map.
    if (run.maps > 0) {
        lines << QString();
        add(Vardel::RunStatisticsLines(run));
    }
    return lines;
}

PreparedReport MakeExpressReport(const ReportInputs& inputs) {
    // Absent jobs are read as an empty list, so only order lines appear.
    static const std::vector<Vardel::TKZCutter> kNoJobs;
    const QStringList lines = ExpressLines(inputs.orders, inputs.jobs ? *inputs.jobs : kNoJobs);
    Report report = LoadReport(ReportKind::Express, inputs.template_folder);
    // The dataset and variable callbacks capture the local lines and orders by reference, so
    // Prepare has to run inside this function and the callbacks must not be reached after it
    // returns.
    report.SetDataset(Datasets::kExpress,
                      std::make_shared<UserDataset>(
                          QStringList{QStringLiteral("text_line")}, static_cast<int>(lines.size()),
                          [&lines](int row, const QString&) { return QVariant(lines[row]); }));
    const std::vector<Vardel::DSOrder>& orders = inputs.orders;
    report.SetVariables(
        [&](const QString& name, const ReportCursor& cursor) -> std::optional<QVariant> {
            if (name == QLatin1String("text_line")) {
                const int row = cursor.CurrentRow(Datasets::kExpress);
                // Outside the dataset's rows, text_line is a null QVariant; other names go to the
                // order variables.
                return row >= 0 && row < lines.size() ? QVariant(lines[row]) : QVariant();
            }
            return OrdersVariable(orders, name);
        });
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
