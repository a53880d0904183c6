#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "user_dialogs.h"

namespace Kerfmate {

// Answers the program's dialogs from a script instead of a person, and notes
// everything that was shown. Tests queue the answers in the order the
// workflow asks for them; a dialog with no queued answer is noted in
// `unexpected` and answered with "Отмена".
class ScriptedDialogs : public UserDialogs {
public:
    struct Shown {
        QString kind;  // "message", "failure", "ask", "text", "open", "save", "modal", "color"
                       // or "font"
        QString caption;
        QString text;     // for "modal": the window's class name; "color", "font": the initial one
        QString details;  // for "failure": the details shown on request
        DialogButtons buttons = DialogButtons::Ok;  // for "ask": the buttons offered
    };

    using ModalScript = std::function<int(QDialog*)>;

    void AnswerNext(DialogAnswer answer) { answers_.push_back(answer); }
    void TextNext(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    void FileNext(const QString& path) { files_.push_back(path); }
    // The next modal window must be of class `class_name`; the script may work
    // its controls and returns the window's result.
    void ModalNext(const QString& class_name, ModalScript script) {
        modals_.push_back({class_name, std::move(script)});
    }

    // The colour and font choosers' next answers; nullopt cancels.
    void ColorNext(std::optional<QColor> color) { colors_.push_back(std::move(color)); }
    void FontNext(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }

    // Texts of the messages and failures (not questions) shown so far.
    QStringList Messages() const;
    // The failures shown so far.
    QList<Shown> Failures() const;
    // Texts of the questions asked so far.
    QStringList Questions() const;
    bool AllAnswersUsed() const;
    void Clear();

    QList<Shown> shown;
    QStringList unexpected;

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

private:
    struct Modal {
        QString class_name;
        ModalScript script;
    };
    std::deque<DialogAnswer> answers_;
    std::deque<std::optional<QString>> texts_;
    std::deque<QString> files_;
    std::deque<Modal> modals_;
    std::deque<std::optional<QColor>> colors_;
    std::deque<std::optional<QFont>> fonts_;
};

}  // namespace Kerfmate
