/*
 * Answers the program's dialogs from queues filled by the test. Every call first appends a Shown
 * entry, then takes the front of the queue for its kind of dialog. When that queue is empty, the
 * call adds a line to unexpected and answers as a cancel would: No or Cancel, an empty path,
 * nullopt or QDialog::Rejected. The query methods filter shown by kind. AllAnswersUsed lets a test
 * check that the workflow used every queued answer.
 */
#include "scripted_dialogs.h"

#include <QDialog>

namespace Kerfmate {

QStringList ScriptedDialogs::Messages() const {
    QStringList texts;
    for (const Shown& s : shown) {
        // Failures count as messages here; questions do not.
        if (s.kind == QLatin1String("message") || s.kind == QLatin1String("failure")) {
            texts << s.text;
        }
    }
    return texts;
}

QList<ScriptedDialogs::Shown> ScriptedDialogs::Failures() const {
    QList<Shown> failures;
    for (const Shown& s : shown) {
        if (s.kind == QLatin1String("failure")) {
            failures << s;
        }
    }
    return failures;
}

QStringList ScriptedDialogs::Questions() const {
    QStringList texts;
    for (const Shown& s : shown) {
        if (s.kind == QLatin1String("ask")) {
            texts << s.text;
        }
    }
    return texts;
}

bool ScriptedDialogs::AllAnswersUsed() const {
    // True only when every queue is empty, so an answer queued but never asked for makes it false.
    return answers_.empty() && texts_.empty() && files_.empty() && modals_.empty() &&
           colors_.empty() && fonts_.empty();
}

// Forgets both records and every queued answer, so a test step can start over from nothing.
void ScriptedDialogs::Clear() {
    shown.clear();
    unexpected.clear();
    answers_.clear();
    texts_.clear();
    files_.clear();
    modals_.clear();
    colors_.clear();
    fonts_.clear();
}

void ScriptedDialogs::Message(QWidget*, const QString& caption, const QString& text) {
    shown.push_back({QStringLiteral("message"), caption, text, {}});
}

void ScriptedDialogs::Failure(QWidget*, const QString& caption, const QString& text,
                              const QString& details) {
    shown.push_back({QStringLiteral("failure"), caption, text, details});
}

DialogAnswer ScriptedDialogs::Ask(QWidget*, const QString& caption, const QString& text,
                                  DialogButtons buttons) {
    shown.push_back({QStringLiteral("ask"), caption, text, {}, buttons});
    // With nothing queued, a Yes/No question gets No and any other set of buttons gets Cancel.
    if (answers_.empty()) {
        unexpected << QStringLiteral("question: ") + text;
        return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
    }
    const DialogAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::AskText(QWidget*, const QString& caption,
                                                const QString& prompt, const QString&) {
    shown.push_back({QStringLiteral("text"), caption, prompt, {}});
    // The preset text is not used; a queued nullopt answers as a cancelled input.
    if (texts_.empty()) {
        unexpected << QStringLiteral("text: ") + prompt;
        return std::nullopt;
    }
    std::optional<QString> text = texts_.front();
    texts_.pop_front();
    return text;
}

QString ScriptedDialogs::ChooseOpenFile(QWidget*, const QString& filter) {
    shown.push_back({QStringLiteral("open"), QString(), filter, {}});
    if (files_.empty()) {
        unexpected << QStringLiteral("open file: ") + filter;
        return QString();
    }
    // Opening and saving share files_, so paths must be queued in the order the two choosers
    // appear.
    const QString path = files_.front();
    files_.pop_front();
    return path;
}

QString ScriptedDialogs::ChooseSaveFile(QWidget*, const QString& filter) {
    shown.push_back({QStringLiteral("save"), QString(), filter, {}});
    if (files_.empty()) {
        unexpected << QStringLiteral("save file: ") + filter;
        return QString();
    }
    const QString path = files_.front();
    files_.pop_front();
    return path;
}

int ScriptedDialogs::RunModal(QDialog* dialog) {
    // The class name without its namespace.
    QString class_name = QString::fromLatin1(dialog->metaObject()->className());
    // lastIndexOf gives -1 when there is no ':', so an unqualified name stays whole; 'Ns::TDialog'
    // becomes 'TDialog'.
    class_name = class_name.mid(class_name.lastIndexOf(QLatin1Char(':')) + 1);
    shown.push_back({QStringLiteral("modal"), dialog->windowTitle(), class_name, {}});
    if (modals_.empty()) {
        unexpected << QStringLiteral("modal window: ") + class_name;
        return QDialog::Rejected;
    }
    // The entry is taken before the class check, so a mismatch consumes it as well.
    Modal modal = std::move(modals_.front());
    modals_.pop_front();
    if (modal.class_name != class_name) {
        unexpected
            << QStringLiteral("modal window %1 instead of %2").arg(class_name, modal.class_name);
        return QDialog::Rejected;
    }
    // An entry with an empty script rejects the window.
    return modal.script ? modal.script(dialog) : QDialog::Rejected;
}

std::optional<QColor> ScriptedDialogs::ChooseColor(QWidget*, const QColor& initial) {
    // The text records the initial colour as QColor::name() formats it.
    shown.push_back({QStringLiteral("color"), QString(), initial.name(), {}});
    if (colors_.empty()) {
        unexpected << QStringLiteral("color: ") + initial.name();
        return std::nullopt;
    }
    std::optional<QColor> color = colors_.front();
    colors_.pop_front();
    return color;
}

std::optional<QFont> ScriptedDialogs::ChooseFont(QWidget*, const QFont& initial) {
    shown.push_back({QStringLiteral("font"), QString(), initial.family(), {}});
    if (fonts_.empty()) {
        unexpected << QStringLiteral("font: ") + initial.family();
        return std::nullopt;
    }
    std::optional<QFont> font = fonts_.front();
    fonts_.pop_front();
    return font;
}

}  // namespace Kerfmate
