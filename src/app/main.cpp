#include <QApplication>
#include <QScreen>

#include "main_dm.h"
#include "main_form.h"
#include "russian_texts.h"
#include "user_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kerfmate"));
    Kerfmate::InstallRussianLanguage(app);
    Kerfmate::UseProgramFont();

    Kerfmate::QtUserDialogs dialogs;
    Kerfmate::TMainForm form(dialogs);
    Kerfmate::TMainDM dm;
    form.SetDataModule(&dm);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form.resize(screen->availableGeometry().size());
    }
    form.showMaximized();
    return QApplication::exec();
}
