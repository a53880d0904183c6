#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "warehouse_lines.h"

class QDialog;
class QDialogButtonBox;

class QMenu;
class QTableWidget;

namespace Kerfmate {

// The lines of a document dialog: a grid with one row per line and the
// commands "Добавить", "Редактировать", "Удалить" as buttons and as the
// grid's context menu. The line dialog is the caller's: it gets the line to
// edit and gives the edited line back, or nothing when it was cancelled.
class TDocumentLines : public QGroupBox {
    Q_OBJECT
public:
    using EditLine = std::function<std::optional<Vardel::IncomeDetailItem>(
        const Vardel::IncomeDetailItem& line)>;

    TDocumentLines(const QString& title, bool with_price, EditLine edit, QWidget* parent);

    QTableWidget* Grid() const { return grid_; }
    QMenu* Menu() const { return menu_; }
    const std::vector<Vardel::IncomeDetailItem>& Lines() const { return lines_; }
    void SetLines(std::vector<Vardel::IncomeDetailItem> lines);

    // "Добавить": a new line from an empty line dialog.
    void AddClick();
    // "Редактировать" and "Удалить": the line of the chosen row; nothing
    // without one.
    void EditClick();
    void DeleteClick();

private:
    void ShowLines();

    bool with_price_;
    EditLine edit_;
    std::vector<Vardel::IncomeDetailItem> lines_;
    QTableWidget* grid_ = nullptr;
    QMenu* menu_ = nullptr;
};

class UserDialogs;

// Before a document dialog closes without "OK": true when it has no lines, or
// when the user agrees to lose them.
bool MayDiscardLines(QWidget* dialog, UserDialogs& dialogs, const TDocumentLines& lines);

// The buttons "OK" (or the given text) and "Отмена" of a dialog: "OK" runs its
// command guarded (an error is shown, the dialog stays), "Отмена" rejects.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, UserDialogs& dialogs,
                                  const std::function<void()>& ok,
                                  const QString& ok_text = QStringLiteral("OK"));

// The buttons of a document dialog, "Печать", "OK" and "Отмена": the first two
// run their command guarded (an error is shown, the dialog stays), "Отмена"
// rejects. None is the default button, so Enter in the lines presses nothing.
QDialogButtonBox* DocumentButtons(QDialog* dialog, UserDialogs& dialogs,
                                  const std::function<void()>& print,
                                  const std::function<void()>& ok);

}  // namespace Kerfmate
