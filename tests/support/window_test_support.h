#pragma once

#include <QDialog>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "main_dm.h"
#include "pop_material_form.h"
#include "russian_texts.h"
#include "scripted_dialogs.h"
#include "sql_exec.h"

namespace Kerfmate::testing {

// The demonstration materials of a new database.
inline const QString kChipboard = QStringLiteral("ДСП 16 мм (демо)");
inline const QString kFibreboard = QStringLiteral("ДВП 3,2 мм (демо)");
inline const QString kOak = QStringLiteral("ЛДСП Дуб 16 мм (демо)");

// A new database pair, made as at first start, in a temporary folder.
class TestDatabase {
public:
    TestDatabase() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        dm.Connect(dir.path());
    }

    QSqlDatabase db() const { return dm.Main(); }

    QVariant Value(const QString& sql, std::initializer_list<QVariant> values = {}) const {
        QSqlQuery query = RunSql(db(), sql, values);
        return query.next() ? query.value(0) : QVariant();
    }

    QVariant Exec(const QString& sql, std::initializer_list<QVariant> values = {}) const {
        return RunSql(db(), sql, values).lastInsertId();
    }

    int Count(const QString& table_and_condition) const {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table_and_condition).toInt();
    }

    QTemporaryDir dir;
    TMainDM dm;
};

// A picker script: makes the named material current and closes with the
// given result ("OK" by default).
inline ScriptedDialogs::ModalScript PickMaterial(const QString& name,
                                                 int result = TPopMaterialForm::kResultOk) {
    return [name, result](QDialog* dialog) {
        auto* picker = qobject_cast<TPopMaterialForm*>(dialog);
        picker->SetCurrentMaterial(name);
        picker->done(result);
        return picker->result();
    };
}

// Clicks a caption bar as a person does. Its menu runs until it closes, so
// `work` is given the open menu to look at, choose from or close.
inline void PressCaption(QToolButton* caption, const std::function<void(QMenu*)>& work) {
    bool opened = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        opened = true;
        work(caption->menu());
    });
    timer.start(0);
    QTest::mouseClick(caption, Qt::LeftButton);
    timer.stop();
    QVERIFY2(opened, "the caption bar opened no menu");
}

}  // namespace Kerfmate::testing
