#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Kerfmate {

// One open SQLite connection with a name of its own, removed from Qt's list
// of connections when the object goes away. Foreign keys are switched on, so
// cascades work.
class Connection {
public:
    enum class Mode { ReadOnly, ReadWrite };

    // Opens the file; throws StorageError naming it when that fails.
    Connection(const QString& path, Mode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QSqlDatabase& db() const { return db_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    QString name_;
    QSqlDatabase db_;
};

}  // namespace Kerfmate
