/*
 * Drives TMapDesignerForm through ScriptedDialogs, which answer or record questions and messages
 * instead of showing them. Each test builds a Fixture: several maps, each with a door in the
 * sheet's corner and a shelf beside it. These are loaded into the form, two pieces are then pushed
 * into its kept bin, and the form is shown and prepared. The tests act through mouse presses at
 * pixels worked out from sheet millimetres, button clicks and thumbnail drops. They then check the
 * session's maps, the labels, widget geometry and cursors. The last test only saves pictures.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "form_test_support.h"
#include "map_designer_form.h"
#include "map_designer_views.h"
#include "russian_texts.h"
#include "scripted_dialogs.h"
#include "view_options.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The same number serves as region id and detail_id, and every part belongs to good 1; this fits
// the "1-2" that the number label shows for map 0's shelf.
Vardel::plane_region Part(int width, int height, int id, const char* name) {
    Vardel::plane_region d(id, width, height, 1);
    d.kind = Vardel::region_detail;
    d.detail_id = id;
    d.good_no = 1;
    d.name = name;
    d.color = 0x60C0F0;
    return d;
}

// The designer on `count` maps of 2800 x 2070 sheets, map i cut i + 1 times
// with a 1200 x 800 door and a 700 x 500 shelf; two pieces wait in the bin.
struct Fixture {
    ScriptedDialogs dialogs;
    Vardel::ViewOptions view;
    Vardel::ColorOptions colors;
    Vardel::OptimOptions options;
    int32_t mode = 0;
    TMapDesignerForm form{dialogs};

    // Map i holds details 10 i + 1 and 10 i + 2 and has repeat_count i + 1, so map 0 is cut once
    // and map 1 twice. Every map and the form receive the fixture's option objects by address.
    explicit Fixture(int count = 3, QSize size = QSize(1200, 800)) {
        options.kerf = 4;
        options.min_remainder = 100;
        view.coloring = 1;
        view.show_names = 1;
        std::vector<Vardel::TKZMap> maps;
        for (int i = 0; i < count; ++i) {
            Vardel::TKZMap map(i, false);
            Vardel::plane_region shelf = Part(700, 500, 10 * i + 2, "Полка");
            shelf.color = 0x40A040;
            Vardel::plane sheet;
            sheet.width = 2800;
            sheet.height = 2070;
            sheet.material = "ДСП 16 мм";
            map.SetSheet(sheet);
            map.SetOptimOptions(&options);
            map.SetDrawRect(0, 0, 2800, 2070);
            // The whole sheet starts as one free area. Once the door is placed at 0, 0 and the
            // shelf at 1300, 0, the sheet point (100, 100) is on the door, (1400, 100) is on the
            // shelf, and (2300, 1500) is free; the tests press on these points.
            map.free_areas.push_back(Vardel::plane_region(0, 2800, 2070, 1));
            map.PlaceRegion(Part(1200, 800, 10 * i + 1, "Дверь"), 0, 0);
            map.PlaceRegion(shelf, 1300, 0);
            map.repeat_count = i + 1;
            map.SetViewOptions(&view);
            map.SetColors(&colors, &mode);
            maps.push_back(map);
        }
        Vardel::DesignerSettings settings;
        settings.view_options = &view;
        settings.optim_options = &options;
        settings.color_options = &colors;
        settings.color_mode = &mode;
        form.Load(maps, 0, settings);
        // The two bin pieces are added after Load. The closing test counts them: 2, unless a piece
        // was moved in and kept.
        form.KeptBin().details.push_back(Part(600, 400, 91, "Ящик"));
        form.KeptBin().details.push_back(Part(900, 300, 92, "Цоколь"));
        form.resize(size);
        form.show();
        form.PrepareShowing();
        (void)QTest::qWaitForWindowExposed(&form);
    }

    Vardel::MapDesignSession& session() { return form.Session(); }
    MapView* SlotView(int slot) const { return form.Slot(slot)->View(); }

    // The pixel of a view (or the bin) over the sheet point (x, y).
    static QPoint Pixel(Vardel::TKZMap& map, int x, int y) {
        double sx = 1;
        double sy = 1;
        map.GetScale(sx, sy);
        return QPoint(static_cast<int>(std::ceil(x * sx)) + 1,
                      static_cast<int>(std::ceil(y * sy)) + 1);
    }
    QPoint PixelOn(MapView* view, int x, int y) {
        Vardel::TKZMap& map = session().Map(view->MapIndex());
        // Setting the map's draw rectangle to the view's size first makes GetScale return that
        // view's scale; the session's map keeps this rectangle afterwards.
        map.SetDrawRect(0, 0, view->MapRect().width(), view->MapRect().height());
        return Pixel(map, x, y);
    }
    // The bin's scale is used as it stands, so it already includes any zoom of the bin view.
    QPoint BinPixel(int x, int y) { return Pixel(session().WorkingBin(), x, y); }

    // Maps 0 and 1 in the two slots.
    void FillSlots() {
        // The first argument is the slot and the second is the map index, as the slot test shows.
        form.DropOnSlot(0, 0);
        form.DropOnSlot(1, 1);
    }

    std::vector<int> StripOrder() const {
        std::vector<int> order;
        // Previews come in strip order and include thumbnails scrolled out of sight, so there are
        // 8 of them even when only 5 show.
        for (const MapView* view : form.Previews()) {
            order.push_back(view->MapIndex());
        }
        return order;
    }
};

}  // namespace

class MapDesignerFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramFont(); }

    // The bin box 300 wide at 15 from the right edge below the strip; the
    // slots left of it, one above the other.
    void theWindowFollowsTheResizeRules() {
        for (const QSize size : {QSize(1200, 800), QSize(1000, 640)}) {
            Fixture f(3, size);
            // The slots and the bin start right under the preview strip, whose top follows the
            // tool strip's height.
            const int top = f.form.Strip()->geometry().bottom() + 1;
            QCOMPARE(top, f.form.ToolStrip()->height() + f.form.Strip()->height());
            // At 1200 x 800, the bin box starts at x 1200 - 15 - 300 = 885 and the slots are 870
            // wide. Each slot takes half the bin height less a 15-pixel gap, and the second starts
            // at that half.
            const int bin_height = static_cast<int>(std::trunc(size.height() - top - 22.5));
            QCOMPARE(f.form.BinBox()->geometry(),
                     QRect(size.width() - 15 - 300, top, 300, bin_height));
            const int slot_width = size.width() - 15 - 300 - 15;
            QCOMPARE(f.form.Slot(0)->geometry(), QRect(0, top, slot_width, bin_height / 2 - 15));
            QCOMPARE(f.form.Slot(1)->geometry(),
                     QRect(0, top + bin_height / 2, slot_width, bin_height / 2 - 15));
        }
    }

    void thePreviewStripScrollsThroughTheThumbnails() {
        Fixture f(8, QSize(700, 600));
        QCOMPARE(f.form.Previews().size(), size_t{8});
        QCOMPARE(f.form.VisiblePreviewCount(), 5);  // (700 - 24 - (4 + 24)) / 125
        // Each step presses < or > (or nothing) and gives the first visible thumbnail and the
        // enabled state of each button. With 8 thumbnails and 5 visible, the first stops at 8 - 5
        // = 3 and at 0, and a click on a disabled button changes nothing.
        const struct {
            const char* press;
            int first;
            bool left;
            bool right;
        } steps[] = {
            {"", 0, false, true},  {">", 1, true, true},  {">", 2, true, true},
            {">", 3, true, false}, {">", 3, true, false}, {"<", 2, true, true},
            {"<", 1, true, true},  {"<", 0, false, true}, {"<", 0, false, true},
        };
        for (const auto& step : steps) {
            if (QString::fromLatin1(step.press) == QStringLiteral(">")) {
                f.form.Strip()->RightButton()->click();
            } else if (QString::fromLatin1(step.press) == QStringLiteral("<")) {
                f.form.Strip()->LeftButton()->click();
            }
            QCOMPARE(f.form.FirstPreview(), step.first);
            QCOMPARE(f.form.Strip()->LeftButton()->isEnabled(), step.left);
            QCOMPARE(f.form.Strip()->RightButton()->isEnabled(), step.right);
            // Only thumbnails first..first + 4 are shown, and hidden ones keep the thumbnail size.
            for (int k = 0; k < 8; ++k) {
                MapView* view = f.form.Previews()[static_cast<size_t>(k)];
                QCOMPARE(view->isVisible(), k >= step.first && k < step.first + 5);
                QCOMPARE(view->size(), QSize(105, 60));
            }
        }
        // When everything fits, ">" is off and "<" stays on.
        Fixture wide(3, QSize(1200, 700));
        QVERIFY(!wide.form.Strip()->RightButton()->isEnabled());
        QVERIFY(wide.form.Strip()->LeftButton()->isEnabled());
    }

    void thumbnailsGoIntoTheSlotsAndBack() {
        Fixture f(5);
        for (int slot = 0; slot < 2; ++slot) {
            QVERIFY(f.form.Slot(slot)->View() == nullptr);
        }
        // Map 2 leaves the strip for slot 0 and takes the slot's content size, and the other
        // thumbnails close up.
        f.form.DropOnSlot(0, 2);
        QCOMPARE(f.SlotView(0)->MapIndex(), 2);
        QVERIFY(f.SlotView(0)->InSlot());
        QCOMPARE(f.SlotView(0)->size(), f.form.Slot(0)->contentsRect().size());
        QCOMPARE(f.StripOrder(), (std::vector<int>{0, 1, 3, 4}));

        // Onto an occupied slot: the former view comes back where the dropped
        // one was.
        f.form.DropOnSlot(0, 4);
        QCOMPARE(f.SlotView(0)->MapIndex(), 4);
        QCOMPARE(f.StripOrder(), (std::vector<int>{0, 1, 3, 2}));
        QVERIFY(!f.form.ViewOf(2)->InSlot());
        // The returned view is a thumbnail again, at 105 x 60.
        QCOMPARE(f.form.ViewOf(2)->size(), QSize(105, 60));

        // Onto the strip: before the first thumbnail whose left edge lies
        // beyond the drop point, before all when left of the first, else last.
        f.form.DropOnStrip(0, 2000);
        QCOMPARE(f.StripOrder(), (std::vector<int>{1, 3, 2, 0}));
        f.form.DropOnStrip(2, 0);
        QCOMPARE(f.StripOrder(), (std::vector<int>{2, 1, 3, 0}));
        // Of {2, 1, 3, 0}, the first thumbnail whose left edge lies beyond a point 5 pixels left
        // of the third is map 3 itself, so map 0 lands just before it.
        const int left_of_third = f.form.Previews()[2]->x() - 5;
        f.form.DropOnStrip(0, left_of_third);
        QCOMPARE(f.StripOrder(), (std::vector<int>{2, 1, 0, 3}));

        // A drag starts only 15 pixels away from the press.
        const struct {
            QPoint to;
            bool starts;
        } moves[] = {{{14, 0}, false}, {{10, -14}, false}, {{15, 0}, true}, {{0, -15}, true}};
        for (const auto& m : moves) {
            QCOMPARE(MapView::DragStarts(QPoint(0, 0), m.to), m.starts);
        }
    }

    // The left button picks a detail up and puts it down on another map; the
    // outline follows the pointer and the pointer says whether it fits.
    void aDetailIsCarriedWithTheMouseBetweenMaps() {
        Fixture f;
        f.FillSlots();
        MapView* first = f.SlotView(0);
        MapView* second = f.SlotView(1);
        QCOMPARE(f.form.NumberLabel()->text(), QStringLiteral("0"));
        QCOMPARE(f.form.LengthLabel()->text(), QStringLiteral("0"));
        QVERIFY(!f.form.JoinHorizontalButton()->isEnabled());
        QVERIFY(!f.form.CutVerticalButton()->isEnabled());

        // Pressing on map 0's shelf picks it up. The labels show its number, name and 700 x 500
        // size, and while a detail is held, horizontal cutting is offered but vertical joining is
        // not.
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 1400, 100));
        QVERIFY(f.session().Carrying());
        QCOMPARE(f.form.NumberLabel()->text(), QStringLiteral("1-2"));
        QCOMPARE(f.form.NameLabel()->text(), QStringLiteral("Полка"));
        QCOMPARE(f.form.LengthLabel()->text(), QStringLiteral("700"));
        QCOMPARE(f.form.WidthLabel()->text(), QStringLiteral("500"));
        QVERIFY(f.form.CutHorizontalButton()->isEnabled());
        QVERIFY(!f.form.JoinVerticalButton()->isEnabled());

        // Over map 1's door, the outline is drawn on the second view only, with its corner at the
        // pointer, and the cursor forbids a drop. Over free sheet, the cursor turns to a move.
        const QPoint over_door = f.PixelOn(second, 100, 100);
        QTest::mouseMove(second, over_door);
        QVERIFY(second->Ghost().has_value());
        QVERIFY(!first->Ghost().has_value());
        QCOMPARE(second->Ghost()->topLeft(), over_door);
        QCOMPARE(second->cursor().shape(), Qt::ForbiddenCursor);
        const QPoint free_place = f.PixelOn(second, 2300, 1500);
        QTest::mouseMove(second, free_place);
        QCOMPARE(second->cursor().shape(), Qt::DragMoveCursor);

        // Pressing again puts the shelf down: map 0 keeps only its door, map 1 gains a third
        // detail, and the labels clear.
        QTest::mousePress(second, Qt::LeftButton, {}, free_place);
        QVERIFY(!f.session().Carrying());
        QVERIFY(!second->Ghost().has_value());
        QCOMPARE(f.session().Map(0).details.size(), size_t{1});
        QCOMPARE(f.session().Map(1).details.size(), size_t{3});
        QCOMPARE(f.form.NumberLabel()->text(), QStringLiteral("0"));
        QCOMPARE(f.form.NameLabel()->text(), QString());
        // Map 1 is cut twice: the change split it, and the new map got a
        // thumbnail at the end of the strip.
        QCOMPARE(f.session().MapCount(), 4);
        QCOMPARE(f.form.Previews().back()->MapIndex(), 3);

        // The right button drops whatever is carried.
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 100, 100));
        QVERIFY(f.session().Carrying());
        // The right press ends the carrying without a move: the door stays map 0's only detail,
        // and no dialog is raised.
        QTest::mousePress(first, Qt::RightButton, {}, f.PixelOn(first, 2000, 1500));
        QVERIFY(!f.session().Carrying());
        QCOMPARE(f.session().Map(0).details.size(), size_t{1});
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    void theBinTurnsZoomsAndGivesBack() {
        Fixture f;
        f.FillSlots();
        QWidget* bin = f.form.BinView();
        // Slider value 10 zooms by 1.1^10, about 2.59, applied to half the bin box; a
        // 300-pixel-wide box gives a bin view 389 pixels wide.
        f.form.BinZoomSlider()->setValue(10);
        const double factor = std::pow(1.1, 10);
        QCOMPARE(bin->size(), QSize(static_cast<int>(factor * f.form.BinBox()->width() * 0.5),
                                    static_cast<int>(factor * f.form.BinBox()->height() * 0.5)));

        const Vardel::plane_region drawer = f.session().WorkingBin().details.front();
        // Pressing on the first bin piece, the 600 x 400 drawer, carries it out of the bin with a
        // closed-hand cursor.
        QTest::mousePress(bin, Qt::LeftButton, {}, f.BinPixel(drawer.x, drawer.y));
        QVERIFY(f.session().CarriedFromBin());
        QCOMPARE(bin->cursor().shape(), Qt::ClosedHandCursor);
        const Vardel::plane_region& held = f.session().WorkingBin().details.front();
        // Each further press on the held piece turns it, so the length reads 400 and then 600
        // again.
        QTest::mousePress(bin, Qt::LeftButton, {}, f.BinPixel(held.x, held.y));
        QCOMPARE(f.form.LengthLabel()->text(), QStringLiteral("400"));
        QTest::mousePress(bin, Qt::LeftButton, {}, f.BinPixel(held.x, held.y));
        QCOMPARE(f.form.LengthLabel()->text(), QStringLiteral("600"));

        MapView* first = f.SlotView(0);
        // A press on map 0's free sheet puts the piece there: one piece stays in the bin, map 0
        // has three details, and the closed hand goes away.
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 2300, 1500));
        QCOMPARE(f.session().WorkingBin().details.size(), size_t{1});
        QCOMPARE(f.session().Map(0).details.size(), size_t{3});
        QVERIFY(bin->cursor().shape() != Qt::ClosedHandCursor);
    }

    void joiningAndCuttingThroughFromTheToolStrip() {
        Fixture f;
        f.FillSlots();
        MapView* first = f.SlotView(0);
        // The shelf into the bin: its place and the area below it join.
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 1400, 100));
        // A press in the bin view drops the carried shelf into the bin. The next press on its old
        // place selects the free area there rather than a detail, so the number label is empty and
        // vertical joining is offered.
        QTest::mousePress(f.form.BinView(), Qt::LeftButton, {}, QPoint(150, 600));
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 1400, 100));
        QVERIFY(!f.session().SelectedIsDetail());
        QVERIFY(f.form.JoinVerticalButton()->isEnabled());
        QCOMPARE(f.form.NumberLabel()->text(), QString());
        const size_t areas = f.session().Map(0).free_areas.size();
        // Joining vertically merges the selected area with the one below it, which leaves one free
        // area fewer; the width label then reads the sheet's full 2070.
        f.form.JoinVerticalButton()->click();
        QCOMPARE(f.session().Map(0).free_areas.size(), areas - 1);
        QCOMPARE(f.form.WidthLabel()->text(), QStringLiteral("2070"));
        // The whole-height area lines up with the one right of it; then
        // nothing is left there, and the designer says so instead of doing
        // nothing.
        f.form.JoinHorizontalButton()->click();
        QCOMPARE(f.session().Map(0).free_areas.size(), areas - 2);
        QVERIFY(f.dialogs.Messages().isEmpty());
        // The second horizontal join finds nothing to join, so the count stays the same and the
        // only message says why.
        f.form.JoinHorizontalButton()->click();
        QCOMPARE(f.session().Map(0).free_areas.size(), areas - 2);
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral(
                     "Остатки не соединены: справа от выделенного остатка нет другого остатка.")});

        // The door's edges through the strip beside it: nothing of its strip
        // lies there, so nothing changes.
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 100, 100));
        // Selecting the door enables horizontal cutting, but the click leaves the free areas as
        // they were.
        QVERIFY(f.form.CutHorizontalButton()->isEnabled());
        f.form.CutHorizontalButton()->click();
        QCOMPARE(f.session().Map(0).free_areas.size(), areas - 2);
    }

    // The two buttons decide; any other close asks when something changed.
    void closingTheWindow() {
        // Each case closes the window one way, after an optional change and with an optional
        // scripted answer, and expects a dialog result and a kept-bin size. Keeping the door that
        // was moved into the bin gives 2 + 1 = 3 pieces; rejecting gives back the original 2.
        const struct {
            const char* how;
            bool modify;
            std::optional<DialogAnswer> answer;
            int result;
            size_t kept;  // pieces in the kept bin afterwards
        } cases[] = {
            {"accept", true, std::nullopt, QDialog::Accepted, 3},
            {"cancel", true, std::nullopt, QDialog::Rejected, 2},
            {"close", true, DialogAnswer::Yes, QDialog::Accepted, 3},
            {"close", true, DialogAnswer::No, QDialog::Rejected, 2},
            {"close", false, std::nullopt, QDialog::Rejected, 2},
        };
        for (const auto& c : cases) {
            Fixture f;
            f.FillSlots();
            if (c.modify) {
                MapView* first = f.SlotView(0);
                // The change: map 0's door is picked up and put into the bin.
                QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 100, 100));
                QTest::mousePress(f.form.BinView(), Qt::LeftButton, {}, QPoint(150, 600));
            }
            if (c.answer) {
                // The answer is scripted before closing, because the question comes up while the
                // window closes.
                f.dialogs.AnswerNext(*c.answer);
            }
            const QString how = QString::fromLatin1(c.how);
            if (how == QStringLiteral("accept")) {
                f.form.AcceptButton()->click();
            } else if (how == QStringLiteral("cancel")) {
                f.form.CancelButton()->click();
            } else {
                f.form.close();
            }
            QVERIFY2(!f.form.isVisible(), c.how);
            QCOMPARE(f.form.result(), c.result);
            QCOMPARE(f.form.KeptBin().details.size(), c.kept);
            // The question is recorded only when closing after a change; with no change, closing
            // asks nothing.
            QCOMPARE(
                f.dialogs.Questions(),
                c.answer ? QStringList{"Вы изменили карты. Сохранить изменения?"} : QStringList{});
            QVERIFY(f.dialogs.unexpected.isEmpty());
        }
    }

    // The designer as the operator sees it, before and after a detail is
    // moved with the mouse. The PNGs go to $KERFMATE_SCREENSHOT_DIR.
    void designerPictures() {
        // Four maps at 1280 x 800 are saved before, during and after moving map 0's shelf onto map
        // 1's free sheet; the final check confirms the move happened.
        Fixture f(4, QSize(1280, 800));
        f.FillSlots();
        SavePicture(f.form, QStringLiteral("designer_before_move"));
        MapView* first = f.SlotView(0);
        MapView* second = f.SlotView(1);
        QTest::mousePress(first, Qt::LeftButton, {}, f.PixelOn(first, 1400, 100));
        QTest::mouseMove(second, f.PixelOn(second, 2300, 1000));
        SavePicture(f.form, QStringLiteral("designer_carrying"));
        QTest::mousePress(second, Qt::LeftButton, {}, f.PixelOn(second, 2300, 1000));
        SavePicture(f.form, QStringLiteral("designer_after_move"));
        QCOMPARE(f.session().Map(1).details.size(), size_t{3});
    }
};

QTEST_MAIN(MapDesignerFormTest)
#include "map_designer_form_test.moc"
