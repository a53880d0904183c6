#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <string>

namespace Kerfmate {

// Prepares a statement on the connection; throws StorageError with the
// driver's message when the text is refused.
QSqlQuery Prepare(const QSqlDatabase& db, const QString& sql);

// Prepares a statement, binds the values to its ? placeholders in order and
// runs it; throws StorageError with the driver's message on failure.
QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values = {});

// Runs an already prepared and bound query; throws StorageError on failure.
void RunSql(QSqlQuery& query);

// UTF-8 text of the core records to and from Qt strings and values.
inline QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string ToStd(const QVariant& value) {
    return value.toString().toStdString();
}

// One transaction on a connection: committed by Commit(), rolled back when
// the object goes away uncommitted (an exception left the block).
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

}  // namespace Kerfmate
