#pragma once

#include <QDialog>
#include <QList>

#include "detail_table_import.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace Kerfmate {

// "Импорт деталей": the rows read from a spreadsheet before they become
// details. Every row is shown with the number it had in the file or the
// pasted block; a row that cannot be used is marked red with the reason
// (column, what was read, what is wanted) and is not taken. Nothing is added
// until "Добавить" is pressed; "Отмена" adds nothing.
class TDetailImportForm : public QDialog {
    Q_OBJECT
public:
    enum Column {
        kRow,
        kName,
        kLength,
        kWidth,
        kCount,
        kMaterial,
        kTexture,
        kProblem,
        kColumnCount
    };

    // source says where the rows come from; rows without a material get
    // default_material.
    TDetailImportForm(const DetailTable& table, const QString& source,
                      const QString& default_material, QWidget* parent = nullptr);

    // The rows that will be added, in order, their materials filled in.
    QList<ImportedDetail> UsableRows() const;

    QTableWidget* Grid() const { return grid_; }
    QLabel* SummaryLabel() const { return summary_; }
    QPushButton* OkButton() const { return ok_; }

private:
    DetailTable table_;
    QString default_material_;
    QTableWidget* grid_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace Kerfmate
