/*
 * Popup dialog that lists materials from a MaterialChoiceModel in a table, with the length, width,
 * kerf and stock of the current row beside it. Moving the current row, double-clicking, the
 * buttons and an optional barcode field all go through ChooseRow or done. done records the id and
 * name of the current row before closing with kResultOk, kResultCancel or kResultForAll.
 * PickMaterialName shows it at the cursor with the given material preselected and returns the name
 * only on OK.
 */
#include "pop_material_form.h"

#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "barcode_field.h"
#include "label_codes.h"
#include "material_choice_model.h"
#include "russian_texts.h"
#include "stored_remainders.h"
#include "user_dialogs.h"

namespace Kerfmate {

// Reads the rows from the database and delegates to the row constructor.
TPopMaterialForm::TPopMaterialForm(const QSqlDatabase& db, QWidget* parent)
    : TPopMaterialForm(ReadPickerMaterials(db), parent) {}

TPopMaterialForm::TPopMaterialForm(std::vector<PickerMaterial> rows, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("popMaterialForm"));
    setWindowModality(Qt::ApplicationModal);
    model_ = new MaterialChoiceModel(std::move(rows), this);
    Build();
    // With at least one row, the first is current from the start, so done always has a row to
    // record.
    if (model_->rowCount() > 0) {
        ChooseRow(0);
    }
}

