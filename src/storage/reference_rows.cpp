/*
 * Fills the reference tables of a new main database with fixed rows, each inserted by its own
 * statement with its key given explicitly.
 */
#include "reference_rows.h"

#include "sql_exec.h"

namespace Kerfmate {

void InsertReferenceRows(const QSqlDatabase& db) {
    const struct {
        int id;
        const char* name;
    } units[] = {{1, "шт."}, {2, "м. п."}, {4, "м. кв."}},
      outcome_types[] = {{1, "Отпуск по накладной"}, {2, "Списание по акту"}},
      document_kinds[] = {{1, "Накладная"}};

    // The unit keys are written as listed, 1, 2 and 4 with no 3, since the quantity conversions
    // know the units by these numbers.
    for (const auto& row : units) {
        RunSql(db, "INSERT INTO MeasurementUnits (unit_id, unit_name) VALUES (?, ?)",
               {row.id, QString::fromUtf8(row.name)});
    }
    for (const auto& row : outcome_types) {
        RunSql(db, "INSERT INTO OutcomeType (t_id, t_text) VALUES (?, ?)",
               {row.id, QString::fromUtf8(row.name)});
    }
    for (const auto& row : document_kinds) {
        RunSql(db, "INSERT INTO DocumentKinds (kind_id, kind_name) VALUES (?, ?)",
               {row.id, QString::fromUtf8(row.name)});
    }
}

}  // namespace Kerfmate
