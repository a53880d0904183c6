/*
 * Builds and runs the read-only queries of the warehouse reports. ReadStockOperations assembles
 * one statement from up to three SELECT parts (incomes, issues, write-offs) joined by UNION ALL,
 * each followed by the same name and period filters. BoundSql keeps the growing text and its bound
 * values in step. The union is sorted by the grouping and mapped column by column into
 * StockOperation. ReadStockState reads the chosen materials, then runs a second query per material
 * for the rows of planes that still have a free count.
 */
#include "stock_reports.h"

#include <QSqlQuery>

#include "date_text.h"
#include "sql_exec.h"

namespace Kerfmate {

namespace {

// Every value is converted to text, and a NULL becomes an empty string.
QStringList FirstColumn(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query = RunSql(db, sql);
    QStringList values;
    while (query.next()) {
        values << query.value(0).toString();
    }
    return values;
}

// A statement text with the values its placeholders take, in order.
struct BoundSql {
    // Placeholders are positional, so values must be added in the same order as their ? marks
    // appear in text.
    QString text;
    QVariantList values;

    // Appending the text and its values in one call is what keeps them aligned.
    void Add(const QString& part, const QVariantList& part_values = {}) {
        text += part;
        values += part_values;
    }
};

// " AND column IN (?, ?, ...)" for the checked names.
void AddNameFilter(BoundSql& sql, const QString& column, const QStringList& names) {
    // One ? per name keeps the names out of the text. An empty list would give IN (), which is why
    // both readers return early when no name is given.
    QStringList marks;
    QVariantList values;
    for (const QString& name : names) {
        marks << QStringLiteral("?");
        values << name;
    }
    sql.Add(QStringLiteral(" AND %1 IN (%2)").arg(column, marks.join(QStringLiteral(", "))),
            values);
}

// The period: both days count, whatever time of day a document carries.
void AddPeriodFilter(BoundSql& sql, const QString& column, const StockOperationsFilter& filter) {
    // The whole period adds no condition, so every date passes.
    if (filter.whole_period) {
        return;
    }
    QVariantList values;
    // The condition text and its values both come from DayPeriodCondition and are appended
    // together.
    const QString condition = DayPeriodCondition(column, filter.from, filter.to, values);
    sql.Add(condition, values);
}

bool BySupplier(const StockOperationsFilter& filter) {
    return filter.grouping == StockOperationsFilter::Grouping::Supplier;
}

// The ? in the select list binds kIncomeOperation before any filter value, matching its place in
// the text, and WHERE 1 lets every filter begin with AND. Inner joins leave out a line whose unit,
// document kind or supplier row is missing.
void AddIncomes(BoundSql& sql, const StockOperationsFilter& filter) {
    sql.Add(QStringLiteral(
                "SELECT '-' AS order_id, Incomes.event_date AS event_date, "
                "Incomes.number AS number, DocumentKinds.kind_name AS kind, "
                "Suppliers.sup_name AS partner, IncomeDetails.incdet_material AS material, "
                "IncomeDetails.incdet_quantity AS quantity, IncomeDetails.incdet_price AS price, "
                "? AS operation, MeasurementUnits.unit_name AS unit "
                "FROM Incomes "
                "JOIN IncomeDetails ON IncomeDetails.income_id = Incomes.income_id "
                "JOIN MeasurementUnits ON MeasurementUnits.unit_id = IncomeDetails.incdet_unit "
                "JOIN DocumentKinds ON DocumentKinds.kind_id = Incomes.document_kind "
                "JOIN Suppliers ON Suppliers.sup_id = Incomes.supplier_id WHERE 1"),
            {kIncomeOperation});
    // The checked names are matched against supplier names or material names, depending on the
    // grouping.
    AddNameFilter(sql,
                  BySupplier(filter) ? QStringLiteral("Suppliers.sup_name")
                                     : QStringLiteral("IncomeDetails.incdet_material"),
                  filter.names);
    AddPeriodFilter(sql, QStringLiteral("Incomes.event_date"), filter);
}

// The lines of the issue documents of one kind, with the unit that `unit_join`
// joins as MeasurementUnits. Destinations are joined loosely: an issue made
// when an order goes to production has none of the list.
void AddOutcomeLines(BoundSql& sql, const StockOperationsFilter& filter, const QString& unit_join,
                     const QString& operation, const QString& kind) {
    // Two values, bound in text order: the operation text for the select list, then the kind name
    // compared with OutcomeType.t_text.
    sql.Add(QStringLiteral(
                "SELECT Outcomes.order_id AS order_id, Outcomes.event_date AS event_date, "
                "Outcomes.number AS number, OutcomeType.t_text AS kind, "
                "Destinations.dest_name AS partner, OutcomeDetails.outdet_material AS material, "
                "OutcomeDetails.outdet_quantity AS quantity, OutcomeDetails.outdet_price AS price, "
                "? AS operation, MeasurementUnits.unit_name AS unit "
                "FROM Outcomes "
                "JOIN OutcomeDetails ON OutcomeDetails.outcome_id = Outcomes.outcome_id "
                "JOIN OutcomeType ON OutcomeType.t_id = Outcomes.type ") +
                unit_join +
                QStringLiteral(
                    " LEFT JOIN Destinations ON Destinations.dest_id = Outcomes.destination_id "
                    "WHERE OutcomeType.t_text = ?"),
            {operation, kind});
    // Outcome lines are filtered on the material column whatever the grouping.
    AddNameFilter(sql, QStringLiteral("OutcomeDetails.outdet_material"), filter.names);
    AddPeriodFilter(sql, QStringLiteral("Outcomes.event_date"), filter);
}

// An issue's unit is the line's own.
void AddIssues(BoundSql& sql, const StockOperationsFilter& filter) {
    // LEFT JOIN keeps a line without a unit row; its unit then reads as empty.
    AddOutcomeLines(sql, filter,
                    QStringLiteral("LEFT JOIN MeasurementUnits "
                                   "ON MeasurementUnits.unit_id = OutcomeDetails.outdet_unit"),
                    kIssueOperation, QStringLiteral("Отпуск по накладной"));
}

// A write-off has no destination and no price; its unit is the material's.
void AddWriteOffs(BoundSql& sql, const StockOperationsFilter& filter) {
    // Inner joins leave out a written-off line whose material is not in materials, or whose
    // material has no unit row.
    AddOutcomeLines(
        sql, filter,
        QStringLiteral("JOIN materials ON materials.name = OutcomeDetails.outdet_material "
                       "JOIN MeasurementUnits ON MeasurementUnits.unit_id = "
                       "materials.measurement_unit"),
        kWriteOffOperation, QStringLiteral("Списание по акту"));
}

// Takes the first ten characters, the yyyy-MM-dd part, so any time stored after the date is
// ignored. Text that is not an ISO date gives an invalid QDate.
QDate DateOf(const QVariant& value) {
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

}  // namespace

QStringList AllMaterialNames(const QSqlDatabase& db) {
    return FirstColumn(db, QStringLiteral("SELECT name FROM materials ORDER BY material_id"));
}

QStringList AllSupplierNames(const QSqlDatabase& db) {
    return FirstColumn(db, QStringLiteral("SELECT sup_name FROM Suppliers ORDER BY rowid"));
}

std::vector<StockOperation> ReadStockOperations(const QSqlDatabase& db,
                                                const StockOperationsFilter& filter) {
    // No checked name means no rows, and no query is run.
    if (filter.names.isEmpty()) {
        return {};
    }
    // UNION ALL: two equal lines of one document are two operations.
    BoundSql sql;
    // Adds a part only when its kind is chosen, and puts UNION ALL only between parts, so the text
    // never starts with it.
    const auto part = [&](bool wanted, void (*add)(BoundSql&, const StockOperationsFilter&)) {
        if (!wanted) {
            return;
        }
        if (!sql.text.isEmpty()) {
            sql.Add(QStringLiteral(" UNION ALL "));
        }
        add(sql, filter);
    };
    // Parts, and so their bound values, are added in this fixed order: incomes, issues,
    // write-offs.
    part(filter.incomes, AddIncomes);
    part(filter.issues, AddIssues);
    part(filter.write_offs, AddWriteOffs);
    // An empty text means no kind was chosen.
    if (sql.text.isEmpty()) {
        return {};
    }
    // Every part names its columns alike, for the ordering.
    sql.text = QStringLiteral("SELECT * FROM (") + sql.text + QStringLiteral(")");
    // date(event_date) sorts by day whatever the time, and then number sorts as text. By material,
    // operations sort by their text.
    sql.Add(BySupplier(filter)
                ? QStringLiteral(" ORDER BY partner, date(event_date), number, material")
                : QStringLiteral(" ORDER BY material, operation, date(event_date), number"));
    // Prepared and bound by hand because the values are a list built at run time, which RunSql's
    // initializer_list cannot take.
    QSqlQuery query = Prepare(db, sql.text);
    for (const QVariant& value : sql.values) {
        query.addBindValue(value);
    }
    RunSql(query);
    std::vector<StockOperation> rows;
    // Columns are read by position, matching the alias order that every part shares.
    while (query.next()) {
        StockOperation row;
        row.order = query.value(0).toString();
        row.date = DateOf(query.value(1));
        row.number = query.value(2).toString();
        row.document_kind = query.value(3).toString();
        row.partner = query.value(4).toString();
        row.material = query.value(5).toString();
        row.quantity = query.value(6).toDouble();
        // A NULL price, as a write-off line may have, converts to 0.
        row.price = query.value(7).toDouble();
        row.operation = query.value(8).toString();
        row.unit = query.value(9).toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StockStateMaterial> ReadStockState(const QSqlDatabase& db, const QStringList& names) {
    std::vector<StockStateMaterial> materials;
    if (names.isEmpty()) {
        return materials;
    }
    BoundSql sql;
    // printf builds the full name, so a material without a group starts with a space: name A, 2800
    // by 2070, with no group gives " A 2800x2070".
    sql.Add(QStringLiteral(
        "SELECT materials.material_id, materials.name, "
        "printf('%s %s %dx%d', COALESCE(mat_group.name, ''), materials.name, materials.width, "
        "materials.height), COALESCE(MeasurementUnits.unit_name, ''), "
        "materials.measurement_unit, materials.width, materials.height, materials.cnt, "
        "materials.min_store FROM materials "
        "LEFT JOIN mat_group ON mat_group.id = materials.\"group\" "
        "LEFT JOIN MeasurementUnits ON MeasurementUnits.unit_id = materials.measurement_unit "
        "WHERE 1"));
    AddNameFilter(sql, QStringLiteral("materials.name"), names);
    sql.Add(QStringLiteral(" ORDER BY materials.material_id"));
    QSqlQuery query = Prepare(db, sql.text);
    for (const QVariant& value : sql.values) {
        query.addBindValue(value);
    }
    RunSql(query);
    while (query.next()) {
        StockStateMaterial m;
        m.material_id = query.value(0).toInt();
        m.name = query.value(1).toString();
        m.full_name = query.value(2).toString();
        m.unit_name = query.value(3).toString();
        m.unit_id = query.value(4).toInt();
        m.width = query.value(5).toInt();
        m.height = query.value(6).toInt();
        m.cnt = query.value(7).toDouble();
        m.min_store = query.value(8).toInt();
        // One extra query per material. A planes row is listed only when its count exceeds the sum
        // of all its requests, whichever order made them, and its count is the difference. cnt 3
        // with requests 1 and 1 gives 1; cnt 2 with 2 reserved is left out. NULL counts are taken
        // as 0.
        QSqlQuery pieces =
            RunSql(db,
                   "SELECT planes.width, planes.height, COALESCE(planes.cnt, 0) - "
                   "(SELECT COALESCE(SUM(planes_requests.cnt), 0) FROM planes_requests "
                   "WHERE planes_requests.plane_id = planes.plane_key) FROM planes "
                   "WHERE planes.material = ? AND COALESCE(planes.cnt, 0) > "
                   "(SELECT COALESCE(SUM(planes_requests.cnt), 0) FROM planes_requests "
                   "WHERE planes_requests.plane_id = planes.plane_key) "
                   "ORDER BY planes.plane_key",
                   {m.name});
        while (pieces.next()) {
            m.free_pieces.push_back(
                {pieces.value(0).toInt(), pieces.value(1).toInt(), pieces.value(2).toDouble()});
        }
        materials.push_back(std::move(m));
    }
    return materials;
}

}  // namespace Kerfmate
