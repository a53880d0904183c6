#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>

#include "main_dm.h"
#include "sql_exec.h"
#include "storage_error.h"

namespace Kerfmate::testing {

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A fresh database pair, made as at first start, in a temporary folder.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dm_.Connect(dir_.path());
    }

    QSqlDatabase db() const { return dm_.Main(); }

    // Runs a statement with bound values; returns the new row's key.
    QVariant Exec(const QString& sql, std::initializer_list<QVariant> values = {}) {
        return RunSql(db(), sql, values).lastInsertId();
    }

    // The first value of a query, or an invalid value when it has no row.
    QVariant Value(const QString& sql, std::initializer_list<QVariant> values = {}) {
        QSqlQuery query = RunSql(db(), sql, values);
        return query.next() ? query.value(0) : QVariant();
    }

    int Count(const QString& table) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    QTemporaryDir dir_;
    TMainDM dm_;
};

}  // namespace Kerfmate::testing
