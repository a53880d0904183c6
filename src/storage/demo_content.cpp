/*
 * Writes the demonstration data into an open main database: a material group with the three boards
 * of kMaterials, then one sample order whose goods and details come from Goods(). A detail picks
 * its board through the Board index and is stored under that board's full name from MaterialName,
 * so material rows and detail rows name materials by the same text. InsertDemoContent runs the two
 * steps in that order, materials first.
 */
#include "demo_content.h"

#include <QDate>
#include <QSqlQuery>
#include <vector>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

// One board as written to materials: stock goes to cnt, and trim goes to all four cut_ columns.
struct DemoMaterial {
    const char* name;  // without the demonstration suffix
    int width;
    int height;
    double stock;
    bool has_texture;
    int trim;  // on every edge
    int unit;
};

// Chipboard for carcasses, fibreboard for backs, a textured board for fronts.
const DemoMaterial kMaterials[] = {
    {"ДСП 16 мм", 2800, 2070, 20, false, 10, 1},
    {"ДВП 3,2 мм", 2745, 1700, 10, false, 5, 4},
    {"ЛДСП Дуб 16 мм", 2800, 2070, 15, true, 10, 1},
};

// These values index kMaterials, so their order must follow the order of that array.
enum Board { kChipboard = 0, kFibreboard = 1, kOak = 2 };

struct DemoDetail {
    const char* name;
    int width;
    int height;
    int cnt;
    Board board;
};

struct DemoGood {
    const char* name;
    int cnt;
    std::vector<DemoDetail> details;
};

// Built on the first call and kept for the rest of the run; each call returns the same vector.
const std::vector<DemoGood>& Goods() {
    static const std::vector<DemoGood> goods = {
        {"Шкаф навесной 600",
         2,
         {{"Боковина", 720, 300, 2, kChipboard},
          {"Дно и крыша", 568, 300, 2, kChipboard},
          {"Полка", 564, 280, 1, kChipboard},
          {"Фасад", 716, 596, 1, kOak},
          {"Задняя стенка", 716, 596, 1, kFibreboard}}},
        {"Тумба напольная 600",
         2,
         {{"Боковина", 820, 560, 2, kChipboard},
          {"Дно", 568, 560, 1, kChipboard},
          {"Планка", 568, 100, 2, kChipboard},
          {"Фасад", 716, 596, 1, kOak},
          {"Задняя стенка", 816, 596, 1, kFibreboard}}},
        {"Пенал 400",
         1,
         {{"Боковина", 2100, 560, 2, kChipboard},
          {"Дно и крыша", 368, 560, 2, kChipboard},
          {"Полка", 364, 540, 4, kChipboard},
          {"Фасад", 1046, 396, 2, kOak},
          {"Задняя стенка", 2096, 396, 1, kFibreboard}}},
    };
    return goods;
}

// The stored material name; every detail refers to its material by this same text.
QString MaterialName(const DemoMaterial& m) {
    return QString::fromUtf8(m.name) + QString::fromUtf8(kDemoMaterialSuffix);
}

void InsertMaterials(const QSqlDatabase& db) {
    QSqlQuery group =
        RunSql(db, "INSERT INTO mat_group (name) VALUES (?)", {QString::fromUtf8(kDemoGroupName)});
    // The rowid of the new group, written to the "group" column of each material.
    const QVariant group_id = group.lastInsertId();
    for (const DemoMaterial& m : kMaterials) {
        // saw_width 4, min_store 5 and max_store 40 are the same for every board.
        RunSql(
            db,
            "INSERT INTO materials (name, \"group\", width, height, cnt, saw_width, has_texture, "
            "cut_left, cut_right, cut_up, cut_down, measurement_unit, min_store, max_store) "
            "VALUES (?, ?, ?, ?, ?, 4, ?, ?, ?, ?, ?, ?, 5, 40)",
            {MaterialName(m), group_id, m.width, m.height, m.stock, m.has_texture, m.trim, m.trim,
             m.trim, m.trim, m.unit});
    }
}

void InsertSampleOrder(const QSqlDatabase& db) {
    // Number 0 keeps the sample out of the numbering of the shop's own orders.
    QSqlQuery order = RunSql(
        db,
        "INSERT INTO orders (order_no, name, creation_date, completion_date, customer, status, "
        "comment, sample_flag, materials_reserved) VALUES (0, ?, ?, NULL, ?, ?, ?, 1, 0)",
        {QString::fromUtf8(kDemoOrderName), QDate::currentDate().toString(Qt::ISODate),
         QStringLiteral("Образец"), QStringLiteral("В разработке"),
         QStringLiteral("Пример для первого раскроя, его можно удалить")});
    const QVariant order_id = order.lastInsertId();

    // Goods are numbered 1, 2, 3 in the order of Goods(), and each detail carries that number as
    // good_no.
    int good_no = 0;
    for (const DemoGood& g : Goods()) {
        ++good_no;
        QSqlQuery good = RunSql(
            db, "INSERT INTO goods (good_id, order_id, name, comment, cnt) VALUES (?, ?, ?, ?, ?)",
            {order_id, order_id, QString::fromUtf8(g.name), QStringLiteral("нет"), g.cnt});
        // The rowid of the goods row links the good's details through their good_id column.
        const QVariant good_key = good.lastInsertId();
        // Restarts at 1 for every good, so the details of each good are numbered 1..n.
        int detail_id = 0;
        for (const DemoDetail& d : g.details) {
            ++detail_id;
            const DemoMaterial& m = kMaterials[d.board];
            // A detail on the textured board is stored as not rotatable and every other detail as
            // rotatable; comment is empty, each detail is to be processed and none is processed
            // yet.
            RunSql(
                db,
                "INSERT INTO details (detail_id, good_id, good_no, material, width, height, cnt, "
                "is_rotatable, name, comment, to_process, is_processed, processed_count) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', 1, 0, 0)",
                {detail_id, good_key, good_no, MaterialName(m), d.width, d.height, d.cnt,
                 !m.has_texture, QString::fromUtf8(d.name)});
        }
    }
}

}  // namespace

void InsertDemoContent(const QSqlDatabase& db) {
    InsertMaterials(db);
    InsertSampleOrder(db);
}

}  // namespace Kerfmate
