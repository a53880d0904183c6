#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "main_form.h"
#include "scripted_dialogs.h"

using namespace Kerfmate;

namespace {

// The guide as the build puts it beside the program (src/app of the same
// build tree as this test).
QString ShippedGuide() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../../src/app/Brivex Cutter Help.html"));
}

}  // namespace

class GuideTest : public QObject {
    Q_OBJECT

private slots:
    // The guide is where "Общие сведения" looks for it, in Russian, and
    // every picture and every link of its contents is there.
    void theGuideIsBesideTheProgramWholeAndLinked() {
        ScriptedDialogs dialogs;
        TMainForm form(dialogs);
        QCOMPARE(QFileInfo(form.GuideFile()).fileName(), QStringLiteral("Brivex Cutter Help.html"));

        QFile file(ShippedGuide());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("<html lang=\"ru\">")));
        QVERIFY(html.contains(QStringLiteral("руководство пользователя")));

        static const QRegularExpression pictures(QStringLiteral("<img src=\"([^\"]+)\""));
        int shown = 0;
        for (const QRegularExpressionMatch& m : pictures.globalMatch(html)) {
            const QString picture = QFileInfo(file).dir().filePath(m.captured(1));
            QVERIFY2(QFileInfo::exists(picture), qPrintable(picture));
            ++shown;
        }
        QVERIFY(shown >= 5);
        static const QRegularExpression links(QStringLiteral("href=\"#([^\"]+)\""));
        int linked = 0;
        for (const QRegularExpressionMatch& m : links.globalMatch(html)) {
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(m.captured(1))),
                     qPrintable(m.captured(1)));
            ++linked;
        }
        QCOMPARE(linked, 11);
    }

    // The guide's first page as it opens. The PNG goes to
    // $KERFMATE_SCREENSHOT_DIR when that is set.
    void guideFirstPagePicture() {
        QTextBrowser browser;
        browser.resize(960, 760);
        browser.setSource(QUrl::fromLocalFile(ShippedGuide()));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QVERIFY(browser.toPlainText().startsWith(
            QStringLiteral("Brivex Раскрой 2.0 — руководство пользователя")));
        const QImage shot = browser.grab().toImage();
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("guide_first_page.png"))));
        }
    }
};

QTEST_MAIN(GuideTest)
#include "guide_test.moc"
