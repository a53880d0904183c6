/*
 * Builds and runs the dialog that edits a LabelFormat: a paper combo box whose items follow the
 * LabelPaper enum, two millimetre boxes for a custom label size and a QR check box. Format reads
 * the widgets back into a LabelFormat, and PaperChanged keeps the size boxes in step with the
 * chosen paper. AskLabelFormat loads the kept format from QSettings, shows the dialog modally and
 * writes the accepted answer back.
 */
#include "label_format_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "title_fit.h"

namespace Kerfmate {

LabelFormatForm::LabelFormatForm(const LabelFormat& format, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LabelFormatForm"));
    setWindowTitle(QStringLiteral("Формат наклеек"));
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("labelPaperComboBox"));
    // The items must stay in LabelPaper's order, because the combo index is cast to the enum in
    // Format and back from it when the dialog opens.
    paper_->addItems(
        {QStringLiteral("Лист A4, по три в ряд"), QStringLiteral("Рулон, наклейка 58 × 40 мм"),
         QStringLiteral("Рулон, наклейка 100 × 70 мм"), QStringLiteral("Рулон, свой размер")});
    const auto size_box = [this](const char* name, double value) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // The range is set before the value, so a kept custom size outside 20–300 mm is shown
        // clamped to the range, and Format then returns the clamped value.
        box->setRange(kSmallestLabel, kLargestLabel);
        // With no decimals the box rounds its value to whole millimetres, both when it is shown
        // and when Format reads it.
        box->setDecimals(0);
        box->setSuffix(QStringLiteral(" мм"));
        box->setValue(value);
        return box;
    };
    width_ = size_box("labelWidthSpinBox", format.custom_width);
    height_ = size_box("labelHeightSpinBox", format.custom_height);
    qr_ = new QCheckBox(QStringLiteral("QR-код вместо штрихкода Code 128"), this);
    qr_->setObjectName(QStringLiteral("labelQrCheckBox"));
    qr_->setChecked(format.qr);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Наклейки:"), paper_);
    form->addRow(QStringLiteral("Ширина:"), width_);
    form->addRow(QStringLiteral("Высота:"), height_);
    form->addRow(qr_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The index is set before the signal is connected, so this first selection runs no handler;
    // PaperChanged is then called once by hand to set up the boxes.
    paper_->setCurrentIndex(static_cast<int>(format.paper));
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { PaperChanged(); });
    PaperChanged();
    FitTitle(this);
}

LabelFormat LabelFormatForm::Format() const {
    LabelFormat format;
    format.paper = static_cast<LabelPaper>(paper_->currentIndex());
    format.custom_width = width_->value();
    format.custom_height = height_->value();
    format.qr = qr_->isChecked();
    return format;
}

void LabelFormatForm::PaperChanged() {
    // The size boxes show the label's size; only a custom one can be typed.
    const LabelFormat format = Format();
    const bool custom = format.paper == LabelPaper::Custom;
    width_->setEnabled(custom);
    height_->setEnabled(custom);
    // Choosing A4 leaves the kept custom size in the boxes. A fixed roll writes its own size into
    // them, so switching from a fixed roll to Custom starts from that roll's size.
    if (!custom && format.IsRoll()) {
        // The blockers stop these programmatic writes from emitting valueChanged.
        const QSignalBlocker block_width(width_);
        const QSignalBlocker block_height(height_);
        width_->setValue(format.LabelSize().width());
        height_->setValue(format.LabelSize().height());
    }
}

std::optional<LabelFormat> AskLabelFormat(QWidget* parent) {
    // The user's own settings file, ~/.config/Kerfmate/Kerfmate.conf.
    QSettings settings(QStringLiteral("Kerfmate"), QStringLiteral("Kerfmate"));
    LabelFormatForm form(ReadLabelFormat(settings), parent);
    // On cancel nothing is written, so the kept settings stay as they were.
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const LabelFormat format = form.Format();
    WriteLabelFormat(settings, format);
    return format;
}

}  // namespace Kerfmate
