/*
 * Builds the stock-state report: for each chosen material a block of text rows with its deficit,
 * the orders holding its whole sheets and remainders, its free sheets and, on request, its free
 * remainders. StockStateTable lays the blocks out as a sparse grid that grows on demand, each
 * material starting below the lowest row its previous block used. MakeStockStateReport reads the
 * materials and reservations, builds the grid, and turns each row into values in the order of
 * StockStateFields with the date appended. It then hands them to the built-in layout as the
 * dataset "State".
 */
#include "stock_state_report.h"

#include <algorithm>
#include <memory>

#include "fixed_two_text.h"
#include "material_data.h"
#include "report.h"
#include "report_catalog.h"
#include "reservations_report.h"
#include "russian_texts.h"
#include "stock_quantity.h"

namespace Kerfmate {

namespace {

// Cell positions in a table row; the first thirteen follow the order of StockStateFields, and
// kColumnCount is the width each new row is created with.
enum Column {
    kNumber = 0,
    kFullName = 1,
    kUnit = 2,
    kDeficit = 3,
    kReservedOrder = 4,
    kReservedCount = 5,
    kReservedLength = 6,
    kReservedWidth = 7,
    kFreeCount = 8,
    kFreeLength = 9,
    kFreeWidth = 10,
    kReservedPieces = 11,
    kFreePieces = 12,
    kColumnCount = 15
};

// Returned by StockStateColumn for an unknown field; it lies past every row's width, so such a
// field reads an empty cell.
constexpr int kNoColumn = 1000;

// Only the sizes and the unit are copied, which is what the Vardel conversions of sheets into the
// material's unit are given here.
Vardel::SMaterialData UnitsOf(const StockStateMaterial& m) {
    Vardel::SMaterialData material;
    material.width = m.width;
    material.height = m.height;
    material.measurement_unit = m.unit_id;
    return material;
}

// The first reservation entry for the material; null when no order holds any of it, and then the
// material's block has no order rows.
const ReservedMaterial* ReservationsOf(const std::vector<ReservedMaterial>& reserved,
                                       int32_t material_id) {
    const auto it = std::find_if(reserved.begin(), reserved.end(), [&](const ReservedMaterial& r) {
        return r.material_id == material_id;
    });
    return it == reserved.end() ? nullptr : &*it;
}

ReportDefinition BuiltInStockStateLayout() {
    return CompiledLayout(QStringLiteral(":/layouts/%1.fr3").arg(kStockStateReportName),
                          kStockStateReportName, BuiltInSource(kStockStateReportName));
}

}  // namespace

const QStringList& StockStateFields() {
    static const QStringList fields = {
        QStringLiteral("НомерПозиции"),
        QStringLiteral("ПолноеНаименованиеМатериала"),
        QStringLiteral("ЕдиницаИзмерения"),
        QStringLiteral("Дефицит"),
        QStringLiteral("РезервНаименованиеЗаказа"),
        QStringLiteral("РезервКоличествоМатериала"),
        QStringLiteral("РезервДлинаОстатка"),
        QStringLiteral("РезервШиринаОстатка"),
        QStringLiteral("СвободноКоличествоМатериала"),
        QStringLiteral("СвободноДлинаОстатка"),
        QStringLiteral("СвободноШиринаОстатка"),
        QStringLiteral("РезервКоличествоОстатка"),
        QStringLiteral("СвободноКоличествоОстатка"),
    };
    return fields;
}

int StockStateColumn(const QString& field) {
    const qsizetype index = StockStateFields().indexOf(field);
    return index < 0 ? kNoColumn : static_cast<int>(index);
}

std::vector<QStringList> StockStateTable(const std::vector<StockStateMaterial>& materials,
                                         const std::vector<ReservedMaterial>& reserved,
                                         bool free_pieces) {
    std::vector<QStringList> rows;
    // Any row index may be written before the rows above it exist, so missing rows are appended as
    // blank 15-cell rows up to `r`.
    const auto row_at = [&rows](size_t r) -> QStringList& {
        while (rows.size() <= r) {
            rows.emplace_back(QStringList(kColumnCount, QString()));
        }
        return rows[r];
    };
    size_t r = 0;
    int number = 0;
    for (const StockStateMaterial& m : materials) {
        const Vardel::SMaterialData units = UnitsOf(m);
        QStringList& first = row_at(r);
        first[kNumber] = QString::number(++number);
        first[kFullName] = m.full_name;
        first[kUnit] = m.unit_name;
        // A shortfall only when the stock is under its minimum; at or above it the value is zero
        // or negative and "-" is shown.
        const double deficit = Vardel::ShownStock(units, m.min_store - m.cnt);
        first[kDeficit] = deficit > 0 ? FixedTwoText(deficit) : QStringLiteral("-");

        double reserved_sheets = 0;
        // At least the material's own row, even with no orders and no free remainders.
        size_t end = r + 1;
        // Each order's rows start at `s`. For example, order A with 2 sheet counts and 3
        // remainders fills rows r..r+2, and order B then starts at r+3.
        size_t s = r;
        if (const ReservedMaterial* held = ReservationsOf(reserved, m.material_id)) {
            for (const ReservingOrder& order : held->orders) {
                const QString order_text = ReservingOrderText(order);
                for (size_t i = 0; i < order.sheet_counts.size(); ++i) {
                    QStringList& row = row_at(s + i);
                    row[kReservedOrder] = order_text;
                    row[kReservedCount] =
                        FixedTwoText(Vardel::SheetsToUnits(units, order.sheet_counts[i]));
                    reserved_sheets += order.sheet_counts[i];
                }
                for (size_t i = 0; i < order.pieces.size(); ++i) {
                    QStringList& row = row_at(s + i);
                    row[kReservedOrder] = order_text;
                    row[kReservedLength] = QString::number(order.pieces[i].width);
                    row[kReservedWidth] = QString::number(order.pieces[i].height);
                    row[kReservedPieces] = CountText(order.pieces[i].count);
                }
                s += std::max(order.sheet_counts.size(), order.pieces.size());
            }
        }
        end = std::max(end, s);
        // Free sheets are the stock minus every sheet counted for all orders above, so this is
        // written only after the orders loop.
        row_at(r)[kFreeCount] = FixedTwoText(Vardel::SheetsToUnits(units, m.cnt - reserved_sheets));
        if (free_pieces) {
            // Free remainders start again on the material's first row, beside the order rows.
            for (size_t i = 0; i < m.free_pieces.size(); ++i) {
                QStringList& row = row_at(r + i);
                row[kFreeLength] = QString::number(m.free_pieces[i].width);
                row[kFreeWidth] = QString::number(m.free_pieces[i].height);
                row[kFreePieces] = CountText(m.free_pieces[i].count);
            }
            // For example, orders ending at r+4 and 5 free remainders give end = r+5, so the next
            // material starts there.
            end = std::max(end, r + m.free_pieces.size());
        }
        r = end;
    }
    return rows;
}

PreparedReport MakeStockStateReport(const QSqlDatabase& db, const QStringList& materials,
                                    bool free_pieces, const QDate& today) {
    const std::vector<QStringList> rows =
        StockStateTable(ReadStockState(db, materials), ReadReservedMaterials(db), free_pieces);
    // The built-in layout only; no template folder is consulted for this report.
    Report report(BuiltInStockStateLayout(), BuiltInSource(kStockStateReportName));
    const QString date = ShortDateText(today);
    // Every row in the order of the fields: each field reads its column of
    // the table (nothing past the table's columns), the date last.
    QStringList fields = StockStateFields();
    std::vector<QVariantList> values;
    for (const QStringList& row : rows) {
        QVariantList line;
        for (const QString& field : fields) {
            const int column = StockStateColumn(field);
            // StockStateColumn gives 1000 for an unknown name, which is never below a row's size
            // and so yields an empty value.
            line << (column < row.size() ? row[column] : QString());
        }
        line << date;
        values.push_back(std::move(line));
    }
    // Added after the rows are built, matching the date each row carries as its last value.
    fields << QStringLiteral("ТекущаяДата");
    report.SetDataset(kStockStateDataset,
                      std::make_shared<TableDataset>(std::move(fields), std::move(values)));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
