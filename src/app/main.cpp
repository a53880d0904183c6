#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstring>
#include <iostream>

#include "database_files.h"
#include "kerfmate_version.h"
#include "main_dm.h"
#include "main_form.h"
#include "russian_texts.h"
#include "start_up.h"
#include "user_dialogs.h"

namespace {

constexpr const char* kHelp =
    "usage: kerfmate [QT-OPTION]...\n"
    "Cutting rectangular parts out of sheet materials: orders, cutting maps, reports\n"
    "and a small warehouse, with a Russian interface.\n"
    "\n"
    "  -h, --help       print this help and exit\n"
    "  -v, --version    print the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.\n"
    "The data lives beside the program when it runs from a folder it may write to,\n"
    "otherwise in ~/.local/share/Kerfmate; \"О программе\" in the menu \"Помощь\"\n"
    "names the folder in use. kerfmate-cli does the same work from a terminal.\n";

// The name the desktop knows the program by: its menu entry, its icon and
// the files of its AppStream description carry it.
constexpr const char* kDesktopFileName = "org.kerfmate.Kerfmate";

// Answers --help and --version before the application object is made, so
// that both work without a display. Returns -1 when neither was asked.
int AnswerInformationOptions(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kHelp;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::cout << "kerfmate " << Kerfmate::kVersion << "\n";
            return 0;
        }
    }
    return -1;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const int answered = AnswerInformationOptions(argc, argv); answered >= 0) {
        return answered;
    }
    // Per-user settings (QSettings) are filed under these names.
    QApplication::setOrganizationName(QStringLiteral("Kerfmate"));
    QApplication::setApplicationName(QStringLiteral("Kerfmate"));
    QApplication::setApplicationVersion(QString::fromLatin1(Kerfmate::kVersion));
    QApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    Kerfmate::InstallRussianLanguage(app);
    Kerfmate::UseProgramFont();

    Kerfmate::QtUserDialogs dialogs;
    Kerfmate::TMainDM dm;
    // The data is opened, asked about or refused before any window shows.
    if (!Kerfmate::OpenData(dm, dialogs, Kerfmate::DefaultDataLocation())) {
        return 1;
    }
    Kerfmate::TMainForm form(dialogs);
    form.SetDataModule(&dm);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form.resize(screen->availableGeometry().size());
    }
    form.showMaximized();
    return QApplication::exec();
}
