/*
 * Dialog for the stock state report. It lists every material name from the database as a checkable
 * item, with a "Выбрать все" box and a "Выводить свободные остатки" option that starts checked.
 * "Отчет" runs ReportClick through RunGuarded. ReportClick refuses an empty selection; otherwise
 * it previews MakeStockStateReport for the checked names and the option, then accepts the dialog.
 */
#include "store_state_report_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "check_list.h"
#include "guarded_call.h"
#include "report_preview.h"
#include "stock_reports.h"
#include "stock_state_report.h"
#include "user_dialogs.h"

namespace Kerfmate {

TStoreStateReportForm::TStoreStateReportForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                             QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs) {
    setObjectName(QStringLiteral("storeStateReportForm"));
    setWindowTitle(QStringLiteral("Отчет по состоянию склада."));

    auto* group = new QGroupBox(QStringLiteral("Материалы для отчета"), this);
    materials_ = new QListWidget(group);
    materials_->setObjectName(QStringLiteral("materialsListWidget"));
    // The list is filled once from the database when the dialog is built.
    FillCheckList(materials_, AllMaterialNames(db_));
    auto* group_layout = new QVBoxLayout(group);
    group_layout->addWidget(materials_);

    select_all_ = new QCheckBox(QStringLiteral("Выбрать все"), this);
    select_all_->setObjectName(QStringLiteral("selectAllCheckBox"));
    // The box sets every item to its own state only when clicked. Nothing here updates it when
    // single items change.
    connect(select_all_, &QCheckBox::clicked, this,
            [this](bool checked) { SetAllChecked(materials_, checked); });
    free_pieces_ = new QCheckBox(QStringLiteral("Выводить свободные остатки"), this);
    free_pieces_->setObjectName(QStringLiteral("freePiecesCheckBox"));
    free_pieces_->setChecked(true);

    report_ = new QPushButton(QStringLiteral("Отчет"), this);
    report_->setObjectName(QStringLiteral("reportButton"));
    report_->setDefault(true);
    connect(report_, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { ReportClick(); }); });
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(report_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(select_all_);
    layout->addWidget(free_pieces_);
    layout->addLayout(buttons);
    resize(420, 460);
}

void TStoreStateReportForm::ReportClick() {
    // The checked item texts are the material names passed to the report.
    const QStringList chosen = CheckedTexts(materials_);
    if (chosen.isEmpty()) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Выберите материалы для отчета. \n"));
        return;
    }
    // accept follows the preview call, so once PreviewReport returns the dialog closes instead of
    // staying open for another report.
    PreviewReport([&] { return MakeStockStateReport(db_, chosen, free_pieces_->isChecked()); },
                  kStockStateReportName, dialogs_, this);
    accept();
}

}  // namespace Kerfmate
