#pragma once

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "init_db_command.h"
#include "main_dm.h"
#include "sql_exec.h"

namespace Kerfmate {

// A fresh pair of databases as the first start makes them, in a folder of
// the test's temporary directory.
inline std::filesystem::path FreshDatabases(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    const CommandRun init = RunCommand(InitDbCommand, {folder.string()});
    EXPECT_EQ(init.status, 0) << init.err;
    return folder;
}

// Runs statements on the main database of a folder and returns the first
// value of the last one.
inline QVariant Sql(const std::filesystem::path& folder, const std::vector<QString>& statements) {
    TMainDM dm;
    dm.Connect(QString::fromStdString(folder.string()));
    QVariant value;
    for (const QString& sql : statements) {
        QSqlQuery query = RunSql(dm.Main(), sql);
        value = query.next() ? query.value(0) : QVariant();
    }
    return value;
}

inline std::string SampleOrderId(const std::filesystem::path& folder) {
    return Sql(folder, {QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1")})
        .toString()
        .toStdString();
}

}  // namespace Kerfmate
