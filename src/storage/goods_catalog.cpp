/*
 * Keeps the goods catalog in goods_base and details_base, numbered without gaps: goods 1..n by
 * rowid, and the details of each good 1..m by detail_key. Goods are renumbered after a delete or
 * when a check finds a gap, and details are renumbered whenever they are listed. Adding a good or
 * detail picks the next number inside an immediate transaction. A good is read for the list,
 * loaded as a StoredGood for the order page, or copied into the temporary goods and details of the
 * cutting list.
 */
#include "goods_catalog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "catalog_export.h"
#include "sql_exec.h"

namespace Kerfmate {

namespace {

// Numbers the goods 1..n in table order, inside the caller's transaction.
// Every good first takes a negative number below any number in the table,
// so that no step meets a number still held by another good.
void RenumberGoodsIn(const QSqlDatabase& db) {
    // dense compares each good_id with its position: the numbers 1, 2, 4 fail at the third row.
    QSqlQuery rows = RunSql(db, "SELECT rowid, good_id FROM goods_base ORDER BY rowid");
    QList<qint64> rowids;
    bool dense = true;
    while (rows.next()) {
        rowids.push_back(rows.value(0).toLongLong());
        dense = dense && rows.value(1).toLongLong() == rowids.size();
    }
    if (dense) {
        return;
    }
    // Example: numbers 1, 3, 4 at rowids 1, 2, 3 give offset 5, the update makes them -6, -7, -8,
    // and the loop then sets 1, 2, 3. The negatives are distinct because rowids are, and none of
    // them equals a positive target.
    QSqlQuery top = RunSql(db, "SELECT IFNULL(MAX(ABS(good_id)), 0) + 1 FROM goods_base");
    const qint64 offset = top.next() ? top.value(0).toLongLong() : 1;
    RunSql(db, "UPDATE goods_base SET good_id = -(rowid + ?)", {offset});
    QSqlQuery set =
        Prepare(db, QStringLiteral("UPDATE goods_base SET good_id = ? WHERE rowid = ?"));
    // Rowids are kept in the order they were read, so the i-th row gets the number i+1.
    for (qsizetype i = 0; i < rowids.size(); ++i) {
        set.bindValue(0, static_cast<qint64>(i + 1));
        set.bindValue(1, rowids[i]);
        RunSql(set);
    }
}

}  // namespace

void RenumberCatalogGoods(const QSqlDatabase& db) {
    {
        // Nothing to do is found without taking the write lock.
        QSqlQuery rows = RunSql(db, "SELECT good_id FROM goods_base ORDER BY rowid");
        // The loop stops at the first number out of place; an empty table counts as numbered.
        qint64 expected = 1;
        bool dense = true;
        while (dense && rows.next()) {
            dense = rows.value(0).toLongLong() == expected++;
        }
        if (dense) {
            return;
        }
    }
    // RenumberGoodsIn scans again under the write lock, so it still sees a change made between
    // this check and taking the lock.
    Transaction transaction(db, Transaction::Start::Immediate);
    RenumberGoodsIn(db);
    transaction.Commit();
}

QList<CatalogGood> ListCatalogGoods(const QSqlDatabase& db) {
    // The picture test runs in SQL, so no picture bytes are read; both NULL and an empty value
    // give false.
    QSqlQuery q = RunSql(db,
                         "SELECT good_id, name, comment, image IS NOT NULL AND length(image) > 0 "
                         "FROM goods_base ORDER BY rowid");
    QList<CatalogGood> goods;
    while (q.next()) {
        CatalogGood g;
        g.good_id = q.value(0).toInt();
        g.name = q.value(1).toString();
        g.comment = q.value(2).toString();
        g.has_image = q.value(3).toBool();
        goods.push_back(g);
    }
    return goods;
}

int32_t AddCatalogGood(const QSqlDatabase& db) {
    // The number is chosen and inserted under one write lock, so no other connection can take the
    // same number in between.
    Transaction transaction(db, Transaction::Start::Immediate);
    const int32_t good_id = NextCatalogGoodId(db);
    RunSql(db, "INSERT INTO goods_base (good_id, name) VALUES (?, ?)",
           {good_id, QString::fromUtf8(kUnnamedCatalogGood)});
    transaction.Commit();
    return good_id;
}

void DeleteCatalogGood(const QSqlDatabase& db, int32_t good_id) {
    Transaction transaction(db, Transaction::Start::Immediate);
    RunSql(db, "DELETE FROM goods_base WHERE good_id = ?", {good_id});
    // The gap left by the deleted good is closed in the same transaction, so the deletion and the
    // renumbering are committed together.
    RenumberGoodsIn(db);
    transaction.Commit();
}

CatalogPost PostCatalogGood(const QSqlDatabase& db, int32_t good_id, const QString& name,
                            const QString& comment) {
    CatalogPost post;
    // A blank name is refused before the database is touched; the table's own check gives the same
    // outcome through code 275.
    if (name.trimmed().isEmpty()) {
        post.outcome = CatalogPost::kEmptyName;
        return post;
    }
    QSqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("UPDATE goods_base SET name = ?, comment = ? WHERE good_id = ?"))) {
        post.outcome = CatalogPost::kFailed;
        post.details = q.lastError().text();
        return post;
    }
    q.addBindValue(name);
    q.addBindValue(comment);
    q.addBindValue(good_id);
    // Success keeps the default kPosted with an empty code and details; an unknown good_id changes
    // no row and also returns kPosted.
    if (q.exec()) {
        return post;
    }
    const QSqlError error = q.lastError();
    post.error_code = error.nativeErrorCode();
    post.details = error.text();
    // SQLite's extended result codes of the constraints the table declares.
    switch (error.nativeErrorCode().toInt()) {
        case 275:   // SQLITE_CONSTRAINT_CHECK: name <> ''
        case 1299:  // SQLITE_CONSTRAINT_NOTNULL
            post.outcome = CatalogPost::kEmptyName;
            break;
        case 2067:  // SQLITE_CONSTRAINT_UNIQUE
        case 1555:  // SQLITE_CONSTRAINT_PRIMARYKEY
            post.outcome = CatalogPost::kDuplicateNumber;
            break;
        default:
            post.outcome = CatalogPost::kFailed;
            break;
    }
    return post;
}

