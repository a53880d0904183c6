/*
 * Tests TRemaindersAdjusterForm, which lists only the remainder regions of a RegionList (neither
 * waste nor a full sheet) and lets the user mark them for deletion. Marks live in the form until
 * OK copies them into each region's delete_mark; Cancel leaves the list as it was. Table rows
 * follow the remainders in list order, so row 1 of MapAreas is the list's fourth region, the 500 x
 * 300 one.
 */
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "form_test_support.h"
#include "remainders_adjuster_form.h"
#include "russian_texts.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Builds a free region of the given size. waste and whole set the two flags that keep a region out
// of the form's table.
Vardel::plane_region Free(int width, int height, bool waste = false, bool whole = false) {
    Vardel::plane_region r(0, width, height, 1);
    r.is_waste = waste;
    r.is_full_sheet = whole;
    return r;
}

// Two remainders between waste and an untouched sheet.
Vardel::RegionList MapAreas() {
    return {Free(50, 900, true), Free(1200, 700), Free(2800, 2070, false, true), Free(500, 300)};
}

// Collects delete_mark of every region in list order, so a whole list can be compared as one
// vector.
std::vector<bool> Marks(const Vardel::RegionList& areas) {
    std::vector<bool> marks;
    for (const auto& r : areas) {
        marks.push_back(r.delete_mark);
    }
    return marks;
}

}  // namespace

class RemaindersAdjusterFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramFont(); }

    // Only remainders are listed, with their length and width, under one
    // header row; the note has its three lines.
    void listsTheRemaindersOfTheMap() {
        Vardel::RegionList areas = MapAreas();
        TRemaindersAdjusterForm form(areas);
        QCOMPARE(form.windowTitle(), QStringLiteral("Удаление остатков"));
        QTableWidget* table = form.Table();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Удалить"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Длина"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Ширина"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1200"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("700"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("500"));
        QCOMPARE(Control<QLabel>(form, "noteLabel")->text().split('\n').size(), 3);

        // A list with only waste and a full sheet gives an empty table rather than an error.
        Vardel::RegionList none = {Free(50, 900, true), Free(2800, 2070, false, true)};
        TRemaindersAdjusterForm empty(none);
        QCOMPARE(empty.Table()->rowCount(), 0);
    }

    void marksFollowPressesAndTheTwoButtons() {
        Vardel::RegionList areas = MapAreas();
        TRemaindersAdjusterForm form(areas);
        // Each press is followed by the expected marks of rows 0 and 1. Presses outside the delete
        // column or outside rows 0 and 1 must change nothing.
        const struct {
            int row;
            int column;
            bool first;
            bool second;
        } presses[] = {
            {0, TRemaindersAdjusterForm::kDelete, true, false},
            {1, TRemaindersAdjusterForm::kLength, true, false},  // another column
            {2, TRemaindersAdjusterForm::kDelete, true, false},  // below the last row
            {-1, TRemaindersAdjusterForm::kDelete, true, false},
            {1, TRemaindersAdjusterForm::kDelete, true, true},
            {0, TRemaindersAdjusterForm::kDelete, false, true},
        };
        for (const auto& p : presses) {
            form.PressCell(p.row, p.column);
            QCOMPARE(form.IsMarked(0), p.first);
            QCOMPARE(form.IsMarked(1), p.second);
        }
        // A real click in the column toggles too.
        const QRect cell = form.Table()->visualItemRect(form.Table()->item(1, 0));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.Table()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!form.IsMarked(1));

        // Inverting two clear marks sets both. Inverting twice after pressing row 0 restores the
        // mixed state, and Mark all sets both whatever they were before.
        form.InvertMarks();
        QVERIFY(form.IsMarked(0) && form.IsMarked(1));
        form.PressCell(0, TRemaindersAdjusterForm::kDelete);
        form.InvertMarks();
        form.InvertMarks();
        QVERIFY2(!form.IsMarked(0) && form.IsMarked(1), "inverting twice gives the marks back");
        form.MarkAllButton()->click();
        QVERIFY(form.IsMarked(0) && form.IsMarked(1));
        // The map is not touched before "OK".
        QCOMPARE(Marks(areas), (std::vector<bool>(4, false)));
    }

    void okKeepsTheMarksAndCancelDropsThem() {
        Vardel::RegionList areas = MapAreas();
        {
            // The cancelled form is destroyed at the end of its block, before the list is checked.
            TRemaindersAdjusterForm form(areas);
            form.PressCell(1, TRemaindersAdjusterForm::kDelete);
            form.CancelButton()->click();
            QCOMPARE(form.result(), int{QDialog::Rejected});
        }
        QCOMPARE(Marks(areas), (std::vector<bool>(4, false)));
        {
            TRemaindersAdjusterForm form(areas);
            form.PressCell(1, TRemaindersAdjusterForm::kDelete);
            form.OkButton()->click();
            QCOMPARE(form.result(), int{QDialog::Accepted});
        }
        // Only the fourth region, the remainder in row 1, carries the mark.
        QCOMPARE(Marks(areas), (std::vector<bool>{false, false, false, true}));
        // A new form over the marked list starts with row 1 marked, so the form reads its marks
        // back from delete_mark.
        TRemaindersAdjusterForm again(areas);
        QVERIFY(!again.IsMarked(0));
        QVERIFY(again.IsMarked(1));
    }

    void remaindersTablePicture() {
        Vardel::RegionList areas = MapAreas();
        TRemaindersAdjusterForm form(areas);
        form.PressCell(1, TRemaindersAdjusterForm::kDelete);
        SavePicture(form, QStringLiteral("remainders_table"));
    }
};

QTEST_MAIN(RemaindersAdjusterFormTest)
#include "remainders_adjuster_form_test.moc"
