#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <cstdint>
#include <vector>

#include "archives.h"

class QCheckBox;
class QListWidget;

namespace Kerfmate {

class UserDialogs;

// "Выберите документы": the documents of an archive's kind in its period,
// each with a check box; "ОК" takes the checked ones.
class TDocListForm : public QDialog {
    Q_OBJECT
public:
    TDocListForm(const QSqlDatabase& db, UserDialogs& dialogs, ArchiveKind kind,
                 const ArchivePeriod& period, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QCheckBox* AllBox() const { return all_; }
    const std::vector<SDocument>& Documents() const { return documents_; }

    // Reads the documents of the period into the list, none checked.
    void FillList();
    // "Выбрать все документы": every entry takes the box's state.
    void AllClick();
    // "ОК": closes only when a document is checked, else says why not.
    void OkClick();
    // The ids of the checked documents, in list order.
    std::vector<int32_t> CheckedCodes() const;

    // The text of an entry of the list.
    static QString EntryText(const SDocument& document);

private:
    QSqlDatabase db_;
    UserDialogs& dialogs_;
    ArchiveKind kind_;
    ArchivePeriod period_;
    std::vector<SDocument> documents_;
    QListWidget* list_ = nullptr;
    QCheckBox* all_ = nullptr;
};

}  // namespace Kerfmate
