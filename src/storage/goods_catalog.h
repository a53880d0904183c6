#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>

#include "order_store.h"

namespace Kerfmate {

// The goods catalog: goods_base and details_base. Goods are numbered 1..n in
// table order and the details of a good 1..m; renumbering a good carries its
// details along (the link cascades on update).

// The name a good gets when it is added to the catalog.
inline constexpr const char* kUnnamedCatalogGood = "Безымянное изделие";

// One good of the catalog, without its picture.
struct CatalogGood {
    int32_t good_id = 0;
    QString name;
    QString comment;
    bool has_image = false;
};

// One detail of a catalog good as the catalog lists it.
struct CatalogDetail {
    int64_t detail_key = 0;
    int32_t detail_id = 0;
    QString name;
    int32_t width = 0;   // "Длина", mm
    int32_t height = 0;  // "Ширина", mm
    int32_t cnt = 0;
    QString material;
    bool is_rotatable = true;
    QString comment;
};

// Numbers the goods 1, 2, 3, ... in table order, in one transaction; writes
// nothing when they are numbered so already (a catalog opened for viewing
// only is then never written).
void RenumberCatalogGoods(const QSqlDatabase& db);

// The goods in table order.
QList<CatalogGood> ListCatalogGoods(const QSqlDatabase& db);

// Appends a good named kUnnamedCatalogGood under the next number; returns
// that number.
int32_t AddCatalogGood(const QSqlDatabase& db);

// Deletes a good with its details and numbers the rest again, in one
// transaction.
void DeleteCatalogGood(const QSqlDatabase& db, int32_t good_id);

// What writing a good's name and comment came to.
struct CatalogPost {
    enum Outcome {
        kPosted,
        kEmptyName,        // the name is empty or blank: nothing written
        kDuplicateNumber,  // the table refused a second good of that number
        kFailed,           // any other database failure
    };
    Outcome outcome = kPosted;
    QString error_code;  // the database's own code of the refusal
    QString details;     // the driver's text
};

// Writes a good's name and comment. Refusals are returned, not thrown.
CatalogPost PostCatalogGood(const QSqlDatabase& db, int32_t good_id, const QString& name,
                            const QString& comment);

// The picture of a good (empty when it has none), and storing one; an empty
// picture clears it.
QByteArray CatalogGoodImage(const QSqlDatabase& db, int32_t good_id);
void SetCatalogGoodImage(const QSqlDatabase& db, int32_t good_id, const QByteArray& image);

// Numbers the details of a good 1, 2, 3, ... in table order (writing only
// those whose number differs) and returns them in that order.
QList<CatalogDetail> ListCatalogDetails(const QSqlDatabase& db, int32_t good_id);

// Appends a detail to a good under the next number; returns its detail_key.
int64_t AddCatalogDetail(const QSqlDatabase& db, int32_t good_id, const StoredDetail& detail);

// Deletes the detail with that key; false when there is no such detail.
bool DeleteCatalogDetail(const QSqlDatabase& db, int64_t detail_key);

// A catalog good as the order page takes it: name, count 1, comment and
// its details in table order, every one to be cut. nullopt when there is no
// good of that number.
std::optional<StoredGood> LoadCatalogGood(const QSqlDatabase& db, int32_t good_id);

// Copies a catalog good into the cutting list's temporary goods, replacing an
// earlier copy of it, in one transaction: the copy keeps the good's number,
// has the count 1 and order_id -1.
void CopyCatalogGoodToTemporary(const QSqlDatabase& db, int32_t good_id);

}  // namespace Kerfmate
