#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include "material_data.h"
#include "warehouse_lines.h"

class QLabel;
class QLineEdit;

namespace Kerfmate {

class UserDialogs;

// "Редактирование": one line of a warehouse document. The material is chosen
// in the material picker, which opens as the window shows and again on a
// click in "Материал"; the amount is typed in the material's unit, with a
// decimal comma. "OK" closes the window only for a complete line.
class TEditDetailForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* MaterialEdit() const { return material_; }
    QLineEdit* QuantityEdit() const { return quantity_; }
    QLineEdit* PriceEdit() const { return price_; }
    QLabel* UnitLabel() const { return unit_; }
    QLabel* SumLabel() const { return sum_; }

    // Opens the material picker; a picked material fills the material and
    // its unit.
    void PickMaterial();
    // Reads the fields into the line, as leaving a field does, and shows
    // them again; an amount that is not a number is refused with a message
    // and the previous value stays.
    void ReadFields();
    // "OK": the fields are read and the line checked; the window closes when
    // the line is complete, else the missing items are listed.
    void OkClick();

    const Vardel::IncomeDetailItem& Line() const { return line_; }

protected:
    TEditDetailForm(const QSqlDatabase& db, UserDialogs& dialogs, bool with_price,
                    const Vardel::IncomeDetailItem& line, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The problems of the line, each text ending with its line break.
    virtual QString Problems() const;
    const Vardel::SMaterialData& Material() const { return material_data_; }

private:
    void ShowFields();

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    bool with_price_;
    Vardel::IncomeDetailItem line_;
    Vardel::SMaterialData material_data_;
    QLineEdit* material_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLabel* unit_ = nullptr;
    QLabel* sum_ = nullptr;
    bool picked_on_show_ = false;
    bool reading_ = false;
};

// A line of an income or an issue: material, amount and price.
class TEditIncomeDetailForm : public TEditDetailForm {
    Q_OBJECT
public:
    TEditIncomeDetailForm(const QSqlDatabase& db, UserDialogs& dialogs,
                          const Vardel::IncomeDetailItem& line, QWidget* parent = nullptr);
};

// A line of a write-off act: material and amount, at most what is in stock.
class TEditOutcomeDetailForm : public TEditDetailForm {
    Q_OBJECT
public:
    TEditOutcomeDetailForm(const QSqlDatabase& db, UserDialogs& dialogs,
                           const Vardel::IncomeDetailItem& line, QWidget* parent = nullptr);

protected:
    QString Problems() const override;
};

}  // namespace Kerfmate
