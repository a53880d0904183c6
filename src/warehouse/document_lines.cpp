/*
 * Builds the line grid of the warehouse document dialogs and the button rows those dialogs share.
 * TDocumentLines keeps the lines in lines_ and treats the grid only as a view of it: every change
 * (SetLines, add, edit, delete) alters lines_ first, then ShowLines rebuilds all rows, so grid row
 * r always shows lines_[r]. The line dialog is the edit_ callback given by the owner, and an empty
 * optional from it leaves lines_ as it was. MayDiscardLines, OkCancelButtons and DocumentButtons
 * connect closing, OK and printing through UserDialogs and RunGuarded.
 */
#include "document_lines.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "guarded_call.h"
#include "user_dialogs.h"
#include "warehouse_texts.h"

namespace Kerfmate {

TDocumentLines::TDocumentLines(const QString& title, bool with_price, EditLine edit,
                               QWidget* parent)
    : QGroupBox(title, parent), with_price_(with_price), edit_(std::move(edit)) {
    // Columns 0 to 3 are always there; with a price, columns 4 and 5 hold price and sum, so a
    // priced grid has six columns and an unpriced one four, and ShowLines builds its cells in this
    // same order.
    QStringList headers = {QStringLiteral("Номер"), QStringLiteral("Материал"),
                           QStringLiteral("Ед. изм."), QStringLiteral("Кол-во")};
    if (with_price_) {
        headers << QStringLiteral("Цена") << QStringLiteral("Сумма");
    }
    grid_ = new QTableWidget(0, static_cast<int>(headers.size()), this);
    grid_->setObjectName(QStringLiteral("linesTableWidget"));
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->hide();
    // Cells are never edited in place; every change goes through edit_ by double-click, button or
    // menu.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1, the material name, takes the spare width while the other columns fit their
    // contents.
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditClick(); });

    menu_ = new QMenu(grid_);
    menu_->setObjectName(QStringLiteral("linesMenu"));
    auto* buttons = new QHBoxLayout;
    // Makes each command twice, as a menu action and as a push button, both calling the same
    // member; setAutoDefault(false) keeps Enter from pressing the button.
    const auto command = [this, buttons](const QString& text, const char* name,
                                         void (TDocumentLines::*fn)()) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        connect(action, &QAction::triggered, this, fn);
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, fn);
        buttons->addWidget(button);
    };
    command(QStringLiteral("Добавить"), "add", &TDocumentLines::AddClick);
    command(QStringLiteral("Редактировать"), "edit", &TDocumentLines::EditClick);
    command(QStringLiteral("Удалить"), "delete", &TDocumentLines::DeleteClick);
    buttons->addStretch();
    // A right-click first selects the row under the cursor, so Edit and Delete from the menu act
    // on that row; on empty space rowAt gives -1, the selection stays as it was and the menu still
    // opens.
    connect(grid_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = grid_->rowAt(at.y());
        if (row >= 0) {
            grid_->selectRow(row);
        }
        menu_->popup(grid_->viewport()->mapToGlobal(at));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
}

void TDocumentLines::SetLines(std::vector<Vardel::IncomeDetailItem> lines) {
    lines_ = std::move(lines);
    ShowLines();
}

void TDocumentLines::AddClick() {
    // The dialog starts from a default line; an accepted line goes to the end and its row is
    // selected, e.g. with three lines the new one is row 3, shown with number 4.
    if (std::optional<Vardel::IncomeDetailItem> line = edit_(Vardel::IncomeDetailItem{})) {
        lines_.push_back(std::move(*line));
        ShowLines();
        grid_->selectRow(static_cast<int>(lines_.size()) - 1);
    }
}

void TDocumentLines::EditClick() {
    const int row = grid_->currentRow();
    // Acts only when a row is both current and selected; ShowLines clears both after every
    // rebuild, so after a delete nothing is chosen until the user picks a row again.
    if (row < 0 || row >= static_cast<int>(lines_.size()) || grid_->selectedItems().isEmpty()) {
        return;
    }
    if (std::optional<Vardel::IncomeDetailItem> line = edit_(lines_[static_cast<size_t>(row)])) {
        lines_[static_cast<size_t>(row)] = std::move(*line);
        ShowLines();
        grid_->selectRow(row);
    }
}

