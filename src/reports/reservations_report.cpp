/*
 * Lays out the reservations report. ReservationsTable turns the reserved materials from
 * ReadReservedMaterials into a grid of text rows: one block per material, with a sub-block for
 * each reserving order that shows its sheet counts and leftover pieces side by side.
 * MakeReservationsReport turns that grid into a TableDataset, appending today's date to every row.
 * It sets that dataset on a Report started from the compiled layout and loaded from the template
 * folder's file.
 */
#include "reservations_report.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "fixed_two_text.h"
#include "report.h"
#include "report_catalog.h"
#include "russian_texts.h"

namespace Kerfmate {

namespace {

// Positions in each row; the order matches ReservationsColumns, and kColumnCount is the width of
// every row.
enum Column {
    kNumber,
    kFullName,
    kOrder,
    kSheetCount,
    kSheetArea,
    kPieceLength,
    kPieceWidth,
    kPieceArea,
    kPieceCount,
    kColumnCount
};

// Returned for names that are not columns; it lies beyond every real column index.
constexpr int kNoColumn = 1000;

// The area of `count` pieces of width x height millimetres in square
// metres, two decimals.
QString AreaText(int32_t width, int32_t height, double count) {
    // Multiplied as doubles, so large sizes cannot overflow int32. Example: 2800 × 2070 with count
    // 2 gives 11.592, shown with two decimals.
    return FixedTwoText(static_cast<double>(width) * static_cast<double>(height) * count * 1e-6);
}

ReportDefinition BuiltInReservationsLayout() {
    const QString name = QStringLiteral("Отчет по резервам");
    return CompiledLayout(QStringLiteral(":/templates/") + kReservationsTemplate, name,
                          BuiltInSource(name));
}

}  // namespace

const QStringList& ReservationsColumns() {
    static const QStringList columns = {
        QStringLiteral("НомерПозиции"),
        QStringLiteral("ПолноеНаименованиеМатериала"),
        QStringLiteral("РезервНаименованиеЗаказа"),
        QStringLiteral("РезервКоличествоМатериала"),
        QStringLiteral("РезервПлощадьМатериала"),
        QStringLiteral("РезервДлинаОстатка"),
        QStringLiteral("РезервШиринаОстатка"),
        QStringLiteral("РезервПлощадьОстатка"),
        QStringLiteral("РезервКоличествоОстатка"),
    };
    return columns;
}

int ReservationsColumn(const QString& name) {
    // indexOf gives -1 for an unknown name, which maps to kNoColumn.
    const qsizetype column = ReservationsColumns().indexOf(name);
    return column < 0 ? kNoColumn : static_cast<int>(column);
}

QString CountText(double count) {
    // Whole counts, within 1e-9, are printed without decimals: 3.0 gives "3", while 2.5 goes
    // through FixedTwoText.
    const double whole = std::round(count);
    if (std::abs(count - whole) < 1e-9) {
        return QString::number(static_cast<long long>(whole));
    }
    return FixedTwoText(count);
}

QString ReservingOrderText(const ReservingOrder& order) {
    // Example: order 12 named "Кухня" gives "№ 12 от <short date> ( Кухня )".
    return QStringLiteral("№ %1 от %2 ( %3 )")
        .arg(QString::number(order.order_no), ShortDateText(order.creation_date),
             QString::fromStdString(order.name));
}

std::vector<QStringList> ReservationsTable(const std::vector<ReservedMaterial>& materials) {
    std::vector<QStringList> rows;
    // Grows the grid on demand with rows of kColumnCount empty strings, so any row index written
    // to already exists.
    const auto row_at = [&rows](size_t r) -> QStringList& {
        while (rows.size() <= r) {
            rows.emplace_back(QStringList(kColumnCount, QString()));
        }
        return rows[r];
    };
    size_t r = 0;
    int number = 0;
    for (const ReservedMaterial& material : materials) {
        ++number;
        // The number and the name go only on the first row of the material's block.
        row_at(r)[kNumber] = QString::number(number);
        row_at(r)[kFullName] = QString::fromStdString(material.full_name);
        size_t s = r;
        for (const ReservingOrder& order : material.orders) {
            const QString order_text = ReservingOrderText(order);
            // The i-th sheet count and the i-th piece share row s + i, so the two lists of an
            // order sit side by side.
            for (size_t i = 0; i < order.sheet_counts.size(); ++i) {
                QStringList& row = row_at(s + i);
                row[kOrder] = order_text;
                row[kSheetCount] = CountText(order.sheet_counts[i]);
                row[kSheetArea] = AreaText(material.width, material.height, order.sheet_counts[i]);
            }
            for (size_t i = 0; i < order.pieces.size(); ++i) {
                QStringList& row = row_at(s + i);
                row[kOrder] = order_text;
                row[kPieceLength] = QString::number(order.pieces[i].width);
                row[kPieceWidth] = QString::number(order.pieces[i].height);
                row[kPieceCount] = CountText(order.pieces[i].count);
                row[kPieceArea] =
                    AreaText(order.pieces[i].width, order.pieces[i].height, order.pieces[i].count);
            }
            // An order takes as many rows as its longer list: 2 sheet counts and 3 pieces take 3
            // rows. An order with both lists empty writes nothing and takes no rows.
            s += std::max(order.sheet_counts.size(), order.pieces.size());
        }
        // A material takes at least one row, even with no orders. Orders of heights 3 and 1 make
        // its block 4 rows, and the next material starts below it.
        r = std::max(r + 1, s);
    }
    return rows;
}

PreparedReport MakeReservationsReport(const QSqlDatabase& db, const QString& template_folder,
                                      const QDate& today) {
    const std::vector<QStringList> rows = ReservationsTable(ReadReservedMaterials(db));
    Report report(BuiltInReservationsLayout(), BuiltInSource(QStringLiteral("Отчет по резервам")));
    report.LoadFromFile(QDir(template_folder).filePath(kReservationsTemplate));
    const QString date = ShortDateText(today);
    // Every row is the table's row in column order and the date after it.
    QStringList fields = ReservationsColumns();
    // The date's field goes last, matching the value appended to each row below.
    fields << QStringLiteral("ТекущаяДата");
    std::vector<QVariantList> values;
    for (const QStringList& row : rows) {
        // Each cell's QString becomes a QVariant, in column order.
        QVariantList line(row.begin(), row.end());
        line << date;
        values.push_back(std::move(line));
    }
    report.SetDataset(kReservationsDataset,
                      std::make_shared<TableDataset>(std::move(fields), std::move(values)));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
