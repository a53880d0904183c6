/*
 * One dialog class serves both income and issue documents; mode_ selects the texts, the partner
 * table and whether the document kind can be chosen. The header widgets and the TDocumentLines
 * grid hold the document while it is edited. Validate checks them and may add a typed partner to
 * the database, and PrintData, Income and Issue turn the same widgets into the printout or the
 * record. The caller stores the record after the dialog is accepted.
 */
#include "material_income_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dalayer.h"
#include "document_lines.h"
#include "edit_detail_form.h"
#include "report_preview.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

// The mode-dependent texts of the dialog, filled by TextsOf in field order.
struct ModeTexts {
    QString caption;
    QString header;
    QString lines;
    QString partner;
    QString missing_partner;
    QString new_partner;
};

ModeTexts TextsOf(TMaterialIncomeForm::Mode mode) {
    if (mode == TMaterialIncomeForm::kIncome) {
        return {QStringLiteral("Приход материала"),
                QStringLiteral("Параметры прихода"),
                QStringLiteral("Состав прихода"),
                QStringLiteral("Поставщик"),
                QStringLiteral("Укажите поставщика"),
                QStringLiteral("Указанный поставщик не содержится в базе данных. Добавить?")};
    }
    return {QStringLiteral("Отпуск материала"),
            QStringLiteral("Параметры отпуска"),
            QStringLiteral("Состав отпуска"),
            QStringLiteral("Назначение"),
            QStringLiteral("Укажите место назначения"),
            QStringLiteral("Указанное место назначения не содержится в базе данных. Добавить?")};
}

// The fixed side of the movement in the printout: the supplier of an issue and the destination of
// an income.
const QString kStore = QStringLiteral("Склад");

}  // namespace

DocumentPrintLine PrintLine(const QSqlDatabase& db, const Vardel::IncomeDetailItem& line) {
    // The full name comes from the material record found by the line's name; quantity, price and
    // unit come from the line itself.
    const Vardel::SMaterialData m = GetMaterialByName(db, line.material);
    return {QString::fromStdString(MaterialFullName(m)), line.quantity, line.price,
            QString::fromStdString(line.unit)};
}