QByteArray CatalogGoodImage(const QSqlDatabase& db, int32_t good_id) {
    QSqlQuery q = RunSql(db, "SELECT image FROM goods_base WHERE good_id = ?", {good_id});
    // No matching row gives an empty array, and so does a NULL image.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

void SetCatalogGoodImage(const QSqlDatabase& db, int32_t good_id, const QByteArray& image) {
    // An empty picture is stored as NULL, which ListCatalogGoods then reports as having no image.
    if (image.isEmpty()) {
        RunSql(db, "UPDATE goods_base SET image = NULL WHERE good_id = ?", {good_id});
    } else {
        RunSql(db, "UPDATE goods_base SET image = ? WHERE good_id = ?", {image, good_id});
    }
}

QList<CatalogDetail> ListCatalogDetails(const QSqlDatabase& db, int32_t good_id) {
    // Reads the details in detail_key order; it is used once for the check and again after
    // renumbering.
    const auto read = [&] {
        QSqlQuery q = RunSql(db,
                             "SELECT detail_key, detail_id, name, width, height, cnt, material, "
                             "is_rotatable, comment FROM details_base WHERE good_id = ? "
                             "ORDER BY detail_key",
                             {good_id});
        QList<CatalogDetail> details;
        while (q.next()) {
            CatalogDetail d;
            d.detail_key = q.value(0).toLongLong();
            d.detail_id = q.value(1).toInt();
            d.name = q.value(2).toString();
            d.width = q.value(3).toInt();
            d.height = q.value(4).toInt();
            d.cnt = q.value(5).toInt();
            d.material = q.value(6).toString();
            d.is_rotatable = q.value(7).toBool();
            d.comment = q.value(8).toString();
            details.push_back(d);
        }
        return details;
    };
    QList<CatalogDetail> details = read();
    bool dense = true;
    // Example: numbers 1, 2, 4 are not dense, and below only the third row is rewritten, to 3.
    for (qsizetype i = 0; i < details.size(); ++i) {
        dense = dense && details[i].detail_id == i + 1;
    }
    if (dense) {
        return details;
    }
    Transaction transaction(db);
    for (qsizetype i = 0; i < details.size(); ++i) {
        if (details[i].detail_id != i + 1) {
            RunSql(db, "UPDATE details_base SET detail_id = ? WHERE detail_key = ?",
                   {static_cast<int>(i + 1), static_cast<qlonglong>(details[i].detail_key)});
        }
    }
    transaction.Commit();
    // The details are read again, so the returned numbers are the ones now stored.
    return read();
}

int64_t AddCatalogDetail(const QSqlDatabase& db, int32_t good_id, const StoredDetail& detail) {
    Transaction transaction(db, Transaction::Start::Immediate);
    // The count plus one is the next number while the details are numbered 1..m: three details
    // give 4. Counting inside the immediate transaction keeps another writer from taking the same
    // number.
    QSqlQuery count = RunSql(db, "SELECT COUNT(*) FROM details_base WHERE good_id = ?", {good_id});
    const int32_t number = count.next() ? count.value(0).toInt() + 1 : 1;
    QSqlQuery insert = RunSql(db,
                              "INSERT INTO details_base (good_id, detail_id, material, width, "
                              "height, cnt, is_rotatable, name) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {good_id, number, detail.material, detail.width, detail.height,
                               detail.cnt, detail.is_rotatable, detail.name});
    // The new row's key is taken from the insert query before the commit.
    const int64_t key = insert.lastInsertId().toLongLong();
    transaction.Commit();
    return key;
}

