#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace Kerfmate {

class UserDialogs;

// "Отчет по состоянию склада.": the materials to report with a check box
// each, "Выбрать все" and "Выводить свободные остатки"; "Отчет" shows the
// stock state report of the checked materials and closes the window.
class TStoreStateReportForm : public QDialog {
    Q_OBJECT
public:
    TStoreStateReportForm(const QSqlDatabase& db, UserDialogs& dialogs, QWidget* parent = nullptr);

    QListWidget* MaterialsList() const { return materials_; }
    QCheckBox* SelectAllBox() const { return select_all_; }
    QCheckBox* FreePiecesBox() const { return free_pieces_; }
    QPushButton* ReportButton() const { return report_; }

    // "Отчет": refused with a message while no material is checked.
    void ReportClick();

private:
    QSqlDatabase db_;
    UserDialogs& dialogs_;
    QListWidget* materials_ = nullptr;
    QCheckBox* select_all_ = nullptr;
    QCheckBox* free_pieces_ = nullptr;
    QPushButton* report_ = nullptr;
};

}  // namespace Kerfmate
