#pragma once

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <cstdint>

#include "goods_catalog.h"
#include "order_entries.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace Kerfmate {

class CellDelegate;
class SelectGrid;
class UserDialogs;

// "Банк изделий": the goods catalog, goods that are made again and again
// with their details and a picture. In management mode (from the main
// window) goods and details are added and removed through the context menus
// of the two grids and the window has one button, "Закрыть". In selection
// mode (from the order page and the cutting list) the user picks a good with
// "OK" or leaves with "Отмена".
//
// The goods are numbered 1..n each time the window opens and after a
// deletion; the details of the current good each time they are listed. The
// name and comment of a good are edited in the goods grid and written as
// soon as the edit ends (Enter, or leaving the cell).
class TGoodBaseForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { kSelect, kManage };
    enum GoodsColumn { kGoodNo, kGoodName, kGoodComment, kGoodsColumnCount };
    enum DetailColumn {
        kCode,
        kName,
        kLength,
        kWidth,
        kCount,
        kMaterial,
        kTexture,
        kDetailColumnCount
    };

    // The picture files the catalog takes.
    static const QString kPictureFilter;

    // Numbers the goods and shows the first one; throws StorageError when the
    // catalog cannot be read.
    TGoodBaseForm(const QSqlDatabase& db, UserDialogs& dialogs, Mode mode,
                  QWidget* parent = nullptr);

    // Results of selection mode: the chosen good's number, -1 for none, and
    // the good as an entry of the cutting list.
    int32_t ChosenGoodId() const { return chosen_id_; }
    const Vardel::DSGood& ChosenGood() const { return chosen_; }

    // The good of the current row; -1 when the catalog is empty.
    int32_t CurrentGoodId() const;
    int GoodCount() const { return static_cast<int>(goods_.size()); }
    // detail_key of every row of the details grid.
    const QList<int64_t>& DetailKeys() const { return detail_keys_; }

    // Commands.
    void AddGood();
    void DeleteGood();
    void AddDetail();
    void DeleteDetail();
    void OpenPicture();
    void ClearPicture();
    void OkClick();
    // Makes a goods row current as a click on it does.
    void ChooseGood(int row);
    // Writes the name and comment of a goods row as they stand in the grid.
    void PostGood(int row);

    SelectGrid* GoodsGrid() const { return goods_grid_; }
    SelectGrid* DetailsGrid() const { return details_grid_; }
    QLabel* Picture() const { return picture_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* OpenPictureButton() const { return open_picture_; }
    QPushButton* ClearPictureButton() const { return clear_picture_; }
    QMenu* GoodsMenu() const { return goods_menu_; }
    QMenu* DetailsMenu() const { return details_menu_; }
    Mode WindowMode() const { return mode_; }

    void reject() override;

private:
    void Build();
    void ShowGoods(int row);
    void ListDetails();
    void ShowPicture();
    void UpdateCommands();
    template <typename Fn>
    void Guarded(Fn&& fn);

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    Mode mode_;
    QList<CatalogGood> goods_;
    QList<int64_t> detail_keys_;
    int32_t chosen_id_ = -1;
    Vardel::DSGood chosen_;
    bool loading_ = false;
    bool has_picture_ = false;

    SelectGrid* goods_grid_ = nullptr;
    SelectGrid* details_grid_ = nullptr;
    CellDelegate* goods_editor_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* open_picture_ = nullptr;
    QPushButton* clear_picture_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QMenu* goods_menu_ = nullptr;
    QMenu* details_menu_ = nullptr;
};

}  // namespace Kerfmate