TMaterialIncomeForm::TMaterialIncomeForm(const QSqlDatabase& db, UserDialogs& dialogs, Mode mode,
                                         QString template_folder, QWidget* parent)
    : QDialog(parent),
      db_(db),
      dialogs_(dialogs),
      mode_(mode),
      template_folder_(std::move(template_folder)),
      partner_table_(mode == kIncome ? PartnerTable::Suppliers : PartnerTable::Destinations) {
    const ModeTexts texts = TextsOf(mode_);
    setObjectName(QStringLiteral("materialIncomeForm"));
    setWindowTitle(texts.caption);

    auto* header = new QGroupBox(texts.header, this);
    kind_ = new QComboBox(header);
    kind_->setObjectName(QStringLiteral("kindComboBox"));
    // An income offers the kinds from the database with none chosen, so Validate insists on a
    // choice; an issue has one fixed kind, selected and locked.
    if (mode_ == kIncome) {
        kinds_ = GetDocumentKinds(db_);
    } else {
        kinds_ = {{1, "Накладная"}};
    }
    for (const SReferenceEntry& kind : kinds_) {
        kind_->addItem(QString::fromStdString(kind.name));
    }
    kind_->setCurrentIndex(mode_ == kIncome ? -1 : 0);
    kind_->setEnabled(mode_ == kIncome);
    // The number starts as "0" and Validate does not check it.
    number_ = new QLineEdit(QStringLiteral("0"), header);
    number_->setObjectName(QStringLiteral("numberLineEdit"));
    number_->setMaxLength(90);
    date_ = new QDateEdit(QDate::currentDate(), header);
    date_->setObjectName(QStringLiteral("dateEdit"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    partner_ = new QComboBox(header);
    partner_->setObjectName(QStringLiteral("partnerComboBox"));
    // Editable with NoInsert: typed names are not added to the list by the combo box; Validate
    // adds them to the database when the user agrees.
    partner_->setEditable(true);
    partner_->setInsertPolicy(QComboBox::NoInsert);
    partner_->setMinimumWidth(220);
    FillPartners();
    // The partner starts empty rather than showing the first entry of the list.
    partner_->setCurrentIndex(-1);
    partner_->setEditText(QString());

    auto* grid = new QGridLayout(header);
    grid->addWidget(new QLabel(QStringLiteral("Документ"), header), 0, 0);
    grid->addWidget(kind_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Номер"), header), 0, 2);
    grid->addWidget(number_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Дата"), header), 0, 4);
    grid->addWidget(date_, 0, 5);
    grid->addWidget(new QLabel(texts.partner, header), 1, 0);
    grid->addWidget(partner_, 1, 1, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Both modes use the priced line dialog; the lambda returns the edited line only when that
    // dialog is accepted.
    lines_ = new TDocumentLines(
        texts.lines, true,
        [this](const Vardel::IncomeDetailItem& line) -> std::optional<Vardel::IncomeDetailItem> {
            TEditIncomeDetailForm form(db_, dialogs_, line, this);
            if (dialogs_.RunModal(&form) != QDialog::Accepted) {
                return std::nullopt;
            }
            return form.Line();
        },
        this);

    QDialogButtonBox* buttons = DocumentButtons(
        this, dialogs_, [this] { PrintClick(); }, [this] { OkClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lines_, 1);
    layout->addWidget(buttons);
    resize(720, 460);
}

void TMaterialIncomeForm::FillPartners() {
    // Reloads the partners from the database and rebuilds the combo box from them, so partners_
    // and the list entries stay in the same order.
    partners_ = GetPartners(db_, partner_table_);
    partner_->clear();
    for (const SReferenceEntry& partner : partners_) {
        partner_->addItem(QString::fromStdString(partner.name));
    }
}

bool TMaterialIncomeForm::Validate() {
    const ModeTexts texts = TextsOf(mode_);
    QString problems;
    if (kind_->currentText().isEmpty()) {
        problems += QStringLiteral("Укажите тип документа.\n");
    }
    const QString partner = partner_->currentText();
    // Every problem on a line of its own.
    if (partner.isEmpty()) {
        problems += texts.missing_partner + QLatin1Char('\n');
    } else if (!FindPartner(db_, partner_table_, partner.toStdString())) {
        if (dialogs_.Ask(this, Caption::kAttention, texts.new_partner, DialogButtons::OkCancel) ==
            DialogAnswer::Ok) {
            AddPartner(db_, partner_table_, partner.toStdString());
            FillPartners();
            partner_->setCurrentIndex(partner_->count() - 1);
        } else {
            problems += texts.missing_partner + QLatin1Char('\n');
        }
    }
    if (!date_->date().isValid()) {
        problems += QStringLiteral("Укажите дату. \n");
    }
    if (lines_->Lines().empty()) {
        problems += QStringLiteral("Укажите материалы. \n");
    }
    // All problems are shown in one box, e.g. with no kind and no lines both texts appear, each on
    // its own line.
    if (!problems.isEmpty()) {
        dialogs_.Message(this, Caption::kInputError, problems);
        return false;
    }
    return true;
}

void TMaterialIncomeForm::OkClick() {
    if (Validate()) {
        accept();
    }
}

void TMaterialIncomeForm::reject() {
    // Runs for "Отмена", Esc and the close button alike, since AddOkCancel connects "Отмена" to
    // this virtual slot; with no lines it closes at once.
    if (MayDiscardLines(this, dialogs_, *lines_)) {
        QDialog::reject();
    }
}

void TMaterialIncomeForm::PrintClick() {
    // Printing passes the same checks as OK, so a new partner can also be added from "Печать".
    if (!Validate()) {
        return;
    }
    // The report is built inside the lambda handed to PreviewReport, from the widgets' current
    // values.
    PreviewReport([&] { return MakeIncomeDocumentReport(PrintData(), template_folder_); },
                  windowTitle(), dialogs_, this);
}

IncomeDocumentPrint TMaterialIncomeForm::PrintData() const {
    IncomeDocumentPrint doc;
    doc.kind = kind_->currentText();
    doc.number = number_->text();
    doc.date = date_->date();
    // kStore fills the side that is not the partner: an income reads partner to "Склад", an issue
    // "Склад" to partner.
    doc.supplier = mode_ == kIncome ? partner_->currentText() : kStore;
    doc.destination = mode_ == kIncome ? kStore : partner_->currentText();
    for (const Vardel::IncomeDetailItem& line : lines_->Lines()) {
        doc.lines.push_back(PrintLine(db_, line));
    }
    return doc;
}

int32_t TMaterialIncomeForm::KindId() const {
    const int index = kind_->currentIndex();
    // Index -1, when no kind is chosen, or an index beyond kinds_ gives 0.
    return index >= 0 && index < static_cast<int>(kinds_.size())
               ? kinds_[static_cast<size_t>(index)].id
               : 0;
}

int32_t TMaterialIncomeForm::PartnerId() const {
    const std::string name = partner_->currentText().toStdString();
    // The typed text must match a loaded name exactly; a name that differs in case or spacing
    // gives 0.
    for (const SReferenceEntry& partner : partners_) {
        if (partner.name == name) {
            return partner.id;
        }
    }
    return 0;
}

SIncomeDocument TMaterialIncomeForm::Income() const {
    // An issue carries no kind; both records copy the current lines.
    return {date_->date(), number_->text(), KindId(), PartnerId(), lines_->Lines()};
}

SIssueDocument TMaterialIncomeForm::Issue() const {
    return {date_->date(), number_->text(), PartnerId(), lines_->Lines()};
}

}  // namespace Kerfmate
