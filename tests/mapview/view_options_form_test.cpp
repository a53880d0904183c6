/*
 * Tests TViewOptionsForm, which edits a ViewOptions and a ColorOptions record and opens colour and
 * font choosers through a ScriptedDialogs object. Fixture owns both records, the scripted choosers
 * and the form, so each slot starts from the records it wants and reads them back after OK or
 * Cancel. Per-control checks use kFields to turn a Field row into a member pointer. They then
 * compare whole records with operator==, which shows that a control wrote its own field and no
 * other.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "form_test_support.h"
#include "russian_texts.h"
#include "scripted_dialogs.h"
#include "view_options_form.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The record's fields a control of the first and third pages writes.
enum Field {
    kShowSizes,
    kShowNames,
    kShowDetailNumber,
    kColoring,
    kHatchRemainders,
    kShowRemainderWord,
    kInfoMode,
    kColorByOrder,
    kReportEdgeTrims,
};
// The member pointers are in the same order as Field, so kFields[kInfoMode] is &info_mode. A new
// field needs an entry at the same position in both.
constexpr int32_t Vardel::ViewOptions::*kFields[] = {
    &Vardel::ViewOptions::show_sizes,         &Vardel::ViewOptions::show_names,
    &Vardel::ViewOptions::show_detail_number, &Vardel::ViewOptions::coloring,
    &Vardel::ViewOptions::hatch_remainders,   &Vardel::ViewOptions::show_remainder_word,
    &Vardel::ViewOptions::info_mode,          &Vardel::ViewOptions::color_by_order,
    &Vardel::ViewOptions::report_edge_trims,
};

// Every field away from its default.
Vardel::ViewOptions ChangedView() {
    // font_style combines bold and strike-out, so the sample label can be checked for both flags
    // and for no italic. Placement 1 appears as "Внизу" in the combo box.
    Vardel::ViewOptions v;
    v.show_sizes = 0;
    v.show_names = 1;
    v.show_detail_number = 0;
    v.coloring = 2;
    v.hatch_remainders = 1;
    v.show_remainder_word = 1;
    v.info_mode = 1;
    v.color_by_order = 1;
    v.report_edge_trims = 1;
    v.advice_panel.placement = 1;
    v.advice_panel.font_name = "DejaVu Sans";
    v.advice_panel.font_size = 10;
    v.advice_panel.font_color = 0x0000FF;
    v.advice_panel.font_style = Vardel::font_bold | Vardel::font_strike_out;
    return v;
}

Vardel::ColorOptions ChangedColors() {
    return Vardel::ColorOptions{0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF};
}

// A form on its own records and scripted choosers.
struct Fixture {
    // view, colors and dialogs are declared before form, so they are constructed before the form
    // receives them. Moving form above them would hand it objects not yet built.
    explicit Fixture(Vardel::ViewOptions v = {}, Vardel::ColorOptions c = {})
        : view(v), colors(c) {}
    Vardel::ViewOptions view;
    Vardel::ColorOptions colors;
    ScriptedDialogs dialogs;
    TViewOptionsForm form{view, colors, dialogs};

    QPushButton* Button(const char* name) const { return Control<QPushButton>(form, name); }
};

}  // namespace

class ViewOptionsFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void pagesAndControlsShowTheRecords() {
        Fixture f(ChangedView(), ChangedColors());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Настройка параметров отображения"));
        QTabWidget* pages = f.form.Pages();
        QCOMPARE(pages->count(), 4);
        QCOMPARE(pages->tabText(0), QStringLiteral("Отображение карт раскроя"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Настройки цвета"));
        QCOMPARE(pages->tabText(2), QStringLiteral("Настройки отчета"));
        QCOMPARE(pages->tabText(3), QStringLiteral("Интерфейс программы"));
        // The fourth page exists but its tab is hidden, and the dialog opens on the maps page.
        QVERIFY(!pages->isTabVisible(TViewOptionsForm::kInterfacePage));
        QCOMPARE(pages->currentIndex(), int{TViewOptionsForm::kMapsPage});

        QVERIFY(!Control<QCheckBox>(f.form, "showSizesCheckBox")->isChecked());
        QVERIFY(Control<QCheckBox>(f.form, "showNamesCheckBox")->isChecked());
        QVERIFY(Control<QCheckBox>(f.form, "hatchRemaindersCheckBox")->isChecked());
        // Radio buttons are named by the value they stand for: coloring 2 checks
        // coloringRadioButton2, and info_mode 1 checks infoModeRadioButton1.
        QVERIFY(Control<QRadioButton>(f.form, "coloringRadioButton2")->isChecked());
        QVERIFY(Control<QRadioButton>(f.form, "infoModeRadioButton1")->isChecked());
        QVERIFY(Control<QRadioButton>(f.form, "colorByOrderRadioButton1")->isChecked());
        QCOMPARE(Control<QRadioButton>(f.form, "colorByOrderRadioButton1")->text(),
                 QStringLiteral("Все детали внутри заказа одним цветом"));
        QCOMPARE(Control<QCheckBox>(f.form, "showRemainderWordCheckBox")->text(),
                 QStringLiteral("Отображать слово \"Остаток\""));
        QCOMPARE(Control<QComboBox>(f.form, "advicePlacementComboBox")->currentText(),
                 QStringLiteral("Внизу"));
        const QFont sample = Control<QLabel>(f.form, "fontSampleLabel")->font();
        QCOMPARE(sample.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(sample.pointSize(), 10);
        QVERIFY(sample.bold() && sample.strikeOut() && !sample.italic());
        // The detail number box is checked only after show, because isVisible is false before the
        // window appears. It stays hidden yet still writes its field, as eachControlWritesItsField
        // shows.
        f.form.show();
        QVERIFY(!Control<QCheckBox>(f.form, "showDetailNumberCheckBox")->isVisible());
    }

    // "OK" on untouched controls gives back the very records it was shown.
    void okOnUntouchedControlsKeepsTheRecords_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("choice");
        QTest::newRow("defaults") << false << -1;
        QTest::newRow("every field changed") << true << -1;
        QTest::newRow("choices outside the lists") << false << 5;
    }
    void okOnUntouchedControlsKeepsTheRecords() {
        QFETCH(bool, changed);
        QFETCH(int, choice);
        Vardel::ViewOptions view = changed ? ChangedView() : Vardel::ViewOptions{};
        // 5 matches no radio button or combo item, yet OK must still return it unchanged.
        if (choice >= 0) {
            view.coloring = view.info_mode = view.color_by_order = choice;
            view.advice_panel.placement = choice;
        }
        const Vardel::ColorOptions colors = changed ? ChangedColors() : Vardel::ColorOptions{};
        Fixture f(view, colors);
        f.Button("okButton")->click();
        QCOMPARE(f.form.result(), int{QDialog::Accepted});
        // Whole-record equality covers the advice panel's font fields too.
        QVERIFY(f.view == view);
        QVERIFY(f.colors == colors);
    }

    // Each control writes its own field and no other.
    void eachControlWritesItsField_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("sizes") << "showSizesCheckBox" << int{kShowSizes} << 0;
        QTest::newRow("names") << "showNamesCheckBox" << int{kShowNames} << 1;
        QTest::newRow("detail number") << "showDetailNumberCheckBox" << int{kShowDetailNumber} << 0;
        QTest::newRow("outline") << "coloringRadioButton1" << int{kColoring} << 1;
        QTest::newRow("fill") << "coloringRadioButton2" << int{kColoring} << 2;
        QTest::newRow("hatch") << "hatchRemaindersCheckBox" << int{kHatchRemainders} << 1;
        QTest::newRow("remainder word")
            << "showRemainderWordCheckBox" << int{kShowRemainderWord} << 1;
        QTest::newRow("info on every detail") << "infoModeRadioButton1" << int{kInfoMode} << 1;
        QTest::newRow("colour by order") << "colorByOrderRadioButton1" << int{kColorByOrder} << 1;
        QTest::newRow("edge trims") << "reportEdgeTrimsCheckBox" << int{kReportEdgeTrims} << 1;
    }
    void eachControlWritesItsField() {
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(int, value);
        Fixture f;
        // Looking the control up as QAbstractButton lets check boxes and radio buttons share one
        // path. Setting the opposite state turns, for example, an unchecked coloringRadioButton1
        // on, which writes coloring 1.
        auto* button = f.form.findChild<QAbstractButton*>(control);
        QVERIFY(button != nullptr);
        button->setChecked(!button->isChecked());
        f.Button("okButton")->click();

        // The expected record is the default with only one field changed, so a control that wrote
        // two fields would fail here.
        Vardel::ViewOptions expected;
        expected.*kFields[field] = value;
        QVERIFY(f.view == expected);
        QVERIFY(f.colors == Vardel::ColorOptions{});
    }

    void colorPickersWriteTheChosenColours() {
        Fixture f;
        const char* pickers[] = {"deletedColorButton", "fontColorButton",
                                 "freeBackgroundColorButton", "freeHatchColorButton",
                                 "cutColorButton"};
        for (int i = 0; i < 5; ++i) {
            // Chooser i returns red 0x10 x (i + 1), green 0x20 and blue 0x30 + i. For example, the
            // first gives 0x10, 0x20, 0x30, which is stored as 0x302010 with red in the low byte.
            f.dialogs.ColorNext(QColor(0x10 * (i + 1), 0x20, 0x30 + i));
            f.Button(pickers[i])->click();
        }
        // A cancelled chooser keeps the colour chosen before.
        f.dialogs.ColorNext(std::nullopt);
        f.Button("cutColorButton")->click();
        f.Button("okButton")->click();

        // No dialog was opened beyond the six that were scripted.
        QVERIFY(f.dialogs.unexpected.isEmpty());
        // The choosers opened on the records' colours: olive, black, white, green, blue.
        QStringList initial;
        for (const auto& shown : f.dialogs.shown) {
            initial << shown.text;
        }
        // The sixth chooser, the cancelled one, opened on the colour picked before it for the cut:
        // red 0x50, green 0x20, blue 0x34, shown as #502034. cut_color therefore stays 0x342050.
        QCOMPARE(initial,
                 QStringList({"#808000", "#000000", "#ffffff", "#008000", "#0000ff", "#502034"}));
        QCOMPARE(f.colors.deleted_color, 0x302010);
        QCOMPARE(f.colors.font_color, 0x312020);
        QCOMPARE(f.colors.free_background, 0x322030);
        QCOMPARE(f.colors.free_hatch, 0x332040);
        QCOMPARE(f.colors.cut_color, 0x342050);
        QVERIFY(f.view == Vardel::ViewOptions{});
    }

    void chosenFontAndPlacementGoToTheAdvicePanel() {
        Vardel::ViewOptions view;
        // font_color is set beforehand and must survive choosing a font.
        view.advice_panel.font_color = 0x0000FF;
        Fixture f(view);
        QFont chosen(QStringLiteral("DejaVu Serif"), 15);
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setUnderline(true);
        f.dialogs.FontNext(chosen);
        f.Button("chooseFontButton")->click();
        QCOMPARE(Control<QLabel>(f.form, "fontSampleLabel")->font().family(),
                 QStringLiteral("DejaVu Serif"));
        Control<QComboBox>(f.form, "advicePlacementComboBox")->setCurrentIndex(1);
        f.Button("okButton")->click();

        QCOMPARE(f.dialogs.shown.size(), 1);
        // The single chooser shown was the font chooser, and it opened showing Arial for the
        // otherwise default record.
        QCOMPARE(f.dialogs.shown.front().text, QStringLiteral("Arial"));
        const Vardel::AdvicePanelOptions& panel = f.view.advice_panel;
        QCOMPARE(panel.font_name, std::string("DejaVu Serif"));
        QCOMPARE(panel.font_size, 15);
        // Bold, italic and underline map onto their font_style flags, while size and family come
        // from the chosen font.
        QCOMPARE(int{panel.font_style},
                 Vardel::font_bold | Vardel::font_italic | Vardel::font_underline);
        QCOMPARE(panel.font_color, 0x0000FF);
        QCOMPARE(panel.placement, 1);
    }

    // The stored name holds 99 characters, and no more than 99 bytes.
    void longFontNamesAreCut_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("stored");
        QTest::newRow("latin") << QString(120, u'a') << QString(99, u'a');
        // 'ш' takes two bytes in UTF-8, so 49 of them fill 98 bytes, and a 50th would make 100,
        // past the 99-byte limit. Latin letters take one byte each, so 99 fit.
        QTest::newRow("cyrillic") << QString(60, u'ш') << QString(49, u'ш');
    }
    void longFontNamesAreCut() {
        QFETCH(QString, family);
        QFETCH(QString, stored);
        Fixture f;
        QFont chosen;
        chosen.setFamily(family);
        chosen.setPointSize(11);
        f.dialogs.FontNext(chosen);
        f.Button("chooseFontButton")->click();
        f.Button("okButton")->click();
        QCOMPARE(QString::fromStdString(f.view.advice_panel.font_name), stored);
    }

    void cancelChangesNothing() {
        Fixture f(ChangedView(), ChangedColors());
        // Each kind of edit is tried before Cancel: a check box, a radio button, a colour chooser,
        // the font chooser and the placement combo.
        Control<QCheckBox>(f.form, "showSizesCheckBox")->setChecked(true);
        Control<QRadioButton>(f.form, "coloringRadioButton0")->setChecked(true);
        f.dialogs.ColorNext(QColor(Qt::red));
        f.Button("fontColorButton")->click();
        f.dialogs.FontNext(QFont(QStringLiteral("DejaVu Serif"), 20));
        f.Button("chooseFontButton")->click();
        Control<QComboBox>(f.form, "advicePlacementComboBox")->setCurrentIndex(0);
        f.Button("cancelButton")->click();

        QCOMPARE(f.form.result(), int{QDialog::Rejected});
        QVERIFY(f.view == ChangedView());
        QVERIFY(f.colors == ChangedColors());
    }

    void pictures() {
        UseProgramFont();
        Fixture f;
        SavePicture(f.form, QStringLiteral("view_options_maps"));
        // Hidden buttons, such as the detail number box, are left out of the width check.
        for (const QAbstractButton* button : f.form.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            }
        }
        // The colours page is made current so its picture is saved as well.
        f.form.Pages()->setCurrentIndex(TViewOptionsForm::kColorsPage);
        SavePicture(f.form, QStringLiteral("view_options_colors"));
    }
};

QTEST_MAIN(ViewOptionsFormTest)
#include "view_options_form_test.moc"
