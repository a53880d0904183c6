#include <QCursor>
#include <QImage>
#include <QTest>

#include "adv_hint_form.h"

using namespace Kerfmate;

class AdvHintFormTest : public QObject {
    Q_OBJECT

private slots:
    // An advice goes where it is wanted when it fits, else is pushed back
    // inside its window (8 pixels clear of the edges) and, when wider than
    // the window, narrowed to it.
    void anAdviceIsPlacedInsideItsWindow() {
        const QRect window(100, 50, 800, 600);  // inner: x 108..891, y 58..641
        const struct {
            QPoint wanted;
            QSize size;
            QRect placed;
        } cases[] = {
            {{300, 200}, {200, 30}, {300, 200, 200, 30}},
            {{850, 200}, {200, 30}, {692, 200, 200, 30}},  // past the right edge
            {{300, 640}, {200, 30}, {300, 612, 200, 30}},  // past the bottom
            {{20, 10}, {200, 30}, {108, 58, 200, 30}},     // above and left of it
            {{2000, 2000}, {200, 30}, {692, 612, 200, 30}},
            {{300, 200}, {900, 30}, {108, 200, 784, 30}},  // wider than the window
        };
        for (const auto& c : cases) {
            QCOMPARE(AdvHintForm::PlaceInside(c.wanted, c.size, window), c.placed);
        }
    }

    // With the pointer far outside, a long confirmation still shows whole
    // inside the main window: wrapped to its width. Success and failure
    // look different.
    void aConfirmationIsWholeAndLooksLikeASuccess() {
        QWidget main;
        main.setGeometry(200, 150, 420, 300);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        AdvHintForm* advice = AdvHintForm::CreateAdviceHint(&main);
        QCursor::setPos(3000, 3000);
        const QString text = QStringLiteral(
            "Сохранение для \"Кухня угловая с островом и барной стойкой\" успешно завершено");
        advice->ShowAdvice(text, AdviceKind::kSuccess);
        const QRect bounds(main.mapToGlobal(QPoint(0, 0)), main.size());
        QVERIFY(bounds.contains(advice->geometry()));
        QVERIFY(advice->Kind() == AdviceKind::kSuccess);
        // Wrapped: taller than one line, and every word has room.
        const QFontMetrics metrics(advice->font());
        QVERIFY(advice->height() > 2 * metrics.height());
        QVERIFY(advice->width() - AdvHintForm::kMarkSize >=
                metrics
                    .boundingRect(QRect(0, 0, advice->width() - AdvHintForm::kMarkSize, 1000),
                                  Qt::TextWordWrap, text)
                    .width());
        const QImage success = advice->grab().toImage();

        advice->ShowAdvice(QStringLiteral("Введите наименование заказа"), AdviceKind::kFailure);
        QVERIFY(advice->Kind() == AdviceKind::kFailure);
        QCOMPARE(advice->background(), QColor(0xFF, 0x95, 0x95));
        const QImage failure = advice->grab().toImage();
        QVERIFY(success.pixelColor(10, 3) != failure.pixelColor(10, 3));
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(success.save(folder + QStringLiteral("/advice_success.png")));
            QVERIFY(failure.save(folder + QStringLiteral("/advice_failure.png")));
        }
        QVERIFY(advice->background() != QColor(0xC8, 0xEF, 0xC8));

        // A point hint is plain again.
        advice->ActivateHint(QRect(0, 0, 50, 20), QStringLiteral("Отход"));
        QVERIFY(!advice->Kind());
    }
};

QTEST_MAIN(AdvHintFormTest)
#include "adv_hint_form_test.moc"
