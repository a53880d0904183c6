#pragma once

#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace Kerfmate::testing {

// A control of a window by its object name; the test stops when it is missing.
template <typename T>
T* Control(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}

// Shows a window and grabs it as a picture for looking at it. The PNG goes
// to $KERFMATE_SCREENSHOT_DIR/<name>.png when that folder is set.
inline void SavePicture(QWidget& window, const QString& name) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage image = window.grab().toImage();
    QCOMPARE(image.size(), window.size());
    const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QVERIFY(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
}

}  // namespace Kerfmate::testing
