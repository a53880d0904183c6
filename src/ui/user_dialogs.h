#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

namespace Kerfmate {

// Fixed captions of the program's message boxes.
namespace Caption {
inline const QString kConfirm = QStringLiteral("Подтверждение");
inline const QString kAttention = QStringLiteral("Внимание");
inline const QString kWarning = QStringLiteral("Предупреждение");
inline const QString kError = QStringLiteral("Ошибка");
inline const QString kInputError = QStringLiteral("Ошибка ввода");
// Plain messages without a caption of their own carry the program's name.
inline const QString kProgram = QStringLiteral("Brivex Раскрой 2.0");
}  // namespace Caption

enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No };

// Every message box, question, file chooser and modal window of the program
// goes through this interface, so that tests can answer in place of a person.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message with one "OK" button.
    virtual void Message(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A failure: a message with the critical icon that says what failed and
    // what to do; the details (a driver's text, a statement) are shown only on
    // request. Without its own way of showing them, a message.
    virtual void Failure(QWidget* parent, const QString& caption, const QString& text,
                         const QString& details) {
        (void)details;
        Message(parent, caption, text);
    }
    // A question; closing the box without a button counts as "Отмена" (or "Нет"
    // when there is no "Отмена").
    virtual DialogAnswer Ask(QWidget* parent, const QString& caption, const QString& text,
                             DialogButtons buttons) = 0;
    // A line of text; nullopt when cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& preset) = 0;
    // File choosers; an empty text when cancelled. The filter is in Qt's form
    // ("Файлы заказов (*.dsc)").
    virtual QString ChooseOpenFile(QWidget* parent, const QString& filter) = 0;
    virtual QString ChooseSaveFile(QWidget* parent, const QString& filter) = 0;
    // Shows one of the program's own modal windows and returns its result
    // (QDialog::Accepted, QDialog::Rejected or a window's own code).
    virtual int RunModal(QDialog* dialog) = 0;

    // The colour and font choosers; nullopt when cancelled.
    virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
};

// The real dialogs: Qt's message boxes and file dialogs, QDialog::exec.
class QtUserDialogs : public UserDialogs {
public:
    void Message(QWidget* parent, const QString& caption, const QString& text) override;
    void Failure(QWidget* parent, const QString& caption, const QString& text,
                 const QString& details) override;
    DialogAnswer Ask(QWidget* parent, const QString& caption, const QString& text,
                     DialogButtons buttons) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& preset) override;
    QString ChooseOpenFile(QWidget* parent, const QString& filter) override;
    QString ChooseSaveFile(QWidget* parent, const QString& filter) override;
    int RunModal(QDialog* dialog) override;

    std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;

    // The boxes these dialogs show, made but not yet shown.
    static std::unique_ptr<QMessageBox> MessageBox(QWidget* parent, const QString& caption,
                                                   const QString& text);
    static std::unique_ptr<QMessageBox> FailureBox(QWidget* parent, const QString& caption,
                                                   const QString& text, const QString& details);
    static std::unique_ptr<QMessageBox> QuestionBox(QWidget* parent, const QString& caption,
                                                    const QString& text, DialogButtons buttons);
};

}  // namespace Kerfmate
