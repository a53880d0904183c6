#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "sql_exec.h"

namespace Kerfmate::testing {

// A small warehouse written straight into the tables, as the document
// dialogs store it, with the figures the report tests work out by hand.
//
// Group "Плиты" with three materials (the demonstration materials and orders
// are removed first):
//   "ДСП Белый"     2800 x 2070, m² (5.796 m² a sheet), 10 sheets, min 12, max 20
//   "ДВП"           2745 x 1700, pieces,               5 sheets, min 2,  max 8
//   "Кромка 'Люкс'" 1000 x 20,   running metres,      -1 sheet,  min 0,  max 0
// Suppliers 1 "Лесторг", 2 "Плитпром 'Север'", 3 "Без поставок"; destination
// 1 "Цех №1". Documents:
//   income П-1 30.11.2026 Лесторг:          ДСП 5.5 x 400
//   income П-2 01.12.2026 Плитпром 'Север': ДСП 2 x 450, ДВП 10 x 120.5
//   income П-3 15.12.2026 10:30 Лесторг:    ДВП 3 x 100 twice, Кромка 50 x 12.4
//   income П-4 31.12.2026 Плитпром 'Север': ДВП 1 x 130
//   issue  Р-1 10.12.2026 to Цех №1 for order 7: ДСП 1.5 x 400
//   write-off А-1 20.12.2026:               ДВП 1
//   issue  Р-2 05.01.2027 to Цех №1:        ДВП 2 x 120.5
//   issue  Н-12 10.01.2027 for order Кухня, as production hand-over makes
//          it, with no destination: ДСП 3 without a price
// Orders "Кухня" (№ 12 of 03.12.2026) and "Прихожая" (№ 15 of 10.12.2026);
// Кухня reserves 3 whole sheets of ДСП and one of the two 900 x 500 pieces,
// Прихожая the 1200 x 800 piece; the 700 x 300 piece is free.
struct WarehouseRows {
    int kitchen = 0;
    int hall = 0;

    static QVariant Exec(const QSqlDatabase& db, const QString& sql,
                         std::initializer_list<QVariant> values = {}) {
        return RunSql(db, sql, values).lastInsertId();
    }

    explicit WarehouseRows(const QSqlDatabase& db) {
        Exec(db, "DELETE FROM orders");
        Exec(db, "DELETE FROM planes");
        Exec(db, "DELETE FROM materials");
        const int group = Exec(db, "INSERT INTO mat_group (name) VALUES ('Плиты')").toInt();
        const auto material = [&](const char* name, int width, int height, double cnt, int unit,
                                  int min_store, int max_store) {
            Exec(db,
                 "INSERT INTO materials (name, \"group\", width, height, cnt, measurement_unit, "
                 "min_store, max_store, saw_width) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 4)",
                 {QString::fromUtf8(name), group, width, height, cnt, unit, min_store, max_store});
        };
        material("ДСП Белый", 2800, 2070, 10, 4, 12, 20);
        material("ДВП", 2745, 1700, 5, 1, 2, 8);
        material("Кромка 'Люкс'", 1000, 20, -1, 2, 0, 0);
        Exec(db,
             "INSERT INTO Suppliers (sup_id, sup_name) VALUES (1, 'Лесторг'), "
             "(2, 'Плитпром ''Север'''), (3, 'Без поставок')");
        Exec(db, "INSERT INTO Destinations (dest_id, dest_name) VALUES (1, 'Цех №1')");

        const auto income = [&](const char* date, const char* number, int supplier) {
            return Exec(db,
                        "INSERT INTO Incomes (event_date, number, document_kind, supplier_id) "
                        "VALUES (?, ?, 1, ?)",
                        {QString::fromUtf8(date), QString::fromUtf8(number), supplier})
                .toInt();
        };
        const auto income_line = [&](int id, const char* name, double quantity, double price,
                                     int unit) {
            Exec(db,
                 "INSERT INTO IncomeDetails (income_id, incdet_material, incdet_quantity, "
                 "incdet_price, incdet_unit) VALUES (?, ?, ?, ?, ?)",
                 {id, QString::fromUtf8(name), quantity, price, unit});
        };
        const int p1 = income("2026-11-30", "П-1", 1);
        income_line(p1, "ДСП Белый", 5.5, 400, 4);
        const int p2 = income("2026-12-01", "П-2", 2);
        income_line(p2, "ДСП Белый", 2, 450, 4);
        income_line(p2, "ДВП", 10, 120.5, 1);
        const int p3 = income("2026-12-15T10:30:00", "П-3", 1);
        income_line(p3, "ДВП", 3, 100, 1);
        income_line(p3, "ДВП", 3, 100, 1);
        income_line(p3, "Кромка 'Люкс'", 50, 12.4, 2);
        const int p4 = income("2026-12-31", "П-4", 2);
        income_line(p4, "ДВП", 1, 130, 1);

        const auto outcome = [&](const char* date, const char* number, int type,
                                 const QVariant& destination, const QVariant& order) {
            return Exec(db,
                        "INSERT INTO Outcomes (order_id, event_date, number, type, "
                        "destination_id, actor, helper, reason) VALUES (?, ?, ?, ?, ?, ?, '', ?)",
                        {order, QString::fromUtf8(date), QString::fromUtf8(number), type,
                         destination, type == 2 ? QStringLiteral("Иванов") : QString(),
                         type == 2 ? QStringLiteral("Скол") : QString()})
                .toInt();
        };
        const auto outcome_line = [&](int id, const char* name, double quantity,
                                      const QVariant& price, int unit) {
            Exec(db,
                 "INSERT INTO OutcomeDetails (outcome_id, outdet_material, outdet_quantity, "
                 "outdet_price, outdet_unit) VALUES (?, ?, ?, ?, ?)",
                 {id, QString::fromUtf8(name), quantity, price, unit});
        };
        outcome_line(outcome("2026-12-10", "Р-1", 1, 1, 7), "ДСП Белый", 1.5, 400.0, 4);
        outcome_line(outcome("2026-12-20", "А-1", 2, QVariant(), 0), "ДВП", 1, QVariant(), 1);
        outcome_line(outcome("2027-01-05", "Р-2", 1, 1, 0), "ДВП", 2, 120.5, 1);

        const auto order = [&](int no, const char* date, const char* name) {
            return Exec(db, "INSERT INTO orders (order_no, creation_date, name) VALUES (?, ?, ?)",
                        {no, QString::fromLatin1(date), QString::fromUtf8(name)})
                .toInt();
        };
        kitchen = order(12, "2026-12-03", "Кухня");
        hall = order(15, "2026-12-10", "Прихожая");
        const auto piece = [&](int width, int height, double cnt) {
            return Exec(db,
                        "INSERT INTO planes (material, width, height, cnt, is_crap) "
                        "VALUES ('ДСП Белый', ?, ?, ?, 1)",
                        {width, height, cnt})
                .toInt();
        };
        const int large = piece(1200, 800, 1);
        const int pair = piece(900, 500, 2);
        piece(700, 300, 1);
        Exec(db,
             "INSERT INTO materials_requests (order_id, material_name, cnt) "
             "VALUES (?, 'ДСП Белый', 3)",
             {kitchen});
        Exec(db, "INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 1)",
             {hall, large});
        Exec(db, "INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 1)",
             {kitchen, pair});
        outcome_line(outcome("2027-01-10", "Н-12", 1, 0, kitchen), "ДСП Белый", 3, QVariant(), 4);
    }
};

}  // namespace Kerfmate::testing
