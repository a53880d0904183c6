/*
 * Drives TOptimOptionsForm against an OptimOptions record, and optionally a SolverSettings record
 * given by pointer; the form writes both in place. Each slot builds the form on a fresh copy of
 * SampleOptions and reaches named child controls through Control<>. It then ends with accept, the
 * OK button or Cancel and inspects the record. Whole-record checks go through SameBytes, so fields
 * the form never shows, the reserved values and the cut direction, must come back unchanged.
 * Cancel leaves the records as they were; only acceptance writes the edits.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "form_test_support.h"
#include "optim_options_form.h"
#include "russian_texts.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Each field holds a value that the later slots never type in, so a written-back edit can be told
// apart from the original. The kerf 4, remainder 100, length 4200 and tech size 30 are the texts
// controlsShowTheRecord expects in the edits.
Vardel::OptimOptions SampleOptions() {
    Vardel::OptimOptions o;
    o.cut_direction = 2;
    o.max_machine_length = 4200;
    o.kerf = 4;
    o.min_remainder = 100;
    o.reserved = {11, 12, 13, 14, 15};
    o.kerf_from_material = 0;
    o.consider_texture = 1;
    o.texture_from_material = 0;
    o.tech_size = 30;
    return o;
}

// The record's fields, reserved ones included, for exact comparisons.
bool SameBytes(const Vardel::OptimOptions& a, const Vardel::OptimOptions& b) {
    return a.ToBlob() == b.ToBlob();
}

}  // namespace

class OptimOptionsFormTest : public QObject {
    Q_OBJECT

private slots:
    // The form has only one page, "Общее". The cut direction group is checked after show, because
    // isVisible is false for every widget of a window that has not been shown.
    void controlsShowTheRecord() {
        Vardel::OptimOptions options = SampleOptions();
        TOptimOptionsForm form(options);
        QCOMPARE(form.windowTitle(), QStringLiteral("Настройки оптимизации"));
        auto* pages = Control<QTabWidget>(form, "pagesTabWidget");
        QCOMPARE(pages->count(), 1);
        QCOMPARE(pages->tabText(0), QStringLiteral("Общее"));
        QCOMPARE(Control<QLineEdit>(form, "kerfEdit")->text(), QStringLiteral("4"));
        QCOMPARE(Control<QLineEdit>(form, "minRemainderEdit")->text(), QStringLiteral("100"));
        QCOMPARE(Control<QLineEdit>(form, "maxMachineLengthEdit")->text(), QStringLiteral("4200"));
        QCOMPARE(Control<QLineEdit>(form, "techSizeEdit")->text(), QStringLiteral("30"));
        QVERIFY(!Control<QCheckBox>(form, "kerfFromMaterialCheckBox")->isChecked());
        QVERIFY(Control<QCheckBox>(form, "considerTextureCheckBox")->isChecked());
        QVERIFY(!Control<QCheckBox>(form, "textureFromMaterialCheckBox")->isChecked());
        form.show();
        QVERIFY(!Control<QWidget>(form, "cutDirectionGroupBox")->isVisible());
    }

    // "Брать из базы" disables the kerf, "Брать данные из базы" disables
    // "Учитывать текстуру": on show and whenever they are toggled.
    void takingFromTheDatabaseDisablesTheOwnValue_data() {
        // Each row clicks both checkboxes once, so all four start states and both directions of
        // each toggle are covered.
        QTest::addColumn<int>("kerf_from_material");
        QTest::addColumn<int>("texture_from_material");
        QTest::newRow("neither") << 0 << 0;
        QTest::newRow("kerf") << 1 << 0;
        QTest::newRow("texture") << 0 << 1;
        QTest::newRow("both") << 1 << 1;
    }
    void takingFromTheDatabaseDisablesTheOwnValue() {
        QFETCH(int, kerf_from_material);
        QFETCH(int, texture_from_material);
        Vardel::OptimOptions options = SampleOptions();
        options.kerf_from_material = kerf_from_material;
        options.texture_from_material = texture_from_material;
        TOptimOptionsForm form(options);
        auto* kerf = Control<QLineEdit>(form, "kerfEdit");
        auto* consider = Control<QCheckBox>(form, "considerTextureCheckBox");
        auto* kerf_box = Control<QCheckBox>(form, "kerfFromMaterialCheckBox");
        auto* texture_box = Control<QCheckBox>(form, "textureFromMaterialCheckBox");
        // Before any click, the enabled state follows the stored flag: a flag of 1 greys out the
        // value it replaces.
        QCOMPARE(kerf->isEnabled(), kerf_from_material == 0);
        QCOMPARE(consider->isEnabled(), texture_from_material == 0);

        // Clicking the kerf box inverts its flag, so the kerf edit's enabled state inverts while
        // the texture pair stays as it was. For example, in row "kerf" the edit starts disabled
        // and becomes enabled.
        kerf_box->click();
        QCOMPARE(kerf->isEnabled(), kerf_from_material != 0);
        QCOMPARE(consider->isEnabled(), texture_from_material == 0);
        texture_box->click();
        QCOMPARE(consider->isEnabled(), texture_from_material != 0);
        // A disabled box keeps its value and still goes back into the record.
        QVERIFY(consider->isChecked());
        // accept writes every checkbox back, so each stored flag ends as 1 minus its start value.
        // consider_texture stays 1 even where its box was disabled.
        form.accept();
        QCOMPARE(options.consider_texture, 1);
        QCOMPARE(options.kerf_from_material, 1 - kerf_from_material);
        QCOMPARE(options.texture_from_material, 1 - texture_from_material);
    }

    void okWritesEveryControl() {
        Vardel::OptimOptions options = SampleOptions();
        TOptimOptionsForm form(options);
        Control<QLineEdit>(form, "kerfEdit")->setText(QStringLiteral("5"));
        Control<QLineEdit>(form, "minRemainderEdit")->setText(QStringLiteral("250"));
        Control<QLineEdit>(form, "maxMachineLengthEdit")->setText(QStringLiteral("3100"));
        Control<QLineEdit>(form, "techSizeEdit")->setText(QStringLiteral("45"));
        Control<QCheckBox>(form, "kerfFromMaterialCheckBox")->setChecked(true);
        Control<QCheckBox>(form, "considerTextureCheckBox")->setChecked(false);
        Control<QCheckBox>(form, "textureFromMaterialCheckBox")->setChecked(true);
        Control<QPushButton>(form, "okButton")->click();

        // Clicking OK must both accept the dialog and write the record. The expected record starts
        // from SampleOptions, so the untouched cut direction and reserved values must survive as
        // well.
        QCOMPARE(form.result(), int{QDialog::Accepted});
        Vardel::OptimOptions expected = SampleOptions();
        expected.kerf = 5;
        expected.min_remainder = 250;
        expected.max_machine_length = 3100;
        expected.tech_size = 45;
        expected.kerf_from_material = 1;
        expected.consider_texture = 0;
        expected.texture_from_material = 1;
        QVERIFY(SameBytes(options, expected));
    }

    // Numbers are read by their leading integer; nothing is refused.
    void numbersAreReadByTheirLeadingInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        // The same text goes into all four numeric edits, and each must store the same value. For
        // example, "  -7 мм" skips leading blanks, takes the sign and stops at the first
        // non-digit, giving -7. "99999999999" overflows 32 bits and is stored as 0, not clamped.
        QTest::newRow("trailing letters") << "12abc" << 12;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks and a sign") << "  -7 мм" << -7;
        QTest::newRow("plus sign") << "+15" << 15;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("stops at a blank") << "4 5" << 4;
        QTest::newRow("too large for 32 bits") << "99999999999" << 0;
    }
    void numbersAreReadByTheirLeadingInteger() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        Vardel::OptimOptions options = SampleOptions();
        TOptimOptionsForm form(options);
        for (const char* name :
             {"kerfEdit", "minRemainderEdit", "maxMachineLengthEdit", "techSizeEdit"}) {
            Control<QLineEdit>(form, name)->setText(text);
        }
        Control<QPushButton>(form, "okButton")->click();
        QCOMPARE(options.kerf, stored);
        QCOMPARE(options.min_remainder, stored);
        QCOMPARE(options.max_machine_length, stored);
        QCOMPARE(options.tech_size, stored);
    }

    // The edits include clearing the tech size and setting both database flags. After Cancel,
    // SameBytes against a fresh SampleOptions shows that none of them reached the record.
    void cancelWritesNothing() {
        Vardel::OptimOptions options = SampleOptions();
        TOptimOptionsForm form(options);
        Control<QLineEdit>(form, "kerfEdit")->setText(QStringLiteral("9"));
        Control<QLineEdit>(form, "techSizeEdit")->clear();
        Control<QCheckBox>(form, "kerfFromMaterialCheckBox")->setChecked(true);
        Control<QCheckBox>(form, "textureFromMaterialCheckBox")->setChecked(true);
        Control<QPushButton>(form, "cancelButton")->click();
        QCOMPARE(form.result(), int{QDialog::Rejected});
        QVERIFY(SameBytes(options, SampleOptions()));
    }

    // The hidden cut direction and the reserved values come back unchanged,
    // also a stored direction none of the three choices shows.
    void okWithoutChangesKeepsTheRecord_data() {
        QTest::addColumn<int>("cut_direction");
        // 7 is none of the three choices, yet accept must not replace it through the hidden group.
        QTest::newRow("a choice") << 2;
        QTest::newRow("outside the choices") << 7;
    }
    void okWithoutChangesKeepsTheRecord() {
        QFETCH(int, cut_direction);
        Vardel::OptimOptions options = SampleOptions();
        options.cut_direction = cut_direction;
        // The copy is taken before the form exists, because the form writes into options itself.
        const Vardel::OptimOptions before = options;
        TOptimOptionsForm form(options);
        form.accept();
        QVERIFY(SameBytes(options, before));
    }

    // The solver box shows the settings, offers the search time only when
    // the second solver runs, and writes both back on "OK" alone.
    void solverBoxEditsTheSolverSettings() {
        // compare is the third combo item, and 3500 ms is shown as 3.5 seconds in the spin box.
        // Choosing the first item disables the time.
        Vardel::OptimOptions options = SampleOptions();
        Vardel::SolverSettings solver;
        solver.mode = Vardel::SolverSettings::compare;
        solver.time_limit_ms = 3500;
        {
            TOptimOptionsForm form(options, nullptr, &solver);
            auto* mode = Control<QComboBox>(form, "solverModeComboBox");
            auto* time = Control<QDoubleSpinBox>(form, "timeLimitSpinBox");
            QCOMPARE(mode->count(), 3);
            QCOMPARE(mode->itemText(0), QStringLiteral("Встроенный"));
            QCOMPARE(mode->itemText(1), QStringLiteral("Лучший"));
            QCOMPARE(mode->itemText(2), QStringLiteral("Сравнить"));
            QCOMPARE(mode->currentIndex(), 2);
            QCOMPARE(time->value(), 3.5);
            QVERIFY(time->isEnabled());
            mode->setCurrentIndex(0);
            QVERIFY(!time->isEnabled());
            mode->setCurrentIndex(1);
            time->setValue(1.2);
            Control<QPushButton>(form, "cancelButton")->click();
        }
        QCOMPARE(solver.mode, int32_t{Vardel::SolverSettings::compare});
        QCOMPARE(solver.time_limit_ms, 3500);
        // A second form, set to the middle item (best) and 1.2 seconds, writes best and 1200 ms on
        // OK, while the OptimOptions record stays as built.
        TOptimOptionsForm form(options, nullptr, &solver);
        Control<QComboBox>(form, "solverModeComboBox")->setCurrentIndex(1);
        Control<QDoubleSpinBox>(form, "timeLimitSpinBox")->setValue(1.2);
        Control<QPushButton>(form, "okButton")->click();
        QCOMPARE(solver.mode, int32_t{Vardel::SolverSettings::best});
        QCOMPARE(solver.time_limit_ms, 1200);
        QVERIFY(SameBytes(options, SampleOptions()));
        // Without solver settings the window has no solver box.
        TOptimOptionsForm plain(options);
        QVERIFY(plain.findChild<QComboBox*>(QStringLiteral("solverModeComboBox")) == nullptr);
    }

    // kerf_from_material is set, so the picture shows the kerf edit disabled. UseProgramFont runs
    // before the form is built, so the labels measured below are laid out after it.
    void picture() {
        UseProgramFont();
        Vardel::OptimOptions options = SampleOptions();
        options.kerf_from_material = 1;
        Vardel::SolverSettings solver;
        solver.mode = Vardel::SolverSettings::best;
        TOptimOptionsForm form(options, nullptr, &solver);
        SavePicture(form, QStringLiteral("optim_options"));
        // Every label shows its whole text.
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            // A label narrower than its size hint would clip its text. The label's own text is the
            // failure message, so the clipped one is named.
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because a
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(OptimOptionsFormTest)
#include "optim_options_form_test.moc"
