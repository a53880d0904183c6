/*
 * Opens the program's databases at start-up and turns every failure into a dialog. OpenData first
 * tries read-write access; when the storage error says the data is in use or cannot be written, it
 * asks whether to continue for viewing only, and on Yes it retries with read-only access. Any
 * other failure, or a failure of the read-only try, shows an error and reports that the program
 * must close. After a successful open it may tell the user where newly made databases were placed.
 */
#include "start_up.h"

#include <QDir>
#include <exception>

#include "folder_lock.h"
#include "main_dm.h"
#include "storage_error.h"
#include "user_dialogs.h"

namespace Kerfmate {

const QString kViewOnlyCaption = QStringLiteral(" — только просмотр, изменения не сохраняются");

namespace {

// The shared tail of both questions: the viewing offer itself, where No means closing the program.
const QString kViewOnlyOffer = QStringLiteral(
    "Сейчас данные можно открыть только для просмотра: заказы можно будет смотреть и "
    "раскраивать, но ничего не будет сохранено.\n\n"
    "Открыть данные только для просмотра? \"Нет\" закроет программу.");

// Picks the explanation by the error's kind: InUse names the lock file to delete after a crash,
// and any other kind is explained as missing write permission. The folder is shown with native
// separators.
QString ViewOnlyQuestion(const StorageError& e, const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    if (e.kind() == StorageError::Kind::InUse) {
        return QStringLiteral(
                   "Программа уже запущена с этими данными (папка \"%1\"), на этом или "
                   "на другом компьютере. Если две копии будут сохранять одни и те же "
                   "данные, одна затрет изменения другой. Чтобы работать как обычно, "
                   "закройте другую копию и запустите программу снова. Если другая копия уже "
                   "не работает (ее компьютер выключился аварийно), удалите в этой папке файл "
                   "\"%2\".\n\n")
                   .arg(shown, QString::fromLatin1(kLockFile)) +
               kViewOnlyOffer;
    }
    return QStringLiteral(
               "Данные программы в папке \"%1\" нельзя изменять: нет права на запись "
               "в эту папку или в файлы баз данных. Чтобы работать как обычно, "
               "попросите администратора дать такое право.\n\n")
               .arg(shown) +
           kViewOnlyOffer;
}

}  // namespace

bool OpenData(TMainDM& dm, UserDialogs& dialogs, const DataLocation& where, QWidget* parent) {
    const QString closing = QStringLiteral("\n\nПрограмма будет закрыта.");
    TMainDM::Access access = TMainDM::Access::ReadWrite;
    // The loop runs at most twice: the retry sets access to ReadOnly, and a failure under ReadOnly
    // no longer meets the condition below, so it ends in a failure dialog.
    for (;;) {
        try {
            dm.Connect(where.folder, access);
            break;
        } catch (const StorageError& e) {
            const bool view_only_helps =
                e.kind() == StorageError::Kind::InUse || e.kind() == StorageError::Kind::ReadOnly;
            // Only the first, read-write attempt can offer viewing, and only for the two kinds
            // above; any answer other than Yes returns false.
            if (access == TMainDM::Access::ReadWrite && view_only_helps) {
                if (dialogs.Ask(parent, Caption::kAttention, ViewOnlyQuestion(e, where.folder),
                                DialogButtons::YesNo) != DialogAnswer::Yes) {
                    return false;
                }
                access = TMainDM::Access::ReadOnly;
                continue;
            }
            dialogs.Failure(parent, Caption::kError, e.message() + closing, e.detailText());
            return false;
        } catch (const std::exception& e) {
            dialogs.Failure(parent, Caption::kError,
                            QStringLiteral("Не удается открыть данные программы.") + closing,
                            QString::fromUtf8(e.what()));
            return false;
        }
    }
    // The message is shown only when the data lives in the user's folder and the main database was
    // created in this open.
    if (where.user_folder && dm.CreatedMainDatabase()) {
        dialogs.Message(parent, Caption::kProgram,
                        QStringLiteral("Папка программы закрыта для записи, поэтому данные "
                                       "программы хранятся в папке:\n%1\n\nТам созданы новые "
                                       "базы данных с демонстрационными материалами и примером "
                                       "заказа. Эта папка всегда указана в окне \"О программе\".")
                            .arg(QDir::toNativeSeparators(where.folder)));
    }
    return true;
}

}  // namespace Kerfmate
