/*
 * Shows a modal warning with three buttons, each of which stores its answer code and closes the
 * window as accepted. Ask creates the window on its own stack, runs it through the given
 * UserDialogs while a ProgressAside object lives, and returns the stored code. Because answer_
 * starts as kCutWithStock, closing the window without pressing a button also returns that code.
 */
#include "material_lack_alert_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "floating_progress_bar.h"
#include "user_dialogs.h"

namespace Kerfmate {

TMaterialLackAlertForm::TMaterialLackAlertForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("materialLackAlertForm"));
    setWindowTitle(Caption::kAttention);

    auto* icon = new QLabel(this);
    // The icon takes the style's size for message box icons, so it matches the standard warning
    // boxes.
    const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                        .pixmap(icon_size, icon_size));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(
        QStringLiteral("На складе недостаточно материала для того, чтобы полностью раскроить "
                       "этот заказ. Выберите один из вариантов продолжения работы:"),
        this);
    text->setObjectName(QStringLiteral("messageLabel"));
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    auto* message = new QHBoxLayout;
    message->addWidget(icon);
    message->addWidget(text, 1);

    // Auto-default is off so that focusing a button does not make it the default; only the first
    // button is ever the Enter button.
    const auto add_button = [this](const QString& caption, const QString& name, int answer) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        // The answer is captured by value, so each button keeps its own code.
        connect(button, &QPushButton::clicked, this, [this, answer] { Choose(answer); });
        return button;
    };
    QPushButton* with_stock = add_button(QStringLiteral("Раскрой с учетом материала"),
                                         QStringLiteral("withStockButton"), kCutWithStock);
    QPushButton* without_stock = add_button(QStringLiteral("Раскрой без учета материала"),
                                            QStringLiteral("withoutStockButton"), kCutWithoutStock);
    QPushButton* cancel = add_button(QStringLiteral("Отменить раскрой"),
                                     QStringLiteral("cancelCuttingButton"), kCancelCutting);
    with_stock->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(with_stock);
    buttons->addWidget(without_stock);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The window is fixed to its layout's preferred size; the text wraps within its 420-pixel
    // minimum width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMaterialLackAlertForm::Choose(int answer) {
    // The answer is stored before accept() ends the modal loop, so Ask reads the pressed button's
    // code.
    answer_ = answer;
    accept();
}

int TMaterialLackAlertForm::Ask(UserDialogs& dialogs, QWidget* parent) {
    // Asked in the middle of a run: the progress window must not cover it.
    const ProgressAside aside(parent);
    // The form lives only for this call, and its answer is read before it is destroyed.
    TMaterialLackAlertForm form(parent);
    dialogs.RunModal(&form);
    return form.ChosenAnswer();
}

}  // namespace Kerfmate
