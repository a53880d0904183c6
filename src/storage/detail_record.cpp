/*
 * Turns one query row into a Vardel::DSDetail, reading each field by column name. The query's
 * column order therefore does not matter, and a missing column stops with an error instead of
 * giving a wrong value.
 */
#include "detail_record.h"

#include <QVariant>

#include "sql_exec.h"
#include "storage_error.h"

namespace Kerfmate {

namespace {

// The column is looked up on every call; indexOf gives -1 for an unknown name, and that becomes a
// StorageError.
QVariant Column(const QSqlRecord& record, const char* name) {
    const int index = record.indexOf(QString::fromLatin1(name));
    if (index < 0) {
        throw StorageError(
            QStringLiteral("В строке деталей нет столбца %1.").arg(QString::fromLatin1(name)));
    }
    return record.value(index);
}

int32_t Int(const QSqlRecord& record, const char* name) {
    return Column(record, name).toInt();
}
bool Bool(const QSqlRecord& record, const char* name) {
    return Column(record, name).toBool();
}
std::string Text(const QSqlRecord& record, const char* name) {
    return ToStd(Column(record, name));
}

}  // namespace

Vardel::DSDetail DetailFromRecord(const QSqlRecord& record) {
    Vardel::DSDetail detail;
    detail.material = Text(record, "material");
    detail.good_id = Int(record, "good_id");
    detail.detail_id = Int(record, "detail_id");
    detail.order_id = Int(record, "order_id");
    detail.good_no = Int(record, "good_no");
    detail.width = Int(record, "width");
    detail.height = Int(record, "height");
    detail.cnt = Int(record, "cnt");
    detail.is_rotatable = Bool(record, "is_rotatable");
    detail.comment = Text(record, "comment");
    detail.name = Text(record, "name");
    detail.good_name = Text(record, "good_name");
    detail.is_processed = Bool(record, "is_processed");
    detail.to_process = Bool(record, "to_process");
    return detail;
}

}  // namespace Kerfmate
