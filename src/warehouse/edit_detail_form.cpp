/*
 * Edits one document line as a copy, line_, which the caller reads through Line() after the dialog
 * is accepted. Typed fields are parsed into line_ when editing finishes and on OK, and ShowFields
 * then writes line_ back to every widget, so the fields show the stored, rounded values. The
 * material changes only through the picker, which also loads material_data_ and takes the unit
 * from it. Problems lists what is missing; the write-off subclass adds a stock check on
 * material_data_.
 */
#include "edit_detail_form.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "dalayer.h"
#include "document_lines.h"
#include "guarded_call.h"
#include "pop_material_form.h"
#include "stock_quantity.h"
#include "user_dialogs.h"
#include "warehouse_texts.h"

namespace Kerfmate {

TEditDetailForm::TEditDetailForm(const QSqlDatabase& db, UserDialogs& dialogs, bool with_price,
                                 const Vardel::IncomeDetailItem& line, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), with_price_(with_price), line_(line) {
    setWindowTitle(QStringLiteral("Редактирование"));
    material_ = new QLineEdit(this);
    material_->setObjectName(QStringLiteral("materialLineEdit"));
    // Read-only with an event filter: a mouse press opens the picker instead of placing a cursor.
    material_->setReadOnly(true);
    material_->setMinimumWidth(260);
    material_->installEventFilter(this);
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("quantityLineEdit"));
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("priceLineEdit"));
    unit_ = new QLabel(this);
    unit_->setObjectName(QStringLiteral("unitLabel"));
    sum_ = new QLabel(this);
    sum_->setObjectName(QStringLiteral("sumLabel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Материал"), material_);
    form->addRow(QStringLiteral("Количество"), quantity_);
    form->addRow(QStringLiteral("Цена"), price_);
    form->addRow(QStringLiteral("Ед. изм."), unit_);
    form->addRow(QStringLiteral("Сумма"), sum_);
    if (!with_price_) {
        // The price of a write-off line is neither entered nor stored.
        form->setRowVisible(price_, false);
        form->setRowVisible(sum_, false);
    }
    for (QLineEdit* edit : {quantity_, price_}) {
        // Leaving either field reads both, guarded so a thrown error is shown instead of escaping
        // the slot.
        connect(edit, &QLineEdit::editingFinished, this,
                [this] { RunGuarded(dialogs_, this, [this] { ReadFields(); }); });
    }

    QDialogButtonBox* buttons = OkCancelButtons(this, dialogs_, [this] { OkClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // A line opened for editing already names its material, so its data are loaded now; a new line
    // keeps a default material_data_ until a pick.
    if (!line_.material.empty()) {
        material_data_ = GetMaterialByName(db_, line_.material);
    }
    ShowFields();
}

void TEditDetailForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The picker opens only on the first show; the zero-delay timer lets the window appear before
    // the modal picker runs over it.
    if (!picked_on_show_) {
        picked_on_show_ = true;
        QTimer::singleShot(0, this,
                           [this] { RunGuarded(dialogs_, this, [this] { PickMaterial(); }); });
    }
}

bool TEditDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == material_ && event->type() == QEvent::MouseButtonPress) {
        RunGuarded(dialogs_, this, [this] { PickMaterial(); });
        // The press is consumed, so the read-only field never receives it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TEditDetailForm::PickMaterial() {
    const std::optional<QString> name =
        PickMaterialName(db_, dialogs_, QString::fromStdString(line_.material), this);
    // A cancelled picker keeps the previous material and unit.
    if (!name) {
        return;
    }
    line_.material = name->toStdString();
    // The unit is taken from the material record, replacing whatever unit the line had.
    material_data_ = GetMaterialByName(db_, line_.material);
    line_.unit = material_data_.unit_name;
    ShowFields();
}

void TEditDetailForm::ReadFields() {
    // A message box takes the focus from the field being read: that must not
    // read the fields again.
    if (reading_) {
        return;
    }
    reading_ = true;
    auto done = qScopeGuard([this] { reading_ = false; });
    // Numbers are read in the Russian locale, so a decimal comma is expected: "2,5" reads as 2.5,
    // while a value that fails to parse keeps the old amount.
    const QLocale locale(QLocale::Russian, QLocale::Russia);
    bool ok = false;
    const double quantity = locale.toDouble(quantity_->text().trimmed(), &ok);
    if (ok) {
        // With a price the amount is rounded to hundredths before the float cast, e.g. 1,237
        // becomes 1.24; a write-off amount is kept as typed.
        line_.quantity =
            static_cast<float>(with_price_ ? std::round(quantity * 100) / 100 : quantity);
    } else {
        dialogs_.Message(this, Caption::kInputError, kDecimalCommaText);
    }
    if (with_price_) {
        bool price_ok = false;
        const double price = locale.toDouble(price_->text().trimmed(), &price_ok);
        if (price_ok) {
            line_.price = static_cast<float>(price);
        } else if (ok) {
            dialogs_.Message(this, Caption::kInputError, kPriceNotNumberText);
        }
    }
    // Shows line_ again, which also puts a refused field back to its previous value.
    ShowFields();
}

void TEditDetailForm::ShowFields() {
    material_->setText(QString::fromStdString(line_.material));
    quantity_->setText(MoneyText(line_.quantity));
    // The price shows up to seven significant digits, with the no-break spaces the locale inserts
    // as group separators removed.
    price_->setText(QLocale(QLocale::Russian, QLocale::Russia)
                        .toString(static_cast<double>(line_.price), 'g', 7)
                        .remove(QChar(0x00A0)));
    unit_->setText(QString::fromStdString(line_.unit));
    sum_->setText(MoneyText(static_cast<double>(line_.quantity) * line_.price));
}

QString TEditDetailForm::Problems() const {
    QString problems;
    if (line_.material.empty()) {
        problems += QStringLiteral("Укажите материал. \n");
    }
    // Written as !(x > 0) so zero, negative values and NaN all count as missing.
    if (!(line_.quantity > 0)) {
        problems += QStringLiteral("Укажите количество материала. \n");
    }
    if (with_price_ && !(line_.price > 0)) {
        problems += QStringLiteral("Укажите цену материала. \n");
    }
    return problems;
}

void TEditDetailForm::OkClick() {
    // Reads the fields first, so a value typed without leaving its field still counts.
    ReadFields();
    const QString problems = Problems();
    // All problems go into one message and the dialog stays open.
    if (!problems.isEmpty()) {
        dialogs_.Message(this, Caption::kInputError, problems);
        return;
    }
    accept();
}

TEditIncomeDetailForm::TEditIncomeDetailForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                             const Vardel::IncomeDetailItem& line, QWidget* parent)
    : TEditDetailForm(db, dialogs, true, line, parent) {}

TEditOutcomeDetailForm::TEditOutcomeDetailForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                               const Vardel::IncomeDetailItem& line,
                                               QWidget* parent)
    : TEditDetailForm(db, dialogs, false, line, parent) {}

QString TEditOutcomeDetailForm::Problems() const {
    QString problems = TEditDetailForm::Problems();
    // The stock in the material's unit, compared as both are shown, with two
    // decimals: the stock as shown may go, a hundredth more may not.
    if (!Line().material.empty() &&
        Vardel::ExceedsStock(Material(), Material().cnt, Line().quantity)) {
        problems += QStringLiteral("Нельзя списать материала больше, чем есть на складе. \n");
    }
    return problems;
}

}  // namespace Kerfmate
