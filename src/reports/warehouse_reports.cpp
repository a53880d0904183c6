/*
 * Prints the warehouse documents: one income or issue document, one write-off act, or an archive
 * of stored documents read from the database. Each report starts from the compiled layout of its
 * template name and loads the same-named file from the template folder. It receives one dataset
 * that the template reads, and the functions NUM2STR and ROUNDTO. The documents being printed are
 * exposed through callbacks over a copied document, and the archives through a table read by
 * ReadArchiveRows.
 */
#include "warehouse_reports.h"

#include <QDir>
#include <cmath>
#include <memory>

#include "amount_words.h"
#include "report.h"
#include "report_catalog.h"
#include "russian_texts.h"

namespace Kerfmate {

namespace {

// The compiled layout of the file's name comes first, and LoadFromFile then reads the file of that
// name from `template_folder`.
Report ReportFrom(const QString& file, const QString& template_folder) {
    const QString source = BuiltInSource(file);
    Report report(CompiledLayout(QStringLiteral(":/templates/") + file, QString(), source), source);
    report.LoadFromFile(QDir(template_folder).filePath(file));
    return report;
}

// Answers the two report functions by name and exact argument count; any other name or count gives
// no value, leaving the call unresolved here.
std::optional<QVariant> WarehouseFunction(const QString& name, const QVariantList& args) {
    if (name == QLatin1String("NUM2STR") && args.size() == 1) {
        return QString::fromStdString(Vardel::Num2Str(args[0].toDouble(), true));
    }
    if (name == QLatin1String("ROUNDTO") && args.size() == 2) {
        return RoundTo(args[0].toDouble(), args[1].toDouble());
    }
    return std::nullopt;
}

QString FixedTwo(double value) {
    return QString::number(value, 'f', 2);
}

}  // namespace

// Scale is 10 to the whole part of `digits`: RoundTo(3.14159, -2) uses 0.01, giving 314.159 → 314
// → 3.14. With the default rounding mode nearbyint sends halves to the even neighbour, so
// RoundTo(250, 2) gives 200.
double RoundTo(double value, double digits) {
    const double scale = std::pow(10.0, std::trunc(digits));
    return std::nearbyint(value / scale) * scale;
}

PreparedReport MakeIncomeDocumentReport(const IncomeDocumentPrint& doc,
                                        const QString& template_folder) {
    Report report = ReportFrom(kIncomeDocumentTemplate, template_folder);
    const QStringList fields = {"det_no",     "det_mat_name", "det_quantity", "det_price",
                                "det_summ",   "det_unit_str", "supplier",     "destination",
                                "doc_number", "doc_str",      "event_date"};
    // The lambda copies `doc`, so the dataset stays usable after this function returns.
    report.SetDataset(QStringLiteral("IncomingMaterials"),
                      std::make_shared<UserDataset>(
                          fields, static_cast<int>(doc.lines.size()),
                          [doc](int row, const QString& field) -> QVariant {
                              // Rows outside the document's lines give an empty value rather than
                              // reading past the vector.
                              if (row < 0 || row >= static_cast<int>(doc.lines.size())) {
                                  return {};
                              }
                              const DocumentPrintLine& line = doc.lines[static_cast<size_t>(row)];
                              // Field names match without regard to letter case, so the template
                              // may write "DET_NO" or "det_no".
                              const QString f = field.toLower();
                              if (f == QLatin1String("det_no"))
                                  return row + 1;
                              if (f == QLatin1String("det_mat_name"))
                                  return line.full_name;
                              if (f == QLatin1String("det_quantity"))
                                  return line.quantity;
                              if (f == QLatin1String("det_price"))
                                  return line.price;
                              if (f == QLatin1String("det_summ"))
                                  return line.price * line.quantity;
                              if (f == QLatin1String("det_unit_str"))
                                  return line.unit;
                              // The header fields repeat on every row, so the template can print
                              // them from any line.
                              if (f == QLatin1String("supplier"))
                                  return doc.supplier;
                              if (f == QLatin1String("destination"))
                                  return doc.destination;
                              if (f == QLatin1String("doc_number"))
                                  return doc.number;
                              if (f == QLatin1String("doc_str"))
                                  return doc.kind;
                              if (f == QLatin1String("event_date"))
                                  return ShortDateText(doc.date);
                              return {};
                          }));
    report.SetFunctions(WarehouseFunction);
    report.Prepare();
    return report.TakePrepared();
}

PreparedReport MakeWriteOffActReport(const WriteOffActPrint& act, const QString& template_folder) {
    Report report = ReportFrom(kWriteOffActTemplate, template_folder);
    const QStringList fields = {"НомерПозиции",     "ПолноеИмяМатериала", "КоличествоМатериала",
                                "ЕдиницаИзмерения", "НомерДокумента",     "Дата",
                                "КтоСписал",        "ПриУчастии",         "ПричинаСписания"};
    report.SetDataset(QStringLiteral("Discard"),
                      std::make_shared<UserDataset>(
                          fields, static_cast<int>(act.lines.size()),
                          [act, fields](int row, const QString& field) -> QVariant {
                              if (row < 0 || row >= static_cast<int>(act.lines.size())) {
                                  return {};
                              }
                              const DocumentPrintLine& line = act.lines[static_cast<size_t>(row)];
                              switch (fields.indexOf(field)) {
                                  case 0:
                                      return row + 1;
                                  case 1:
                                      return line.full_name;
                                  case 2:
                                      // Two decimals with a comma, e.g. 2.5 → 2.50 → "2,50".
                                      return FixedTwo(RoundTo(line.quantity, -2)).replace('.', ',');
                                  case 3:
                                      return line.unit;
                                  case 4:
                                      return act.number;
                                  case 5:
                                      return ShortDateText(act.date);
                                  case 6:
                                      return act.actor;
                                  case 7:
                                      return act.helper;
                                  case 8:
                                      return act.reason;
                                  default:
                                      return {};
                              }
                          }));
    report.SetFunctions(WarehouseFunction);
    report.Prepare();
    return report.TakePrepared();
}

PreparedReport MakeArchiveReport(const QSqlDatabase& db, ArchiveKind kind,
                                 const ArchivePeriod& period, const std::vector<int32_t>& codes,
                                 const QString& template_folder) {
    QString file = kIncomeArchiveTemplate;
    QString dataset = QStringLiteral("Incomes");
    // Incomes is the default; the kind chooses both the template file and the dataset name the
    // template expects.
    if (kind == ArchiveKind::IssueWaybills) {
        file = kIssueArchiveTemplate;
        dataset = QStringLiteral("Outcomes");
    } else if (kind == ArchiveKind::WriteOffs) {
        file = kWriteOffArchiveTemplate;
        dataset = QStringLiteral("Discard");
    }
    Report report = ReportFrom(file, template_folder);
    // The column names come from the query, so the template's fields are the SQL aliases of
    // ReportSql.
    ArchiveRows rows = ReadArchiveRows(db, kind, period, codes);
    report.SetDataset(dataset,
                      std::make_shared<TableDataset>(std::move(rows.fields), std::move(rows.rows)));
    report.SetFunctions(WarehouseFunction);
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
