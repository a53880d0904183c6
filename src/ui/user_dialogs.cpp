/*
 * Implements UserDialogs with Qt's stock dialogs. Message, Failure and Ask build their boxes
 * through the static MessageBox, FailureBox and QuestionBox and then run them with exec. Each
 * unique_ptr deletes its box when the call returns. The choosers turn Qt's results for a cancelled
 * dialog into nullopt or an empty text. RunModal widens a window to fit its caption with FitTitle
 * before running it.
 */
#include "user_dialogs.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "title_fit.h"

namespace Kerfmate {

void QtUserDialogs::Message(QWidget* parent, const QString& caption, const QString& text) {
    // The returned unique_ptr lives until the end of this statement, so the box is deleted right
    // after exec returns.
    MessageBox(parent, caption, text)->exec();
}

std::unique_ptr<QMessageBox> QtUserDialogs::MessageBox(QWidget* parent, const QString& caption,
                                                       const QString& text) {
    // Information icon with a single OK button, left to the caller to show.
    return std::make_unique<QMessageBox>(QMessageBox::Information, caption, text, QMessageBox::Ok,
                                         parent);
}

void QtUserDialogs::Failure(QWidget* parent, const QString& caption, const QString& text,
                            const QString& details) {
    FailureBox(parent, caption, text, details)->exec();
}

std::unique_ptr<QMessageBox> QtUserDialogs::FailureBox(QWidget* parent, const QString& caption,
                                                       const QString& text,
                                                       const QString& details) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                                             parent);
    // Without details the box is a plain critical message with only OK.
    if (!details.isEmpty()) {
        box->setDetailedText(details);
        // The button that shows the details is the box's only action button;
        // it carries the program's own words, also after each click (queued,
        // so they come after the box's own label).
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole) {
                button->setText(QStringLiteral("Подробнее"));
                // The flag is shared by every copy of the lambda and lives as long as the
                // connection; it starts false because the details are hidden when the box opens.
                auto shown = std::make_shared<bool>(false);
                // The button is the context object, so the connection ends together with the
                // button.
                QObject::connect(
                    button, &QAbstractButton::clicked, button,
                    [button, shown] {
                        *shown = !*shown;
                        button->setText(*shown ? QStringLiteral("Скрыть подробности")
                                               : QStringLiteral("Подробнее"));
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return box;
}

std::unique_ptr<QMessageBox> QtUserDialogs::QuestionBox(QWidget* parent, const QString& caption,
                                                        const QString& text,
                                                        DialogButtons buttons) {
    QMessageBox::StandardButtons shown;
    // Escape maps to Cancel unless the buttons have none: OK alone escapes to OK, and Yes/No
    // escapes to No, so Escape always lands on a button that is shown.
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (buttons) {
        case DialogButtons::Ok:
            shown = QMessageBox::Ok;
            escape = QMessageBox::Ok;
            break;
        case DialogButtons::OkCancel:
            shown = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case DialogButtons::YesNo:
            shown = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case DialogButtons::YesNoCancel:
            shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, text, shown, parent);
    box->setEscapeButton(escape);
    return box;
}

DialogAnswer QtUserDialogs::Ask(QWidget* parent, const QString& caption, const QString& text,
                                DialogButtons buttons) {
    // exec returns the standard button that closed the box.
    switch (QuestionBox(parent, caption, text, buttons)->exec()) {
        case QMessageBox::Ok:
            return DialogAnswer::Ok;
        case QMessageBox::Yes:
            return DialogAnswer::Yes;
        case QMessageBox::No:
            return DialogAnswer::No;
        default:
            // Cancel, or any other result, becomes Cancel, or No for Yes/No, which has no Cancel;
            // for example, Yes/No/Cancel closed with Escape gives Cancel.
            return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
    }
}

std::optional<QString> QtUserDialogs::AskText(QWidget* parent, const QString& caption,
                                              const QString& prompt, const QString& preset) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, preset, &ok);
    // ok is false only when the dialog is cancelled; an accepted empty line still returns ""
    // rather than nullopt.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

QString QtUserDialogs::ChooseOpenFile(QWidget* parent, const QString& filter) {
    // No caption and no starting folder are given, so Qt's defaults apply; a cancelled dialog
    // gives an empty text.
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtUserDialogs::ChooseSaveFile(QWidget* parent, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

int QtUserDialogs::RunModal(QDialog* dialog) {
    // Fitted before exec so the window opens wide enough for its caption; FitTitle may also raise
    // its minimum width.
    FitTitle(dialog);
    return dialog->exec();
}

std::optional<QColor> QtUserDialogs::ChooseColor(QWidget* parent, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, parent);
    // QColorDialog returns an invalid colour when the dialog is cancelled.
    if (!color.isValid()) {
        return std::nullopt;
    }
    return color;
}

std::optional<QFont> QtUserDialogs::ChooseFont(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    // On cancel the returned font is not a new choice, so ok is the only sign of what happened.
    if (!ok) {
        return std::nullopt;
    }
    return font;
}

}  // namespace Kerfmate