void TPopMaterialForm::Build() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xFA, 0xFF));
    setPalette(p);
    setAutoFillBackground(true);

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("materialsTableView"));
    list_->setModel(model_);
    // The code column is hidden; a row's id is read from the model instead.
    list_->setColumnHidden(MaterialChoiceModel::kCode, true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->setWordWrap(false);
    list_->horizontalHeader()->setSectionResizeMode(MaterialChoiceModel::kGroup,
                                                    QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(MaterialChoiceModel::kName,
                                                    QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumWidth(420);
    list_->installEventFilter(this);
    // Keyboard or mouse moves of the current row update remembered_code_ and the info panel.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    remembered_code_ = model_->Row(current.row()).material_id;
                    ShowInfo();
                }
            });
    connect(list_, &QTableView::doubleClicked, this, [this] { done(kResultOk); });

    auto* info = new QGroupBox(QStringLiteral("Дополнительная информация"), this);
    auto* grid = new QGridLayout(info);
    const auto add_line = [&](int row, const QString& caption, QLabel*& value) {
        grid->addWidget(new QLabel(caption, info), row, 0);
        value = new QLabel(info);
        value->setMinimumWidth(90);
        grid->addWidget(value, row, 1);
    };
    // length_ shows the row's width and width_ its height (see ShowInfo).
    add_line(0, QStringLiteral("Длина"), length_);
    add_line(1, QStringLiteral("Ширина"), width_);
    add_line(2, QStringLiteral("Ширина реза"), kerf_);
    add_line(3, QStringLiteral("Кол-во"), quantity_);
    grid->setRowStretch(4, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    for_all_ = new QPushButton(QStringLiteral("Для всех"), this);
    for_all_->setObjectName(QStringLiteral("forAllButton"));
    connect(ok_, &QPushButton::clicked, this, [this] { done(kResultOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    connect(for_all_, &QPushButton::clicked, this, [this] { done(kResultForAll); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(for_all_);
    buttons->addStretch();
    buttons->addWidget(cancel_);

    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addWidget(info);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(660, 300);
}

void TPopMaterialForm::SetForAllVisible(bool visible) {
    for_all_->setVisible(visible);
}

// Only the first call adds the field. The database is kept for later remainder lookups.
void TPopMaterialForm::EnableScanning(const QSqlDatabase& db) {
    if (barcode_ != nullptr) {
        return;
    }
    db_ = db;
    barcode_ = new BarcodeField(
        QStringLiteral("Отсканируйте наклейку остатка: выбирается материал остатка"), this);
    connect(barcode_, &BarcodeField::Scanned, this,
            [this](const QString& code) { RemainderScanned(code); });
    // Index 1 puts the field between the list row and the buttons.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, barcode_);
}

// A code that does not parse, or an invalid database, skips the lookup. A lookup that throws shows
// the exception text in the field.
void TPopMaterialForm::RemainderScanned(const QString& code) {
    const std::optional<int32_t> key = Vardel::ParseRemainderCode(code.toStdString());
    std::optional<StoredRemainder> found;
    try {
        found = key && db_.isValid() ? FindRemainder(db_, *key) : std::nullopt;
    } catch (const std::exception& e) {
        barcode_->ShowMissing(QString::fromUtf8(e.what()));
        return;
    }
    const QString material = found ? QString::fromStdString(found->material) : QString();
    // A remainder whose material is not in this list is reported as missing, the same as one not
    // found.
    if (!found || model_->RowOfName(material) < 0) {
        barcode_->ShowMissing(QStringLiteral("Остатка с кодом «%1» на складе нет.").arg(code));
        return;
    }
    SetCurrentMaterial(material);
    barcode_->ShowFound(QStringLiteral("Остаток %1 x %2: выбран материал «%3».")
                            .arg(found->width)
                            .arg(found->height)
                            .arg(material));
}

// An unknown name falls back to the first row; an empty list changes nothing.
void TPopMaterialForm::SetCurrentMaterial(const QString& name) {
    const int row = model_->RowOfName(name);
    if (model_->rowCount() > 0) {
        ChooseRow(row < 0 ? 0 : row);
    }
}

// Selects the first row whose name starts with the text, ignoring case. No match leaves the
// selection as it was.
void TPopMaterialForm::SeekName(const QString& start) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (QString::fromStdString(model_->Row(row).name).startsWith(start, Qt::CaseInsensitive)) {
            ChooseRow(row);
            return;
        }
    }
}

// Opens at the point. If the dialog would pass the right edge it opens to the left of the point;
// if it would pass the bottom it is lifted, but not above the top. For example, with a bottom of
// 1079, a height of 300 and y = 900, y becomes 779.
void TPopMaterialForm::PlaceAt(const QPoint& global) {
    QPoint at = global;
    const QScreen* screen = QGuiApplication::screenAt(global);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        if (at.x() + width() > area.right()) {
            at.rx() -= width();
        }
        if (at.y() + height() > area.bottom()) {
            at.ry() = std::max(area.top(), area.bottom() - height());
        }
    }
    move(at);
}

// Out-of-range rows are ignored. The index uses the name column because the code column is hidden.
// remembered_code_ and the panel are set here directly as well.
void TPopMaterialForm::ChooseRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const QModelIndex index = model_->index(row, MaterialChoiceModel::kName);
    list_->setCurrentIndex(index);
    list_->selectRow(row);
    remembered_code_ = model_->Row(row).material_id;
    ShowInfo();
}

int TPopMaterialForm::CurrentRow() const {
    return list_->currentIndex().row();
}

void TPopMaterialForm::ShowInfo() {
    const int row = CurrentRow();
    if (row < 0) {
        return;
    }
    const PickerMaterial& r = model_->Row(row);
    length_->setText(QString::number(r.width));
    width_->setText(QString::number(r.height));
    kerf_->setText(QString::number(r.saw_width));
    quantity_->setText(QuantityLabel(r));
}

QString TPopMaterialForm::LengthText() const {
    return length_->text();
}
QString TPopMaterialForm::WidthText() const {
    return width_->text();
}
QString TPopMaterialForm::KerfText() const {
    return kerf_->text();
}
QString TPopMaterialForm::QuantityText() const {
    return quantity_->text();
}

// Only "шт.", "м. п." and "м. кв." get a figure. Any other unit gives a space and the unit name
// alone.
QString TPopMaterialForm::QuantityLabel(const PickerMaterial& row) {
    const QString unit = QString::fromStdString(row.unit_name);
    const bool known = unit == QStringLiteral("шт.") || unit == QStringLiteral("м. п.") ||
                       unit == QStringLiteral("м. кв.");
    if (!known) {
        return QLatin1Char(' ') + unit;
    }
    return TwoDecimalsText(StockInUnit(row)) + QLatin1Char(' ') + unit;
}

// Every close, Cancel included, records the current row. With no current row the previous results
// stay.
void TPopMaterialForm::done(int result) {
    const int row = CurrentRow();
    if (row >= 0) {
        result_id_ = model_->Row(row).material_id;
        result_name_ = QString::fromStdString(model_->Row(row).name);
    }
    QDialog::done(result);
}

// Escape and closing the window end here, so they close through done with kResultCancel.
void TPopMaterialForm::reject() {
    done(kResultCancel);
}

// Draws a two-pixel black frame inside the edges, since the popup has no window frame.
void TPopMaterialForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

bool TPopMaterialForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Tab in the list are consumed and move focus to OK instead.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            ok_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> PickMaterialName(const QSqlDatabase& db, UserDialogs& dialogs,
                                        const QString& current, QWidget* parent, bool scanning) {
    TPopMaterialForm form(db, parent);
    // "Для всех" is hidden here, so only OK and Cancel can close the dialog through its buttons.
    form.SetForAllVisible(false);
    if (scanning) {
        form.EnableScanning(db);
    }
    form.SetCurrentMaterial(current);
    form.PlaceAt(QCursor::pos());
    if (dialogs.RunModal(&form) != TPopMaterialForm::kResultOk) {
        return std::nullopt;
    }
    return form.ResultName();
}

}  // namespace Kerfmate
