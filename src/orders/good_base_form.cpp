/*
 * Dialog over the goods catalogue: a goods grid whose name and comment edits are posted to the
 * database, a read-only grid of the current good's details, and the good's picture. In select mode
 * OK hands back the current good; in manage mode right-click menus add and delete goods and
 * details. A change of current good reloads details and picture, and loading_ holds that back, as
 * well as posting, while ShowGoods refills the grid. Each slot body runs through Guarded, and
 * UpdateCommands enables buttons and menu actions from the current good, has_picture_ and
 * detail_keys_.
 */
#include "good_base_form.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "cell_delegate.h"
#include "detail_add_form.h"
#include "guarded_call.h"
#include "pop_material_form.h"
#include "select_grid.h"
#include "user_dialogs.h"

namespace Kerfmate {

// The formats listed are the ones OpenPicture's error message asks for.
const QString TGoodBaseForm::kPictureFilter =
    QStringLiteral("Файлы картинок (*.bmp *.png *.jpg *.jpeg)");

namespace {

const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");
// The picture label keeps this size; ShowPicture scales into it less 4 pixels each way.
constexpr QSize kPictureSize(260, 195);

}  // namespace

template <typename Fn>
void TGoodBaseForm::Guarded(Fn&& fn) {
    // Every slot body, menu command and picker call passes through here to RunGuarded with the
    // form's dialogs object.
    RunGuarded(dialogs_, this, std::forward<Fn>(fn));
}

TGoodBaseForm::TGoodBaseForm(const QSqlDatabase& db, UserDialogs& dialogs, Mode mode,
                             QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), mode_(mode) {
    setObjectName(QStringLiteral("goodBaseForm"));
    setWindowTitle(QStringLiteral("Банк изделий"));
    Build();
    // Called once, before the goods are first listed.
    RenumberCatalogGoods(db_);
    // Opens on the first good, if there is one.
    ShowGoods(0);
}

void TGoodBaseForm::Build() {
    goods_grid_ = new SelectGrid(0, kGoodsColumnCount, this);
    goods_grid_->setObjectName(QStringLiteral("goodsTableWidget"));
    goods_grid_->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Примечание")});
    // Name and comment stay typed cells; their edits arrive through cellEdited and are posted by
    // PostGood.
    goods_grid_->SetReadOnlyColumns({kGoodNo});
    goods_editor_ = new CellDelegate({}, goods_grid_);
    goods_grid_->setItemDelegate(goods_editor_);
    goods_grid_->setColumnWidth(kGoodNo, 40);
    goods_grid_->setColumnWidth(kGoodName, 260);
    goods_grid_->horizontalHeader()->setStretchLastSection(true);
    connect(goods_grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // loading_ blocks reloads while ShowGoods fills the grid, which reloads once
                // itself at the end; a move within the same row reloads nothing.
                if (!loading_ && row != previous) {
                    Guarded([&] {
                        ListDetails();
                        ShowPicture();
                    });
                }
            });
    connect(goods_grid_, &SelectGrid::cellEdited, this,
            [this](int row, int, const QString&) { Guarded([&] { PostGood(row); }); });

