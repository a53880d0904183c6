#include <QApplication>
#include <QScreen>

#include "database_files.h"
#include "main_dm.h"
#include "main_form.h"
#include "russian_texts.h"
#include "start_up.h"
#include "user_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kerfmate"));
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
