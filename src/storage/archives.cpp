/*
 * Reads the stored warehouse documents for their archives: a list of the documents of a period
 * and, for printing, one row per document line. Three kinds share the code: incomes from Incomes
 * and IncomeDetails, and issues and write-offs from Outcomes and OutcomeDetails, told apart by
 * `type`. Each query is a fixed SQL text per kind. A period condition and, for the rows, a list of
 * document ids are appended to it. Their values are bound positionally in the order they were
 * appended.
 */
#include "archives.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "date_text.h"
#include "sql_exec.h"

namespace Kerfmate {

namespace {

// The material's full name: group, name and sheet size; the line's own
// material name when the catalog no longer has it.
const char* const kFullName =
    "COALESCE(printf('%s %s %dx%d', mat_group.name, materials.name, materials.width, "
    "materials.height), %1) AS НаименованиеМатериала";

// Each text already ends inside a WHERE clause, so the period condition is appended to it without
// a WHERE of its own.
QString ListSql(ArchiveKind kind) {
    switch (kind) {
        case ArchiveKind::Incomes:
            return QStringLiteral(
                "SELECT Incomes.income_id AS КодДокумента, Incomes.event_date AS ДатаДокумента, "
                "Incomes.number AS НомерДокумента, DocumentKinds.kind_name AS "
                "НаименованиеДокумента FROM Incomes LEFT JOIN DocumentKinds ON "
                "DocumentKinds.kind_id = Incomes.document_kind WHERE 1 = 1");
        case ArchiveKind::IssueWaybills:
            return QStringLiteral(
                "SELECT outcome_id AS КодДокумента, event_date AS ДатаДокумента, number AS "
                "НомерДокумента, 'Накладная на отпуск' AS НаименованиеДокумента FROM Outcomes "
                "WHERE type = 1");
        case ArchiveKind::WriteOffs:
            return QStringLiteral(
                "SELECT outcome_id AS КодДокумента, event_date AS ДатаДокумента, number AS "
                "НомерДокумента, 'Акт о списании' AS НаименованиеДокумента FROM Outcomes "
                "WHERE type = 2");
    }
    // Reached only for a value outside the three kinds.
    return {};
}

// In all three texts the columns are full name, document id, date, so the date is column 2, which
// ReadArchiveRows relies on. QString::arg replaces only %1, %2 and so on, so the printf patterns
// %s and %d in the name pass through into SQL.
QString ReportSql(ArchiveKind kind) {
    if (kind == ArchiveKind::Incomes) {
        return QStringLiteral(
                   "SELECT %1, Incomes.income_id AS КодПрихода, Incomes.event_date AS "
                   "ДатаПрихода, Incomes.number AS НомерДокумента, DocumentKinds.kind_name AS "
                   "ТипДокумента, Suppliers.sup_name AS НаименованиеПоставщика, "
                   "IncomeDetails.incdet_quantity AS КоличествоМатериала, "
                   "IncomeDetails.incdet_price AS ЦенаМатериала, MeasurementUnits.unit_name AS "
                   "ЕдиницаИзмерения "
                   "FROM Incomes JOIN IncomeDetails ON IncomeDetails.income_id = "
                   "Incomes.income_id "
                   "LEFT JOIN Suppliers ON Suppliers.sup_id = Incomes.supplier_id "
                   "LEFT JOIN DocumentKinds ON DocumentKinds.kind_id = Incomes.document_kind "
                   "LEFT JOIN MeasurementUnits ON MeasurementUnits.unit_id = "
                   "IncomeDetails.incdet_unit "
                   "LEFT JOIN materials ON materials.name = IncomeDetails.incdet_material "
                   "LEFT JOIN mat_group ON mat_group.id = materials.\"group\" WHERE 1 = 1")
            .arg(QString::fromUtf8(kFullName).arg(QStringLiteral("IncomeDetails.incdet_material")));
    }
    const QString full_name =
        QString::fromUtf8(kFullName).arg(QStringLiteral("OutcomeDetails.outdet_material"));
    const QString from = QStringLiteral(
        "FROM Outcomes JOIN OutcomeDetails ON OutcomeDetails.outcome_id = Outcomes.outcome_id "
        "LEFT JOIN MeasurementUnits ON MeasurementUnits.unit_id = OutcomeDetails.outdet_unit "
        "LEFT JOIN materials ON materials.name = OutcomeDetails.outdet_material "
        "LEFT JOIN mat_group ON mat_group.id = materials.\"group\" ");
    // Issues and write-offs share the joins in `from`, which ends with a space so that the
    // following clause can come straight after it.
    if (kind == ArchiveKind::IssueWaybills) {
        return QStringLiteral(
                   "SELECT %1, Outcomes.outcome_id AS КодРасхода, Outcomes.event_date AS "
                   "ДатаРасхода, Outcomes.number AS НомерДокумента, 'Накладная на отпуск' AS "
                   "ТипДокумента, Destinations.dest_name AS НаименованиеНазначения, "
                   "OutcomeDetails.outdet_quantity AS КоличествоМатериала, "
                   "OutcomeDetails.outdet_price AS ЦенаМатериала, MeasurementUnits.unit_name AS "
                   "ЕдиницаИзмерения %2"
                   "LEFT JOIN Destinations ON Destinations.dest_id = Outcomes.destination_id "
                   "WHERE Outcomes.type = 1")
            .arg(full_name, from);
    }
    return QStringLiteral(
               "SELECT %1, Outcomes.outcome_id AS КодРасхода, Outcomes.event_date AS "
               "ДатаРасхода, Outcomes.number AS НомерДокумента, Outcomes.actor AS Списун, "
               "Outcomes.helper AS Сосписун, Outcomes.reason AS ПричинаСписания, 'Акт на "
               "списание' AS ТипДокумента, OutcomeDetails.outdet_quantity AS "
               "КоличествоМатериала, MeasurementUnits.unit_name AS ЕдиницаИзмерения %2"
               "WHERE Outcomes.type = 2")
        .arg(full_name, from);
}

// Qualified, as IncomeDetails and OutcomeDetails also carry income_id and outcome_id and a bare
// name would be ambiguous.
QString KeyColumn(ArchiveKind kind) {
    return kind == ArchiveKind::Incomes ? QStringLiteral("Incomes.income_id")
                                        : QStringLiteral("Outcomes.outcome_id");
}

QString DateColumn(ArchiveKind kind) {
    return kind == ArchiveKind::Incomes ? QStringLiteral("Incomes.event_date")
                                        : QStringLiteral("Outcomes.event_date");
}

// The period's condition, its values appended to `values`. Both days of the
// period belong to it, as the operator reads "C" and "По" (with the days
// themselves left out, a period of one day could never list anything).
// Stored dates may carry a time of day: only the day counts.
QString PeriodFilter(ArchiveKind kind, const ArchivePeriod& period, QVariantList& values) {
    // The whole archive adds no condition and no values.
    if (period.whole) {
        return {};
    }
    return DayPeriodCondition(DateColumn(kind), period.from, period.to, values);
}

// Values are bound by position, so `values` must hold them in the order their marks appear in
// `sql`.
QSqlQuery Run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query = Prepare(db, sql);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    RunSql(query);
    return query;
}

// Keeps the first ten characters as yyyy-MM-dd, dropping any time of day; a value that does not
// parse gives an invalid date.
QDate DateOf(const QVariant& value) {
    const QString text = value.toString();
    return QDate::fromString(text.left(10), Qt::ISODate);
}

}  // namespace

