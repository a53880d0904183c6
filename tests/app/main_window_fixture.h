#pragma once

#include <QLocale>
#include <QSize>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "main_dm.h"
#include "main_form.h"
#include "scripted_dialogs.h"
#include "sql_exec.h"

namespace Kerfmate::testing {

// A main window on a new folder (its first start made the demonstration
// data), with the Russian locale, no pause before a cutting run and the
// scripted dialogs.
struct MainWindowOnNewFolder {
    QTemporaryDir dir;
    TMainDM dm;
    ScriptedDialogs dialogs;
    TMainForm form{dialogs};

    MainWindowOnNewFolder(QSize size, bool shown) {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        form.SetDataModule(&dm, dir.path());
        form.SetRunPause(0);
        form.resize(size);
        if (shown) {
            form.show();
        }
        form.FirstShow();
    }

    // The first value of the statement's first row; null without rows.
    QVariant Value(const QString& sql) const {
        QSqlQuery query = RunSql(dm.Main(), sql);
        return query.next() ? query.value(0) : QVariant();
    }

    int SampleOrderId() const {
        return Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1")).toInt();
    }
};

}  // namespace Kerfmate::testing