void TDocumentLines::DeleteClick() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(lines_.size()) || grid_->selectedItems().isEmpty()) {
        return;
    }
    // Later lines move up one row, and ShowLines renumbers them from 1.
    lines_.erase(lines_.begin() + row);
    ShowLines();
}

void TDocumentLines::ShowLines() {
    // The grid is rebuilt whole each time; clearContents deletes the old items before the new ones
    // are set.
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(lines_.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const Vardel::IncomeDetailItem& line = lines_[static_cast<size_t>(r)];
        // Column 0 is the line's 1-based position in lines_, not a stored value.
        QStringList cells = {QString::number(r + 1), QString::fromStdString(line.material),
                             QString::fromStdString(line.unit), MoneyText(line.quantity)};
        if (with_price_) {
            cells << MoneyText(line.price)
                  << MoneyText(static_cast<double>(line.quantity) * line.price);
        }
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Number, quantity, price and sum are right-aligned; material and unit, columns 1 and
            // 2, stay left.
            if (c == 0 || c >= 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid_->setItem(r, c, item);
        }
    }
    grid_->clearSelection();
    grid_->setCurrentCell(-1, -1);
}

bool MayDiscardLines(QWidget* dialog, UserDialogs& dialogs, const TDocumentLines& lines) {
    const size_t count = lines.Lines().size();
    // A document without lines closes without asking.
    if (count == 0) {
        return true;
    }
    // The number of lines goes into the question, and only Yes allows closing.
    return dialogs.Ask(dialog, Caption::kConfirm,
                       QStringLiteral("Документ не сохранен, введенные строки (%1) будут "
                                      "потеряны.\nЗакрыть без сохранения?")
                           .arg(count),
                       DialogButtons::YesNo) == DialogAnswer::Yes;
}

namespace {

// Adds "OK" (or the given text), run guarded, and "Отмена", which rejects.
void AddOkCancel(QDialogButtonBox* buttons, QDialog* dialog, UserDialogs& dialogs,
                 const std::function<void()>& ok, const QString& ok_text) {
    QPushButton* ok_button = buttons->addButton(ok_text, QDialogButtonBox::AcceptRole);
    ok_button->setObjectName(QStringLiteral("okButton"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // The command is captured by copy, so the std::function passed in may end before the dialog;
    // dialogs is captured by reference and must outlive the dialog.
    QObject::connect(ok_button, &QPushButton::clicked, dialog,
                     [dialog, &dialogs, ok] { RunGuarded(dialogs, dialog, ok); });
    // The slot is virtual: a dialog that asks before closing does so here too.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

QDialogButtonBox* OkCancelButtons(QDialog* dialog, UserDialogs& dialogs,
                                  const std::function<void()>& ok, const QString& ok_text) {
    // The box is parented to the dialog, which owns it; the caller still places it in a layout.
    auto* buttons = new QDialogButtonBox(dialog);
    AddOkCancel(buttons, dialog, dialogs, ok, ok_text);
    return buttons;
}

QDialogButtonBox* DocumentButtons(QDialog* dialog, UserDialogs& dialogs,
                                  const std::function<void()>& print,
                                  const std::function<void()>& ok) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* print_button =
        buttons->addButton(QStringLiteral("Печать"), QDialogButtonBox::ActionRole);
    print_button->setObjectName(QStringLiteral("printButton"));
    QObject::connect(print_button, &QPushButton::clicked, dialog,
                     [dialog, &dialogs, print] { RunGuarded(dialogs, dialog, print); });
    AddOkCancel(buttons, dialog, dialogs, ok, QStringLiteral("OK"));
    // Clears autoDefault on all three buttons, including those AddOkCancel added, so Enter in the
    // lines grid presses none of them.
    for (QAbstractButton* b : buttons->buttons()) {
        static_cast<QPushButton*>(b)->setAutoDefault(false);
    }
    return buttons;
}

}  // namespace Kerfmate