std::vector<SDocument> ListArchiveDocuments(const QSqlDatabase& db, ArchiveKind kind,
                                            const ArchivePeriod& period) {
    QVariantList values;
    // date() orders by the day alone, whatever time is stored, and the id breaks ties among
    // documents of one day.
    const QString sql = ListSql(kind) + PeriodFilter(kind, period, values) +
                        QStringLiteral(" ORDER BY date(ДатаДокумента), КодДокумента");
    QSqlQuery query = Run(db, sql, values);
    std::vector<SDocument> documents;
    while (query.next()) {
        SDocument d;
        d.code = query.value(0).toInt();
        d.date = DateOf(query.value(1));
        d.number_text = query.value(2).toString();
        // A number like " 12 " gives 12; text that is not a whole number gives 0, while
        // number_text keeps it as stored.
        d.number = d.number_text.trimmed().toInt();
        d.name = query.value(3).toString();
        documents.push_back(std::move(d));
    }
    return documents;
}

ArchiveRows ReadArchiveRows(const QSqlDatabase& db, ArchiveKind kind, const ArchivePeriod& period,
                            const std::vector<int32_t>& codes) {
    QVariantList values;
    QString sql = ReportSql(kind) + PeriodFilter(kind, period, values);
    // Codes {5, 9} append " AND <id column> IN (?, ?)", and their values follow the period's
    // values, in the same order as the marks.
    if (!codes.empty()) {
        QStringList marks;
        for (int32_t code : codes) {
            marks << QStringLiteral("?");
            values << code;
        }
        sql += QStringLiteral(" AND %1 IN (%2)").arg(KeyColumn(kind), marks.join(", "));
    }
    // The lines of a document together, the documents by date.
    const QString line_order = kind == ArchiveKind::Incomes
                                   ? QStringLiteral("IncomeDetails.rowid")
                                   : QStringLiteral("OutcomeDetails.rowid");
    // The id keeps the lines of one document together even when documents share a day, and rowid
    // keeps the lines in their stored order.
    sql += QStringLiteral(" ORDER BY date(%1), %2, %3")
               .arg(DateColumn(kind), KeyColumn(kind), line_order);
    QSqlQuery query = Run(db, sql, values);
    ArchiveRows result;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        result.fields << record.fieldName(i);
    }
    // The document date in every kind, as laid out in ReportSql; it is passed on as a QDate
    // without its time of day.
    const int date_field = 2;  // ДатаПрихода / ДатаРасхода
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i) {
            row << (i == date_field ? QVariant(DateOf(query.value(i))) : query.value(i));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace Kerfmate
