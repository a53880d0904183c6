#include <QDir>
#include <QSet>
#include <QSqlQuery>

#include "connection.h"
#include "schema.h"
#include "sql_exec.h"
#include "storage_error.h"

namespace Kerfmate {

namespace {

QStringList ColumnsOf(const QSqlDatabase& db, const QString& object) {
    QSqlQuery query = RunSql(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid", {object});
    QStringList columns;
    while (query.next()) {
        columns << query.value(0).toString();
    }
    return columns;
}

// Makes the schema in a database in memory and reads back what it holds, so
// the statements are the one description of the tables.
QList<SchemaObject> ShapeOf(const QStringList& statements) {
    // The in-memory connection lives only for this call. A statement that fails throws from
    // RunSql, so a broken schema text shows up the first time its shape is asked for.
    Connection scratch(QStringLiteral(":memory:"), Connection::Mode::ReadWrite);
    for (const QString& sql : statements) {
        RunSql(scratch.db(), sql);
    }
    // ORDER BY rowid keeps creation order, and the sqlite_ filter drops SQLite's own tables, such
    // as sqlite_sequence, which AUTOINCREMENT creates.
    QSqlQuery objects = RunSql(scratch.db(),
                               "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                               "AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    QList<SchemaObject> shape;
    while (objects.next()) {
        const QString name = objects.value(0).toString();
        shape.push_back({name, ColumnsOf(scratch.db(), name)});
    }
    return shape;
}

// Wraps each name in double quotes and joins them with a comma and a space, so a and b become "a",
// "b". It is used here only in messages.
QString Quoted(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) {
        quoted << QStringLiteral("\"%1\"").arg(name);
    }
    return quoted.join(QStringLiteral(", "));
}

// What to do about a database the program cannot use.
const QString kKeptAndWhatToDo = QStringLiteral(
    "Файл оставлен без изменений. Если это копия базы данных из другой версии программы, "
    "обратитесь к тому, кто ее настраивал. Чтобы начать работу с новой базой данных, "
    "переместите этот файл в другую папку и запустите программу снова: она создаст новую "
    "базу данных.");

}  // namespace

const QList<SchemaObject>& MainSchemaShape() {
    // Built once on the first call, since static initialisation runs once even across threads;
    // later calls return the same list.
    static const QList<SchemaObject> shape = ShapeOf(MainSchemaStatements());
    return shape;
}

const QList<SchemaObject>& ReportingSchemaShape() {
    static const QList<SchemaObject> shape = ShapeOf(ReportingSchemaStatements());
    return shape;
}

// Fixed names that are not checked against the shape here.
const QStringList& MainScratchTables() {
    static const QStringList tables = {"temporary_goods", "temporary_details", "details_to_process",
                                       "report_details_per_map", "report_map"};
    return tables;
}

const QStringList& ReportingScratchTables() {
    static const QStringList tables = {"tblMaps", "tblDetPerMap"};
    return tables;
}

void CheckSchema(const QSqlDatabase& db, const QString& path, const QList<SchemaObject>& shape) {
    // The path with the platform's separators, for the message text; the raw path goes into the
    // error as its file.
    const QString shown = QDir::toNativeSeparators(path);
    // Names are lowered here and again in the lookup, so a table created as Planes matches planes.
    QSqlQuery objects =
        RunSql(db, "SELECT lower(name) FROM sqlite_master WHERE type IN ('table', 'view')");
    QSet<QString> present;
    while (objects.next()) {
        present.insert(objects.value(0).toString());
    }
    QStringList missing_objects;
    for (const SchemaObject& object : shape) {
        if (!present.contains(object.name.toLower())) {
            missing_objects << object.name;
        }
    }
    // When nothing of the shape is present, the file is treated as not ours; one present object is
    // enough to report the rest as missing instead.
    if (missing_objects.size() == shape.size()) {
        throw StorageError(
            QStringLiteral("Файл \"%1\" не является базой данных программы. ").arg(shown) +
                kKeptAndWhatToDo,
            path);
    }
    // The wording picks singular or plural forms by count, and the last argument carries the plain
    // list as details.
    if (!missing_objects.isEmpty()) {
        throw StorageError(
            QStringLiteral("В базе данных \"%1\" нет %2 %3, без %4 программа не может "
                           "работать. ")
                    .arg(shown,
                         missing_objects.size() == 1 ? QStringLiteral("таблицы")
                                                     : QStringLiteral("таблиц"),
                         Quoted(missing_objects),
                         missing_objects.size() == 1 ? QStringLiteral("которой")
                                                     : QStringLiteral("которых")) +
                kKeptAndWhatToDo,
            path, QStringLiteral("Нет таблиц: ") + missing_objects.join(QStringLiteral(", ")));
    }
    // Reached only when every object exists, so an empty column list never comes from a missing
    // table. The first table with gaps throws, and later tables are not checked.
    for (const SchemaObject& object : shape) {
        QSet<QString> columns;
        for (const QString& column : ColumnsOf(db, object.name)) {
            columns.insert(column.toLower());
        }
        QStringList missing_columns;
        for (const QString& column : object.columns) {
            if (!columns.contains(column.toLower())) {
                missing_columns << column;
            }
        }
        if (!missing_columns.isEmpty()) {
            throw StorageError(
                QStringLiteral("В базе данных \"%1\" в таблице \"%2\" нет %3 %4, без %5 "
                               "программа не может работать. ")
                        .arg(shown, object.name,
                             missing_columns.size() == 1 ? QStringLiteral("столбца")
                                                         : QStringLiteral("столбцов"),
                             Quoted(missing_columns),
                             missing_columns.size() == 1 ? QStringLiteral("которого")
                                                         : QStringLiteral("которых")) +
                    kKeptAndWhatToDo,
                path,
                QStringLiteral("Таблица %1, нет столбцов: %2")
                    .arg(object.name, missing_columns.join(QStringLiteral(", "))));
        }
    }
}

}  // namespace Kerfmate