    details_grid_ = new SelectGrid(0, kDetailColumnCount, this);
    details_grid_->setObjectName(QStringLiteral("detailsTableWidget"));
    details_grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Код"), QStringLiteral("Наименование"), QStringLiteral("Длина"),
         QStringLiteral("Ширина"), QStringLiteral("Количество"), QStringLiteral("Материал"),
         QStringLiteral("Текстура")});
    // Every details column is read-only and edit triggers are off: details change only through the
    // menu.
    details_grid_->SetReadOnlyColumns({kCode, kName, kLength, kWidth, kCount, kMaterial, kTexture});
    details_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One width per details column, in column order.
    const int widths[] = {45, 220, 70, 70, 85, 230, 70};
    for (int c = 0; c < kDetailColumnCount; ++c) {
        details_grid_->setColumnWidth(c, widths[c]);
    }
    details_grid_->horizontalHeader()->setStretchLastSection(true);

    auto* picture_box = new QGroupBox(QStringLiteral("Изображение изделия"), this);
    picture_ = new QLabel(picture_box);
    picture_->setObjectName(QStringLiteral("pictureLabel"));
    picture_->setFixedSize(kPictureSize);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    open_picture_ = new QPushButton(QStringLiteral("Открыть файл"), picture_box);
    open_picture_->setObjectName(QStringLiteral("openPictureButton"));
    open_picture_->setToolTip(QStringLiteral("Картинка изделия из файла BMP, PNG или JPEG"));
    clear_picture_ = new QPushButton(QStringLiteral("Очистить"), picture_box);
    clear_picture_->setObjectName(QStringLiteral("clearPictureButton"));
    connect(open_picture_, &QPushButton::clicked, this,
            [this] { Guarded([&] { OpenPicture(); }); });
    connect(clear_picture_, &QPushButton::clicked, this,
            [this] { Guarded([&] { ClearPicture(); }); });
    auto* picture_buttons = new QHBoxLayout;
    picture_buttons->addWidget(open_picture_);
    picture_buttons->addWidget(clear_picture_);
    auto* picture_layout = new QVBoxLayout(picture_box);
    picture_layout->addWidget(picture_);
    picture_layout->addLayout(picture_buttons);
    picture_layout->addStretch();

    // In select mode OK picks the good and Cancel is shown; in manage mode the single button
    // closes the dialog.
    ok_ = new QPushButton(mode_ == Mode::kSelect ? QStringLiteral("OK") : QStringLiteral("Закрыть"),
                          this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setVisible(mode_ == Mode::kSelect);
    connect(ok_, &QPushButton::clicked, this, [this] { Guarded([&] { OkClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, &TGoodBaseForm::reject);

    goods_menu_ = new QMenu(this);
    goods_menu_->setObjectName(QStringLiteral("goodsMenu"));
    details_menu_ = new QMenu(this);
    details_menu_->setObjectName(QStringLiteral("detailsMenu"));
    // Each action gets an object name so UpdateCommands can find it; command is a member pointer
    // called inside Guarded.
    const auto add = [this](QMenu* menu, const QString& text, const char* name, auto command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, command] { Guarded([&] { (this->*command)(); }); });
    };
    add(goods_menu_, QStringLiteral("Добавить изделие"), "addGoodAction", &TGoodBaseForm::AddGood);
    add(goods_menu_, QStringLiteral("Удалить изделие"), "deleteGoodAction",
        &TGoodBaseForm::DeleteGood);
    add(details_menu_, QStringLiteral("Добавить деталь"), "addDetailAction",
        &TGoodBaseForm::AddDetail);
    add(details_menu_, QStringLiteral("Удалить деталь"), "deleteDetailAction",
        &TGoodBaseForm::DeleteDetail);
    // The context menus belong to management mode only.
    if (mode_ == Mode::kManage) {
        connect(goods_grid_, &SelectGrid::menuRequested, this,
                [this](const QPoint& global) { goods_menu_->popup(global); });
        connect(details_grid_, &SelectGrid::menuRequested, this,
                [this](const QPoint& global) { details_menu_->popup(global); });
    }

    auto* top = new QHBoxLayout;
    auto* goods_column = new QVBoxLayout;
    auto* goods_title = new QLabel(QStringLiteral("Изделия"), this);
    goods_column->addWidget(goods_title);
    goods_column->addWidget(goods_grid_, 1);
    top->addLayout(goods_column, 1);
    top->addWidget(picture_box);

    auto* buttons = new QHBoxLayout;
    if (mode_ == Mode::kManage) {
        auto* hint = new QLabel(
            QStringLiteral("Изделия и детали добавляются и удаляются через меню, которое "
                           "открывается щелчком правой кнопки по списку."),
            this);
        hint->setObjectName(QStringLiteral("menuHintLabel"));
        hint->setWordWrap(true);
        buttons->addWidget(hint, 1);
    } else {
        buttons->addStretch();
    }
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    // Goods and picture take three parts of the spare height, details two.
    layout->addLayout(top, 3);
    layout->addWidget(new QLabel(QStringLiteral("Детали изделия"), this));
    layout->addWidget(details_grid_, 2);
    layout->addLayout(buttons);
    resize(900, 620);
}

int32_t TGoodBaseForm::CurrentGoodId() const {
    // Gives -1 when no row is current or the row lies outside goods_.
    const int row = goods_grid_->currentRow();
    return row >= 0 && row < goods_.size() ? goods_[row].good_id : -1;
}

void TGoodBaseForm::ShowGoods(int row) {
    // Set so that the grid's signals during the fill neither reload details nor post edits.
    loading_ = true;
    goods_ = ListCatalogGoods(db_);
    goods_grid_->SetRows(static_cast<int>(goods_.size()));
    for (int r = 0; r < goods_.size(); ++r) {
        // The number column shows the good's catalogue id, not its row position.
        goods_grid_->SetText(r, kGoodNo, QString::number(goods_[r].good_id));
        goods_grid_->SetText(r, kGoodName, goods_[r].name);
        goods_grid_->SetText(r, kGoodComment, goods_[r].comment);
    }
    goods_grid_->ApplyRowHeight();
    if (!goods_.isEmpty()) {
        // The row is clamped: AddGood's maximum lands on the last good, and deleting the last of 5
        // goods at row 4 selects row 3.
        goods_grid_->SetCurrentQuietly(std::clamp(row, 0, static_cast<int>(goods_.size()) - 1),
                                       kGoodName);
    }
    loading_ = false;
    // Run after loading_ clears, so details and picture follow the good just made current, or
    // clear when there is none.
    ListDetails();
    ShowPicture();
}

void TGoodBaseForm::ChooseGood(int row) {
    goods_grid_->setCurrentCell(row, kGoodName);
}

void TGoodBaseForm::ListDetails() {
    const int32_t good_id = CurrentGoodId();
    // With no good the list is empty and the details grid is cleared.
    const QList<CatalogDetail> details =
        good_id > 0 ? ListCatalogDetails(db_, good_id) : QList<CatalogDetail>();
    detail_keys_.clear();
    details_grid_->SetRows(static_cast<int>(details.size()));
    for (int r = 0; r < details.size(); ++r) {
        const CatalogDetail& d = details[r];
        // detail_keys_ runs parallel to the grid rows; DeleteDetail uses row r's key.
        detail_keys_.push_back(d.detail_key);
        details_grid_->SetText(r, kCode, QString::number(d.detail_id));
        details_grid_->SetText(r, kName, d.name);
        // The catalogue's width fills the Length column and its height the Width column.
        details_grid_->SetText(r, kLength, QString::number(d.width));
        details_grid_->SetText(r, kWidth, QString::number(d.height));
        details_grid_->SetText(r, kCount, QString::number(d.cnt));
        details_grid_->SetText(r, kMaterial, d.material);
        // Текстура reads "нет" for a detail that may be turned and "да" for one that may not.
        details_grid_->SetText(r, kTexture, d.is_rotatable ? kNo : kYes);
    }
    details_grid_->ApplyRowHeight();
    UpdateCommands();
}

void TGoodBaseForm::ShowPicture() {
    const int32_t good_id = CurrentGoodId();
    QPixmap pixmap;
    if (good_id > 0) {
        // Bytes that do not decode leave the pixmap null, which shows as no picture.
        pixmap.loadFromData(CatalogGoodImage(db_, good_id));
    }
    // UpdateCommands reads has_picture_ to enable Clear.
    has_picture_ = !pixmap.isNull();
    if (pixmap.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(QStringLiteral("Нет изображения"));
    } else {
        // Scaled with its aspect ratio kept so it fits inside the label's frame.
        picture_->setPixmap(pixmap.scaled(kPictureSize - QSize(4, 4), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
    }
    UpdateCommands();
}

void TGoodBaseForm::UpdateCommands() {
    const bool has_good = CurrentGoodId() > 0;
    open_picture_->setEnabled(has_good);
    clear_picture_->setEnabled(has_good && has_picture_);
    // addAction(text) makes the menu the action's parent, so findChild finds each action by the
    // name set in Build.
    goods_menu_->findChild<QAction*>(QStringLiteral("deleteGoodAction"))->setEnabled(has_good);
    details_menu_->findChild<QAction*>(QStringLiteral("addDetailAction"))->setEnabled(has_good);
    details_menu_->findChild<QAction*>(QStringLiteral("deleteDetailAction"))
        ->setEnabled(!detail_keys_.isEmpty());
    // In manage mode OK closes the dialog and is never disabled here.
    if (mode_ == Mode::kSelect) {
        ok_->setEnabled(has_good);
    }
}

void TGoodBaseForm::PostGood(int row) {
    // Edits made during a fill, and rows outside goods_, are ignored.
    if (loading_ || row < 0 || row >= goods_.size()) {
        return;
    }
    CatalogGood& good = goods_[row];
    const QString name = goods_grid_->Text(row, kGoodName);
    const QString comment = goods_grid_->Text(row, kGoodComment);
    // Nothing is written when neither value changed, e.g. an edit that ends with the same text.
    if (name == good.name && comment == good.comment) {
        return;
    }
    // Only kPosted keeps the new values in goods_; every other outcome shows a message and then
    // puts the stored values back into the cells.
    const CatalogPost post = PostCatalogGood(db_, good.good_id, name, comment);
    switch (post.outcome) {
        case CatalogPost::kPosted:
            good.name = name;
            good.comment = comment;
            return;
        case CatalogPost::kEmptyName:
            dialogs_.Message(
                this, Caption::kInputError,
                QStringLiteral(
                    "Вы не можете вставить пустую строку. Заполните столбец наименования."));
            break;
        case CatalogPost::kDuplicateNumber:
            dialogs_.Message(this, Caption::kError,
                             QStringLiteral("Не допускается существование двух одинаковых "
                                            "номеров. Код ошибки: ") +
                                 post.error_code);
            break;
        case CatalogPost::kFailed:
            dialogs_.Failure(
                this, Caption::kError,
                QStringLiteral("Произошла ошибка. Данные не были изменены или добавлены."),
                post.details);
            break;
    }
    // Nothing was written: the row shows what the table holds.
    goods_grid_->SetText(row, kGoodName, good.name);
    goods_grid_->SetText(row, kGoodComment, good.comment);
}

void TGoodBaseForm::AddGood() {
    // A pending name or comment edit is finished first, so it is posted before the grid is
    // refilled.
    goods_editor_->FinishEdit();
    AddCatalogGood(db_);
    // The new good is the last one in table order.
    ShowGoods(std::numeric_limits<int>::max());
}

void TGoodBaseForm::DeleteGood() {
    goods_editor_->FinishEdit();
    // The row is taken before deletion so ShowGoods can keep the current row near it.
    const int row = goods_grid_->currentRow();
    const int32_t good_id = CurrentGoodId();
    // A negative id means no row is current, so nothing is deleted.
    if (good_id < 0) {
        return;
    }
    DeleteCatalogGood(db_, good_id);
    ShowGoods(row);
}

void TGoodBaseForm::AddDetail() {
    const int32_t good_id = CurrentGoodId();
    if (good_id < 0) {
        return;
    }
    // A new detail may be turned, as a new detail of an order.
    Vardel::DSDetail fresh;
    fresh.is_rotatable = true;
    TDetailAddForm form(
        fresh,
        [this](const QString& current) {
            std::optional<QString> picked;
            Guarded([&] { picked = PickMaterialName(db_, dialogs_, current, this); });
            return picked;
        },
        this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return;
    }
    // The form's detail is copied field by field, std::string to QString, into the shape the
    // catalogue stores.
    const Vardel::DSDetail& d = form.Detail();
    StoredDetail detail;
    detail.name = QString::fromStdString(d.name);
    detail.material = QString::fromStdString(d.material);
    detail.width = d.width;
    detail.height = d.height;
    detail.cnt = d.cnt;
    detail.is_rotatable = d.is_rotatable;
    AddCatalogDetail(db_, good_id, detail);
    // Only the details grid reloads; the current good stays as it was.
    ListDetails();
}

void TGoodBaseForm::DeleteDetail() {
    // The grid row indexes detail_keys_, which ListDetails fills in grid order.
    const int row = details_grid_->currentRow();
    if (row < 0 || row >= detail_keys_.size()) {
        return;
    }
    // A failed delete shows the row's code; the grid reloads either way.
    if (!DeleteCatalogDetail(db_, detail_keys_[row])) {
        dialogs_.Message(this, Caption::kProgram, details_grid_->Text(row, kCode));
    }
    ListDetails();
}

void TGoodBaseForm::OpenPicture() {
    const int32_t good_id = CurrentGoodId();
    if (good_id < 0) {
        return;
    }
    // An empty path means the choice was cancelled.
    const QString path = dialogs_.ChooseOpenFile(this, kPictureFilter);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
    }
    // The bytes are tested by decoding them; a file that cannot be opened leaves bytes empty and
    // fails here as well.
    if (QImage::fromData(bytes).isNull()) {
        dialogs_.Message(this, Caption::kError,
                         QStringLiteral("Не удалось прочитать картинку из файла\n%1\nВыберите "
                                        "файл BMP, PNG или JPEG.")
                             .arg(QFileInfo(path).fileName()));
        return;
    }
    // The file's bytes are stored as read, without being re-encoded.
    SetCatalogGoodImage(db_, good_id, bytes);
    ShowPicture();
}

void TGoodBaseForm::ClearPicture() {
    const int32_t good_id = CurrentGoodId();
    if (good_id < 0) {
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Вы уверены, что хотите удалить изображение?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    // An empty byte array is stored for the good, and ShowPicture then redraws the label.
    SetCatalogGoodImage(db_, good_id, QByteArray());
    ShowPicture();
}

void TGoodBaseForm::OkClick() {
    // A pending name or comment edit is posted before the dialog closes.
    goods_editor_->FinishEdit();
    if (mode_ == Mode::kManage) {
        accept();
        return;
    }
    const int row = goods_grid_->currentRow();
    // With no current good OK does nothing and the dialog stays open.
    if (row < 0 || row >= goods_.size()) {
        return;
    }
    chosen_id_ = goods_[row].good_id;
    // chosen_ starts from a default DSGood, so only name, comment and catalogue id come from the
    // chosen good.
    chosen_ = Vardel::DSGood();
    chosen_.name = goods_[row].name.toStdString();
    chosen_.comment = goods_[row].comment.toStdString();
    chosen_.catalog_id = chosen_id_;
    accept();
}

void TGoodBaseForm::reject() {
    goods_editor_->FinishEdit();
    // A chosen_id_ of -1 marks that no good was chosen.
    chosen_id_ = -1;
    QDialog::reject();
}

}  // namespace Kerfmate
