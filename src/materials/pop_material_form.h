#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <cstdint>
#include <optional>

#include <vector>

#include "picker_materials.h"

class QLabel;
class QPushButton;
class QTableView;

namespace Kerfmate {

class BarcodeField;
class MaterialChoiceModel;
class UserDialogs;

// The material picker: a borderless pop-up list of materials with an
// information panel, from which the order grid, the detail editor and the
// new-good dialog choose the material of a detail.
class TPopMaterialForm : public QDialog {
    Q_OBJECT
public:
    // Modal results.
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultForAll = 8;

    // Opens the picker's query on the connection.
    TPopMaterialForm(const QSqlDatabase& db, QWidget* parent = nullptr);
    TPopMaterialForm(std::vector<PickerMaterial> rows, QWidget* parent = nullptr);

    void SetForAllVisible(bool visible);
    // Shows "Штрихкод": a remainder's code scanned into it chooses the
    // remainder's material, looked up in the database.
    void EnableScanning(const QSqlDatabase& db);
    BarcodeField* Barcode() const { return barcode_; }
    void RemainderScanned(const QString& code);
    // Locates the row of that material and makes it current; the first row
    // when there is no such material.
    void SetCurrentMaterial(const QString& name);
    // Makes current the first material whose name starts with `start`
    // (letter case aside); the current row stays when there is none.
    void SeekName(const QString& start);
    // Places the window with its top-left corner at a screen point, moved left
    // by its own width when it would leave the screen.
    void PlaceAt(const QPoint& global);

    // Makes a row current as a click on it does.
    void ChooseRow(int row);
    int CurrentRow() const;

    // The information panel of the current row.
    QString LengthText() const;
    QString WidthText() const;
    QString KerfText() const;
    QString QuantityText() const;

    // The results, set whenever the window closes.
    QString ResultName() const { return result_name_; }
    int32_t ResultId() const { return result_id_; }

    // The "Кол-во" text of a row: the quantity in the row's unit rounded to
    // two decimals, a space and the unit name.
    static QString QuantityLabel(const PickerMaterial& row);

    void done(int result) override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowInfo();

    MaterialChoiceModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* length_ = nullptr;
    QLabel* width_ = nullptr;
    QLabel* kerf_ = nullptr;
    QLabel* quantity_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* for_all_ = nullptr;
    BarcodeField* barcode_ = nullptr;
    QSqlDatabase db_;
    int32_t remembered_code_ = -1;
    QString result_name_;
    int32_t result_id_ = -1;
};

// Opens the picker at the pointer without "Для всех", with `current` chosen
// and "Штрихкод" shown when `scanning`; the picked material's name, or
// nullopt when the picker was cancelled.
std::optional<QString> PickMaterialName(const QSqlDatabase& db, UserDialogs& dialogs,
                                        const QString& current, QWidget* parent,
                                        bool scanning = false);

}  // namespace Kerfmate
