/*
 * Lists the documents of one archive kind and period as lines with check boxes and hands back the
 * codes of the checked ones. FillList, called from the constructor, keeps documents_ in the same
 * order as the list lines, and CheckedCodes relies on that order to map a line's index to a
 * document code. OkClick accepts only when at least one line is checked; otherwise it says why in
 * a message and the dialog stays open.
 */
#include "doc_list_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "document_lines.h"
#include "russian_texts.h"
#include "user_dialogs.h"

namespace Kerfmate {

TDocListForm::TDocListForm(const QSqlDatabase& db, UserDialogs& dialogs, ArchiveKind kind,
                           const ArchivePeriod& period, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), kind_(kind), period_(period) {
    setObjectName(QStringLiteral("docListForm"));
    setWindowTitle(QStringLiteral("Выберите документы"));
    setMinimumSize(250, 180);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("documentsListWidget"));
    all_ = new QCheckBox(QStringLiteral("Выбрать все документы"), this);
    all_->setObjectName(QStringLiteral("allCheckBox"));
    connect(all_, &QCheckBox::clicked, this, [this] { AllClick(); });

    QDialogButtonBox* buttons = OkCancelButtons(
        this, dialogs_, [this] { OkClick(); }, QStringLiteral("ОК"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Документы"), this));
    layout->addWidget(list_, 1);
    layout->addWidget(all_);
    layout->addWidget(buttons);
    resize(520, 360);
    FillList();
}

QString TDocListForm::EntryText(const SDocument& document) {
    // A number that is not a whole number is shown as it was typed.
    return QStringLiteral("Дата: %1    Номер: %2    Документ: %3")
        .arg(ShortDateText(document.date), document.number_text.trimmed(), document.name);
}

void TDocListForm::FillList() {
    // documents_ and the list are cleared together so that line i always stands for documents_[i].
    documents_.clear();
    list_->clear();
    documents_ = ListArchiveDocuments(db_, kind_, period_);
    for (const SDocument& document : documents_) {
        auto* item = new QListWidgetItem(EntryText(document), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TDocListForm::AllClick() {
    // The box sets every line to its own state; checking lines one by one does not change the box.
    const Qt::CheckState state = all_->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < list_->count(); ++i) {
        list_->item(i)->setCheckState(state);
    }
}

std::vector<int32_t> TDocListForm::CheckedCodes() const {
    std::vector<int32_t> codes;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked) {
            // The index is valid only while the list has one line per document in the same order,
            // as FillList makes it.
            codes.push_back(documents_[static_cast<size_t>(i)].code);
        }
    }
    return codes;
}

void TDocListForm::OkClick() {
    if (!CheckedCodes().empty()) {
        accept();
        return;
    }
    // An empty list means the period has no documents; otherwise nothing was checked.
    dialogs_.Message(this, Caption::kProgram,
                     list_->count() == 0
                         ? QStringLiteral("Не найдено документов в рамках данного временного "
                                          "интервала.")
                         : QStringLiteral("Укажите документы для отчета."));
}

}  // namespace Kerfmate
