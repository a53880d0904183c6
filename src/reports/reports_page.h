#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Kerfmate {

// The reports page: the list "Отчеты" of the report templates found beside
// the program, the description of the chosen one and "Показать отчет". The
// main window decides what showing an entry does.
class TReportsPage : public QWidget {
    Q_OBJECT
public:
    explicit TReportsPage(QWidget* parent = nullptr);

    // Lists the templates of the folder (see ListedReports); the first entry
    // is chosen and described, and the description is hidden when the list
    // is empty.
    void FillList(const QString& folder, bool in_production);
    // Shows the description of an entry of the list.
    void Describe(int row);
    // The chosen entry; empty when none.
    QString SelectedReport() const;

    QListWidget* List() const { return list_; }
    QGroupBox* DescriptionBox() const { return description_box_; }
    QLabel* Description() const { return description_; }
    QPushButton* ShowButton() const { return show_button_; }

signals:
    // "Показать отчет" on the chosen entry.
    void showRequested(const QString& entry);

private:
    QString folder_;
    QListWidget* list_ = nullptr;
    QGroupBox* description_box_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* show_button_ = nullptr;
};

}  // namespace Kerfmate