bool DeleteCatalogDetail(const QSqlDatabase& db, int64_t detail_key) {
    QSqlQuery q = RunSql(db, "DELETE FROM details_base WHERE detail_key = ?",
                         {static_cast<qlonglong>(detail_key)});
    // Nothing is renumbered here; ListCatalogDetails closes the gap the next time this good's
    // details are listed.
    return q.numRowsAffected() > 0;
}

std::optional<StoredGood> LoadCatalogGood(const QSqlDatabase& db, int32_t good_id) {
    // A negative number returns nullopt without running a query.
    if (good_id < 0) {
        return std::nullopt;
    }
    QSqlQuery row = RunSql(db, "SELECT name, comment FROM goods_base WHERE good_id = ?", {good_id});
    if (!row.next()) {
        return std::nullopt;
    }
    StoredGood good;
    // The catalog number becomes the good's good_no; details are read in detail_key order, and
    // their comments are not loaded.
    good.good_no = good_id;
    good.name = row.value(0).toString();
    good.comment = row.value(1).toString();
    good.cnt = 1;
    QSqlQuery q = RunSql(db,
                         "SELECT detail_id, material, width, height, cnt, is_rotatable, name "
                         "FROM details_base WHERE good_id = ? ORDER BY detail_key",
                         {good_id});
    while (q.next()) {
        StoredDetail d;
        d.detail_id = q.value(0).toInt();
        d.material = q.value(1).toString();
        d.width = q.value(2).toInt();
        d.height = q.value(3).toInt();
        d.cnt = q.value(4).toInt();
        d.is_rotatable = q.value(5).toBool();
        d.name = q.value(6).toString();
        d.to_process = true;
        good.details.push_back(d);
    }
    return good;
}

void CopyCatalogGoodToTemporary(const QSqlDatabase& db, int32_t good_id) {
    Transaction transaction(db);
    // The earlier copy of this good is removed first, so the new copy replaces it; a good missing
    // from goods_base inserts no rows.
    RunSql(db, "DELETE FROM temporary_goods WHERE good_id = ?", {good_id});
    RunSql(db,
           "INSERT INTO temporary_goods (good_id, order_id, name, comment, cnt) "
           "SELECT good_id, -1, name, comment, 1 FROM goods_base WHERE goods_base.good_id = ?",
           {good_id});
    RunSql(db,
           "INSERT INTO temporary_details (detail_id, good_id, material, width, height, cnt, "
           "is_rotatable, name, comment) "
           "SELECT detail_id, details_base.good_id, material, width, height, cnt, is_rotatable, "
           "name, comment FROM details_base WHERE details_base.good_id = ? ORDER BY detail_key",
           {good_id});
    transaction.Commit();
}

}  // namespace Kerfmate
