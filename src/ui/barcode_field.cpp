/*
 * Builds a caption, a clearable line edit and a hidden result label. An event filter on the edit
 * turns Enter into the Scanned signal, so the key never reaches the dialog. The owner answers each
 * scan by calling ShowFound or ShowMissing, which colour the label and show it.
 */
#include "barcode_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Kerfmate {

BarcodeField::BarcodeField(const QString& tip, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("barcodeField"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("barcodeLineEdit"));
    edit_->setClearButtonEnabled(true);
    edit_->setToolTip(tip);
    edit_->setPlaceholderText(QStringLiteral("отсканируйте код"));
    auto* caption = new QLabel(QStringLiteral("Штрихкод:"), this);
    caption->setBuddy(edit_);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("barcodeResultLabel"));
    result_->setWordWrap(true);
    // The label stays hidden until the first answer, so it takes no room under the field.
    result_->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(edit_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(result_);

    edit_->installEventFilter(this);
}

bool BarcodeField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return QWidget::eventFilter(watched, event);
    }
    // True is returned even for blank input, so Enter is always consumed. Selecting the text lets
    // the next scan overwrite it.
    const QString code = edit_->text().trimmed();
    edit_->selectAll();
    if (!code.isEmpty()) {
        emit Scanned(code);
    }
    return true;
}

void BarcodeField::ShowFound(const QString& text) {
    result_->setStyleSheet(QStringLiteral("color: #006000;"));
    result_->setText(text);
    result_->show();
}

void BarcodeField::ShowMissing(const QString& text) {
    result_->setStyleSheet(QStringLiteral("color: #C00000;"));
    result_->setText(text);
    result_->show();
}

}  // namespace Kerfmate
