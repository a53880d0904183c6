/*
 * Checks how the program starts on damaged, incomplete, write-protected, already-open or empty
 * data folders, and how a save reacts to an order changed through another connection. Start
 * bundles a data module, scripted dialogs and a main form; answers are queued before On, which
 * sets the locale, binds the folder and runs FirstShow. WriteProtected strips write rights from a
 * folder for its lifetime, and initTestCase makes sure such a folder really refuses writes,
 * dropping root rights if needed, since most tests here rely on that. MakeShopData prepares
 * databases holding one extra order saved through SaveOrder. The last test rebuilds each start-up
 * message as a real message box to capture pictures.
 */
#include <sys/prctl.h>
#include <unistd.h>

#include <grp.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "connection.h"
#include "database_files.h"
#include "import_good_form.h"
#include "kerfmate_version.h"
#include "main_form.h"
#include "order_date.h"
#include "order_entry.h"
#include "order_page.h"
#include "order_store.h"
#include "select_grid.h"
#include "start_up.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Only files, sorted by name, so comparisons with literal lists do not depend on directory order.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// An unreadable or missing file yields an empty array.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the right to write away from a folder and its files for as long as
// the object lives, as an administrator does with an installed program.
class WriteProtected {
public:
    // Files become read-only for everyone; the folder keeps read and execute so its files can
    // still be listed and opened, but nothing can be created or removed there.
    explicit WriteProtected(const QString& folder) : folder_(folder) {
        for (const QString& name : Entries(folder)) {
            QFile::setPermissions(QDir(folder).filePath(name),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        QFile::setPermissions(folder, kReadable);
    }
    // The folder gets its owner write right back first; the files then get owner read and write
    // plus group read, not their original modes. Declared after the QTemporaryDir it protects,
    // this object is destroyed first, so the folder is writable again before the temporary folder
    // deletes its contents.
    ~WriteProtected() {
        QFile::setPermissions(folder_, kReadable | QFile::WriteOwner);
        for (const QString& name : Entries(folder_)) {
            QFile::setPermissions(QDir(folder_).filePath(name),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        }
    }
    // Copying is disabled so the rights are restored exactly once.
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    // Read and execute for owner, group and others: the folder stays browsable but not writable.
    static constexpr QFile::Permissions kReadable = QFile::ReadOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup |
                                                    QFile::ReadOther | QFile::ExeOther;
    QString folder_;
};

// A main window started on a folder, with its own data module and dialogs;
// the answers to the start's questions are queued before Start().
struct Start {
    TMainDM dm;
    ScriptedDialogs dialogs;
    TMainForm form{dialogs};

    // The answers each test expects must already be queued in dialogs, as FirstShow asks its
    // start-up questions while it runs.
    void On(const QString& folder) {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        form.SetDataModule(&dm, folder);
        form.FirstShow();
    }
    TOrderPage* page() const { return form.OrderPage(); }
};

// The data of a shop: the databases as at first start plus one order of its
// own, saved through the order page's storage call.
void MakeShopData(const QString& folder) {
    // Creates the databases a first start would, then adds one order through the same SaveOrder
    // call the order page uses; a later test reads it back with id 2.
    CreateDatabaseFiles(folder);
    Connection main(MainDatabasePath(folder), Connection::Mode::ReadWrite);
    OrderSave save;
    save.header.order_no = 7;
    save.header.name = "Кухня Ивановых";
    save.header.customer = "Иванов";
    save.header.creation_date = Vardel::DaysFromCivil(2030, 3, 5);
    save.header.status = "В разработке";
    // A single space; the concurrency test expects this same value to survive an overwritten save.
    save.header.comment = " ";
    save.today = QDate(2030, 3, 5);
    SaveOrder(main.db(), save);
}

// Returns -1 when the query yields no row, so a failing query is not mistaken for a count of zero.
int OrdersNamed(const QSqlDatabase& db, const QString& name) {
    QSqlQuery q = RunSql(db, "SELECT COUNT(*) FROM orders WHERE name = ?", {name});
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The administrator's missing write right is what these tests are
        // about, and root is never refused a write: run as nobody instead.
        if (geteuid() == 0) {
            // Groups and group id are dropped before the user id, because once the user is no
            // longer root the process can no longer change them.
            QVERIFY(setgroups(0, nullptr) == 0);
            QVERIFY(setgid(65534) == 0);
            QVERIFY(setuid(65534) == 0);
            // Changing the user makes a process undumpable, which the leak
            // checker of the sanitizer builds cannot work with.
            prctl(PR_SET_DUMPABLE, 1);
        }
        // Checks the premise of the tests: a folder with only read and execute rights must refuse
        // a new file; write is given back so the temporary folder can be removed.
        QTemporaryDir probe;
        QFile::setPermissions(probe.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY2(!QFile(probe.filePath("x")).open(QIODevice::WriteOnly),
                 "a folder without the write right can still be written");
        QFile::setPermissions(probe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void aDamagedDatabaseIsRefusedAndTheProgramCloses() {
        QTemporaryDir dir;
        const QString path = MainDatabasePath(dir.path());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 4096 bytes of 'x' is not a valid database file, so opening it fails at start.
            file.write(QByteArray(4096, 'x'));
        }
        Start s;
        s.On(dir.path());
        QCOMPARE(s.dialogs.Failures().size(), 1);
        const ScriptedDialogs::Shown refusal = s.dialogs.Failures().first();
        QCOMPARE(refusal.caption, QStringLiteral("Ошибка"));
        // The message names the file with native separators, as the operator would type or look
        // for it.
        QVERIFY2(refusal.text.contains(QDir::toNativeSeparators(path)), qPrintable(refusal.text));
        QVERIFY(refusal.text.contains(QStringLiteral("переместите этот файл в другую папку")));
        QVERIFY(refusal.text.endsWith(QStringLiteral("Программа будет закрыта.")));
        QCOMPARE(s.dialogs.shown.size(), 1);

        // After the refusal the form is closed without data, disabled and disconnected.
        QVERIFY(s.form.ClosedWithoutData());
        QVERIFY(!s.form.isEnabled());
        QVERIFY(!s.dm.IsConnected());
        // No order was started on the page: there is nothing to type into.
        QCOMPARE(s.page()->HeaderText(TOrderPage::kHeaderNo), QString());
        // The damaged file is left byte for byte as it was, and no other file such as a journal or
        // second database is created next to it.
        QCOMPARE(Bytes(path), QByteArray(4096, 'x'));
        QCOMPARE(Entries(dir.path()), QStringList{"KerfbaseDB.db"});
    }

    void aMissingColumnIsRefusedBeforeAnyWindowOpens() {
        QTemporaryDir dir;
        CreateDatabaseFiles(dir.path());
        {
            Connection c(MainDatabasePath(dir.path()), Connection::Mode::ReadWrite);
            // Removing a column the program expects must be caught when the data is opened.
            RunSql(c.db(), "ALTER TABLE orders DROP COLUMN customer");
        }
        TMainDM dm;
        ScriptedDialogs dialogs;
        // DataLocation is given as folder plus the user-folder flag; OpenData returns false on the
        // refusal.
        QVERIFY(!OpenData(dm, dialogs, {dir.path(), false}));
        QCOMPARE(dialogs.Failures().size(), 1);
        const QString text = dialogs.Failures().first().text;
        QVERIFY2(text.contains(QStringLiteral("в таблице \"orders\" нет столбца \"customer\"")),
                 qPrintable(text));
        QVERIFY(!dm.IsConnected());
        // Every top-level widget must still be hidden, proving the check ran before any window
        // appeared.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    void aReadOnlyDatabaseIsOfferedForViewingAndNothingIsWritten() {
        QTemporaryDir dir;
        MakeShopData(dir.path());
        const QString main = MainDatabasePath(dir.path());
        // The bytes are saved before protection, to prove afterwards that nothing was written.
        const QByteArray main_before = Bytes(main);
        const QByteArray reporting_before = Bytes(ReportingDatabasePath(dir.path()));
        WriteProtected protect(dir.path());
        {
            Start closing;
            // The first start answers No to the view-only question and closes without data; the
            // second answers Yes and opens read-only.
            closing.dialogs.AnswerNext(DialogAnswer::No);
            closing.On(dir.path());
            QCOMPARE(closing.dialogs.Questions().size(), 1);
            QVERIFY(closing.form.ClosedWithoutData());
        }
        Start s;
        s.dialogs.AnswerNext(DialogAnswer::Yes);
        s.On(dir.path());
        const QString question = s.dialogs.Questions().value(0);
        QVERIFY2(question.contains(QStringLiteral("нельзя изменять")), qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("Открыть данные только для просмотра?")));
        QVERIFY(s.dm.IsReadOnly());
        // The window title is the program's usual title followed by kViewOnlyCaption.
        QCOMPARE(s.form.windowTitle(), QStringLiteral("Brivex Раскрой 2.0") + kViewOnlyCaption);

        // The shop's order can be opened and looked at.
        const std::optional<OrderRow> order = ReadOrder(s.dm.Main(), 2);
        QVERIFY(order && order->name == "Кухня Ивановых");
        s.page()->OpenStoredOrder(ToOrderEntry(*order));
        QCOMPARE(s.page()->HeaderText(TOrderPage::kHeaderCustomer), QStringLiteral("Иванов"));

        // A changed order is not saved; the message says why, in words.
        TypeHeaderCell(*s.page(), TOrderPage::kHeaderCustomer, "Петров");
        s.page()->Action(QStringLiteral("saveAction"))->trigger();
        QCOMPARE(s.dialogs.Failures().size(), 1);
        const ScriptedDialogs::Shown refusal = s.dialogs.Failures().first();
        QVERIFY2(refusal.text.contains(QStringLiteral("только для чтения")),
                 qPrintable(refusal.text));
        // The message must say the data is read-only in words, without the SQL text of the failed
        // statement, which is kept in the details instead.
        QVERIFY(!refusal.text.contains(QStringLiteral("INSERT")) &&
                !refusal.text.contains(QStringLiteral("BEGIN")));
        QVERIFY(!refusal.details.isEmpty());
        QVERIFY(s.page()->IsModified());

        s.dm.Close();
        // The data module is closed first, then both databases are compared byte for byte and no
        // extra file may exist.
        QCOMPARE(Bytes(main), main_before);
        QCOMPARE(Bytes(ReportingDatabasePath(dir.path())), reporting_before);
        QCOMPARE(Entries(dir.path()), QStringList({"KerfbaseDB.db", "Reporting.db"}));
    }

    void aSecondCopyIsOfferedViewingOrClosing() {
        QTemporaryDir dir;
        TMainDM first;
        // This first connection stays open for the whole test, so each later start finds the data
        // already in use.
        first.Connect(dir.path());

        Start closing;
        closing.dialogs.AnswerNext(DialogAnswer::No);
        closing.On(dir.path());
        QCOMPARE(closing.dialogs.Questions().size(), 1);
        QVERIFY2(closing.dialogs.Questions().first().contains(
                     QStringLiteral("Программа уже запущена с этими данными")),
                 qPrintable(closing.dialogs.Questions().first()));
        QVERIFY(closing.form.ClosedWithoutData());

        Start viewing;
        viewing.dialogs.AnswerNext(DialogAnswer::Yes);
        viewing.On(dir.path());
        QVERIFY(!viewing.form.ClosedWithoutData());
        QVERIFY(viewing.dm.IsReadOnly());
        QVERIFY(viewing.form.windowTitle().endsWith(kViewOnlyCaption));
        // The viewing copy still starts a new order on the page, with header number 1.
        QCOMPARE(viewing.page()->HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        QVERIFY(viewing.dialogs.unexpected.isEmpty());
    }

    void anOrderSavedByAnotherCopySinceItWasOpenedIsNotOverwritten() {
        QTemporaryDir dir;
        Start s;
        s.On(dir.path());
        TypeHeaderCell(*s.page(), TOrderPage::kHeaderName, "Прихожая");
        TypeHeaderCell(*s.page(), TOrderPage::kHeaderCustomer, "Сидоров");
        // The first save succeeds and gives the order an id for the other connection to use.
        QVERIFY(s.page()->SaveOrder());
        const int id = s.page()->CurrentId();

        // Another copy of the program, working on the same file over a
        // network share, opens the order, changes the customer and saves.
        {
            // A second connection to the same file saves the order with the save mark it read, so
            // its save is not flagged as changed elsewhere.
            Connection other(s.dm.MainPath(), Connection::Mode::ReadWrite);
            OrderSave theirs;
            theirs.current_id = id;
            theirs.header = *ReadOrder(other.db(), id);
            theirs.header.customer = "Петров";
            theirs.opened_mark = ReadSaveMark(other.db(), id).number;
            theirs.today = QDate::currentDate();
            QVERIFY(!SaveOrder(other.db(), theirs).changed_elsewhere);
        }

        TypeHeaderCell(*s.page(), TOrderPage::kHeaderComment, "Доставка");
        // The page's save now finds the order was saved since it was opened, refuses, and keeps
        // the order modified.
        QVERIFY(!s.page()->SaveOrder());
        const QString message = s.dialogs.Messages().last();
        QVERIFY2(message.contains(QStringLiteral("в другой копии программы")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("Сохранить как...")));
        QVERIFY(s.page()->IsModified());
        QSqlQuery row =
            RunSql(s.dm.Main(), "SELECT customer, comment FROM orders WHERE order_id = ?", {id});
        QVERIFY(row.next());
        // The database keeps the other connection's customer and the comment as stored, not the
        // page's edit.
        QCOMPARE(row.value(0).toString(), QStringLiteral("Петров"));
        QCOMPARE(row.value(1).toString(), QStringLiteral(" "));
    }

    void aReadOnlyProgramFolderHoldingDatabasesIsUsed() {
        QTemporaryDir program;
        QTemporaryDir user;
        MakeShopData(program.path());
        WriteProtected protect(program.path());
        // A program folder that already holds databases is kept even when it cannot be written.
        const DataLocation where = ChooseDataLocation(program.path(), user.filePath("data"));
        QCOMPARE(where.folder, program.path());
        QVERIFY(!where.user_folder);

        Start s;
        s.dialogs.AnswerNext(DialogAnswer::Yes);
        s.On(where.folder);
        QVERIFY(s.dm.IsReadOnly());
        QCOMPARE(OrdersNamed(s.dm.Main(), QStringLiteral("Кухня Ивановых")), 1);
        // Nothing may be created in the user's folder, not even the data subfolder.
        QCOMPARE(Entries(user.path()), QStringList());
        QVERIFY(!QDir(user.filePath("data")).exists());
    }

    void anEmptyReadOnlyProgramFolderSendsTheDataToTheUsersFolder() {
        QTemporaryDir program;
        QTemporaryDir user;
        WriteProtected protect(program.path());
        // A protected program folder without databases sends the data to the given user path.
        const DataLocation where = ChooseDataLocation(program.path(), user.filePath("data"));
        QCOMPARE(where.folder, user.filePath("data"));
        QVERIFY(where.user_folder);

        const QString shown = QDir::toNativeSeparators(where.folder);
        {
            TMainDM dm;
            ScriptedDialogs dialogs;
            // The first start there creates the data and shows one message naming the folder.
            QVERIFY(OpenData(dm, dialogs, where));
            QCOMPARE(dialogs.Messages().size(), 1);
            QVERIFY2(dialogs.Messages().first().contains(shown),
                     qPrintable(dialogs.Messages().first()));
        }
        // Only the first start there says so; "О программе" always does,
        // with the program's version.
        Start s;
        s.On(where.folder);
        // A second start on the same folder shows no dialog at all.
        QVERIFY(s.dialogs.shown.isEmpty());
        s.form.AboutClick();
        QVERIFY2(s.dialogs.Messages().last().contains(shown),
                 qPrintable(s.dialogs.Messages().last()));
        QVERIFY(s.dialogs.Messages().last().contains(
            QStringLiteral("версия %1").arg(QString::fromLatin1(kVersion))));
        // The protected program folder must stay empty.
        QCOMPARE(Entries(program.path()), QStringList());
    }

    void aDatabaseFailureInsideTheNewGoodDialogIsShownNotFatal() {
        TMainDM dm;  // never connected: every database call fails
        ScriptedDialogs dialogs;
        TOrderPage page(dialogs);
        page.SetDataModule(&dm);
        // exec runs the dialog's own event loop, which delivers the queued single-shot call;
        // PickMaterial then hits the unconnected database.
        dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [](QDialog* dialog) {
            auto* form = qobject_cast<TImportGoodForm*>(dialog);
            // The click on "Материал по умолчанию" arrives through the dialog's
            // own event loop, as it does for a person.
            QTimer::singleShot(0, form, [form] {
                form->PickMaterial();
                form->reject();
            });
            return form->exec();
        });
        page.AddGood();
        // The database failure is shown once as a failure message, the dialog closes by reject,
        // and no pack is added.
        QCOMPARE(dialogs.Failures().size(), 1);
        QCOMPARE(page.PackCount(), 0);
    }

    // The start-up messages as an operator sees them. The PNGs go to
    // $KERFMATE_SCREENSHOT_DIR when that is set.
    void startUpMessagePictures() {
        UseProgramFont();
        // The program font and Russian language are installed so the boxes look as they do for the
        // operator.
        InstallRussianLanguage(*QCoreApplication::instance());
        QTemporaryDir damaged;
        {
            QFile file(MainDatabasePath(damaged.path()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        QTemporaryDir missing_column;
        CreateDatabaseFiles(missing_column.path());
        {
            Connection c(MainDatabasePath(missing_column.path()), Connection::Mode::ReadWrite);
            RunSql(c.db(), "ALTER TABLE orders DROP COLUMN customer");
        }
        QTemporaryDir read_only;
        CreateDatabaseFiles(read_only.path());
        WriteProtected protect(read_only.path());
        QTemporaryDir in_use;
        TMainDM first;
        first.Connect(in_use.path());
        QTemporaryDir user;

        // One case per start-up message; user_folder marks the case where the data goes to a user
        // folder.
        const struct {
            const char* name;
            QString folder;
            bool user_folder;
        } starts[] = {
            {"damaged", damaged.path(), false},
            {"missing-column", missing_column.path(), false},
            {"read-only", read_only.path(), false},
            {"second-copy", in_use.path(), false},
            {"user-folder", user.filePath("Kerfmate"), true},
        };
        const QString target = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        for (const auto& start : starts) {
            TMainDM dm;
            ScriptedDialogs dialogs;
            // Any question is answered No, so each start ends after its one message.
            dialogs.AnswerNext(DialogAnswer::No);
            OpenData(dm, dialogs, {start.folder, start.user_folder});
            QCOMPARE(dialogs.shown.size(), 1);
            const ScriptedDialogs::Shown& shown = dialogs.shown.first();
            // The recorded dialog is rebuilt as a real message box of its kind: a question, a
            // failure with details, or a plain message.
            std::unique_ptr<QMessageBox> box =
                shown.kind == QLatin1String("ask")
                    ? QtUserDialogs::QuestionBox(nullptr, shown.caption, shown.text,
                                                 DialogButtons::YesNo)
                : shown.kind == QLatin1String("failure")
                    ? QtUserDialogs::FailureBox(nullptr, shown.caption, shown.text, shown.details)
                    : QtUserDialogs::MessageBox(nullptr, shown.caption, shown.text);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            if (!target.isEmpty()) {
                QVERIFY(box->grab().save(
                    QDir(target).filePath(QString::fromLatin1(start.name) + ".png")));
            }
            // Only boxes with details have the extra ActionRole button, whose caption changes once
            // the details are open.
            if (!shown.details.isEmpty()) {
                // The details open under "Подробнее".
                for (QAbstractButton* button : box->buttons()) {
                    if (box->buttonRole(button) == QMessageBox::ActionRole) {
                        QCOMPARE(button->text(), QStringLiteral("Подробнее"));
                        button->click();
                        QTest::qWait(20);
                        QCOMPARE(button->text(), QStringLiteral("Скрыть подробности"));
                    }
                }
                if (!target.isEmpty()) {
                    QVERIFY(box->grab().save(
                        QDir(target).filePath(QString::fromLatin1(start.name) + "-details.png")));
                }
            }
        }
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
