/*
 * Tests the maps page that shows a run's cutting maps as a grid: paging buttons, the material
 * selector, the zoom slider, the layout selector dialog, the red frame around the current map,
 * point hints on press and the order command buttons. Each test builds a Fixture, which fills two
 * jobs with maps from MakeMap, hands them to the page and shows the run. Tests that look at
 * drawing or need map rectangles call Paint first, because each map's draw_rect is read only after
 * PaintMaps has run.
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include "adv_hint_form.h"
#include "map_layout_selector_form.h"
#include "maps_page.h"
#include "scripted_dialogs.h"
#include "view_options.h"

using namespace Kerfmate;

namespace {

// A map of a 1000 x 500 sheet: one part at the left, a remainder beside it
// and waste below it. `tag` makes every map's part different.
Vardel::TKZMap MakeMap(int index, int repeat) {
    // With index 2 the part is 402 x 300 at the origin, the remainder 588 x 500 starting at x 412,
    // and the waste 402 x 190 starting at y 310, which are the sizes aPressDescribesThePoint
    // expects in its hints.
    Vardel::TKZMap map(index, false);
    Vardel::plane sheet;
    sheet.width = 1000;
    sheet.height = 500;
    sheet.material = "ДСП";
    map.SetSheet(sheet);
    map.repeat_count = repeat;
    Vardel::plane_region part(1, 400 + index, 300, 1);
    part.kind = Vardel::region_detail;
    part.name = "Полка";
    part.good_no = 2;
    part.detail_id = 5;
    map.details.push_back(part);
    Vardel::plane_region remainder(2, 590 - index, 500, 1);
    remainder.x = 410 + index;
    remainder.is_full_sheet = false;
    map.free_areas.push_back(remainder);
    Vardel::plane_region waste(3, 400 + index, 190, 1);
    waste.y = 310;
    waste.is_waste = true;
    waste.is_full_sheet = false;
    map.free_areas.push_back(waste);
    return map;
}

// Owns the page together with everything it points to (jobs, options, colour mode, hint), so those
// pointers stay valid for as long as the page lives.
struct Fixture {
    ScriptedDialogs dialogs;
    TMapsPage page{dialogs};
    AdvHintForm hint;
    std::vector<Vardel::TKZCutter> jobs;
    Vardel::ViewOptions view;
    Vardel::ColorOptions colors;
    Vardel::OptimOptions options;
    int32_t mode = 0;

    // Two materials: the first with `maps` maps (repeat counts 1, 2, 3, ...),
    // the second with one.
    explicit Fixture(int maps) : jobs(2) {
        for (int j = 0; j < 2; ++j) {
            // Each job and each map is given pointers to the fixture's shared options and colour
            // mode, so a change to view, colors or mode reaches all of them.
            jobs[j].SetViewOptions(&view);
            jobs[j].SetOptimOptions(&options);
            jobs[j].SetColors(&colors, &mode);
            const int count = j == 0 ? maps : 1;
            for (int i = 0; i < count; ++i) {
                // Map i gets repeat count i + 1, so three maps give 1 + 2 + 3 = 6 sheets, the
                // total that theMaterialSelectorShowsItsJob expects.
                Vardel::TKZMap map = MakeMap(i, i + 1);
                map.SetColors(&colors, &mode);
                map.SetViewOptions(&view);
                map.SetOptimOptions(&options);
                jobs[j].maps.push_back(map);
            }
        }
        page.SetJobs(&jobs);
        page.SetColorMode(&mode);
        page.SetPointHint(&hint);
        page.resize(1000, 700);
        page.show();
        // The two names are one per job, in the same order as jobs.
        page.ShowRun({QStringLiteral("ДСП"), QStringLiteral("ДВП")});
    }

    // Paints the whole surface into an image, as a repaint does.
    QImage Paint() {
        QImage image(page.Surface()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        page.PaintMaps(painter, image.rect());
        return image;
    }

    // The centre of map i's rectangle on the surface.
    QPoint Centre(int map) const {
        // Valid only after a Paint, which places each visible map on the surface.
        const Vardel::DrawRect& r = jobs[0].maps[map].draw_rect;
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

}  // namespace

class MapsPageTest : public QObject {
    Q_OBJECT

private slots:
    void navigationKeepsTheCurrentMapOnThePage() {
        struct Step {
            const char* button;
            int current;
            int first;
        };
        // 3 x 2 with 7 maps.
        const struct {
            int start;
            std::vector<Step> steps;
        } cases[] = {
            {5, {{">", 6, 6}, {">", 6, 6}, {"<", 5, 0}}},
            {0, {{">>", 6, 1}, {"<<", 0, 0}, {"<", 0, 0}}},
        };
        for (const auto& c : cases) {
            // Each case starts from a fresh fixture, so it does not depend on where the previous
            // case left the page.
            Fixture f(7);
            f.page.SetLayout(3, 2);
            // Pressing Next start times from map 0 reaches map start; the QCOMPARE below checks
            // that.
            for (int i = 0; i < c.start; ++i) {
                f.page.NextButton()->click();
            }
            QCOMPARE(f.page.CurrentMap(), c.start);
            for (const Step& s : c.steps) {
                const QString button = QString::fromLatin1(s.button);
                QPushButton* b = button == ">"    ? f.page.NextButton()
                                 : button == "<"  ? f.page.PreviousButton()
                                 : button == ">>" ? f.page.LastButton()
                                                  : f.page.FirstButton();
                b->click();
                QCOMPARE(f.page.CurrentMap(), s.current);
                QCOMPARE(f.page.FirstVisibleMap(), s.first);
                // The counter is 1-based while CurrentMap is 0-based: current 6 shows "7/7".
                QCOMPARE(f.page.CounterText(), QStringLiteral("%1/7").arg(s.current + 1));
            }
        }
    }

    void theMaterialSelectorShowsItsJob() {
        Fixture f(3);
        // Six sheets come from the repeat counts 1, 2 and 3 of the first job's maps.
        QCOMPARE(f.page.TotalText(), QStringLiteral("Всего листов: 6"));
        f.page.LastButton()->click();
        // The Last click beforehand shows that switching material sets the current map back to 0,
        // not to the old position.
        f.page.SelectMaterial(1);
        QCOMPARE(f.page.CurrentMap(), 0);
        QCOMPARE(f.page.CounterText(), QStringLiteral("1/1"));
        QCOMPARE(f.page.TotalText(), QStringLiteral("Всего листов: 1"));
        f.page.ShowNoRun();
        // After ShowNoRun the jobs are emptied, and a Next click must leave the current map at 0
        // rather than step into maps that no longer exist.
        f.jobs.clear();
        QCOMPARE(f.page.CounterText(), QStringLiteral("-/-"));
        f.page.NextButton()->click();
        QCOMPARE(f.page.CurrentMap(), 0);
    }

    void theZoomSizesTheDrawingArea() {
        Fixture f(1);
        // Every expected size is worked out from the scroll area's size at the default window size
        // of 1000 x 700.
        const QSize box = f.page.Area()->size();
        const struct {
            int position;
            QSize size;
        } cases[] = {
            {50, box - QSize(5, 5)},
            {1, QSize(200 + (box.width() - 200) / 50, 200 + (box.height() - 200) / 50)},
            {100, QSize(4000, 4000)},
            {75, QSize((4000 - box.width()) / 2 + box.width(),
                       (4000 - box.height()) / 2 + box.height())},
        };
        for (const auto& c : cases) {
            f.page.ZoomSlider()->setValue(c.position);
            QCOMPARE(f.page.Surface()->size(), c.size);
            const Vardel::DrawRect& r = f.jobs[0].draw_rect;
            // The first job's drawing rectangle must cover the same size as the surface.
            QCOMPARE(QSize(r.right, r.bottom), c.size);
        }
    }

    void theLayoutSelectorTakesTheLitCells() {
        const struct {
            QPoint pointer;
            int columns;
            int rows;
        } cases[] = {
            {{30, 30}, 1, 1},
            {{120, 80}, 3, 2},
            {{20, 20}, 1, 1},
            {{70, 30}, 2, 1},
            {{5, 5}, 1, 1},
            {{135, 93}, 3, 2},
            // Anywhere on an icon, its corners included, chooses its layout.
            {{94, 52}, 3, 2},
            {{125, 83}, 3, 2},
            {{100, 55}, 3, 2},
            {{52, 10}, 2, 1},
            {{83, 41}, 2, 1},
            {{10, 52}, 1, 2},
            {{94, 41}, 3, 1},
        };
        for (const auto& c : cases) {
            // A fresh selector per case, so each pointer position is judged on its own.
            TMapLayoutSelectorForm selector;
            selector.PointerMoved(c.pointer);
            selector.Choose();
            QCOMPARE(selector.ChosenColumns(), c.columns);
            QCOMPARE(selector.ChosenRows(), c.rows);
        }
        Fixture f(3);
        // ScriptedDialogs answers the next modal TMapLayoutSelectorForm with this script instead
        // of waiting for the operator; the point (120, 80) is the one that chooses 3 x 2 in the
        // cases above.
        f.dialogs.ModalNext(QStringLiteral("TMapLayoutSelectorForm"), [](QDialog* d) {
            auto* selector = qobject_cast<TMapLayoutSelectorForm*>(d);
            QTest::mouseMove(selector, QPoint(120, 80));
            QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(120, 80));
            return selector->result();
        });
        // The script runs during this click; the page then takes the chosen columns and rows and
        // names them on the button.
        f.page.LayoutButton()->click();
        QCOMPARE(f.page.Columns(), 3);
        QCOMPARE(f.page.Rows(), 2);
        QCOMPARE(f.page.LayoutButton()->text(), QStringLiteral("3x2"));
    }

    // In a 2 x 2 grid with three maps the fourth cell stays empty, only the
    // current map has the red frame, and the information label shows the
    // framed map's statistics, not those of the last map drawn.
    void aGridDrawsItsMapsAndFramesTheCurrentOne() {
        Fixture f(3);
        f.page.SetLayout(2, 2);
        // This makes map 1 the current map, the one that should carry the frame.
        f.page.NextButton()->click();
        const QImage image = f.Paint();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(f.jobs[0].maps[i].drawn);
        }
        QCOMPARE(f.page.InfoText(), QString::fromStdString(f.jobs[0].MapTitle(1)));
        // A map counts as framed when the pixel 2 pixels left of its rectangle, 20 down from its
        // top, is red.
        const auto framed = [&](int map) {
            const Vardel::DrawRect& r = f.jobs[0].maps[map].draw_rect;
            return image.pixelColor(r.left - 2, r.top + 20) == QColor(Qt::red);
        };
        QVERIFY(!framed(0));
        QVERIFY(framed(1));
        QVERIFY(!framed(2));
        const QSize surface = f.page.Surface()->size();
        const QColor face = f.page.palette().color(QPalette::Window);
        // The fourth cell, around three quarters of the surface in both directions, is painted
        // only with the window colour.
        QCOMPARE(image.pixelColor(surface.width() * 3 / 4, surface.height() * 3 / 4), face);

        f.page.SetLayout(1, 1);
        const QImage single = f.Paint();
        const Vardel::DrawRect& r = f.jobs[0].maps[1].draw_rect;
        // A single map on the page has no frame, even though it is the current one.
        QVERIFY(single.pixelColor(r.left - 2, r.top + 20) != QColor(Qt::red));
    }

    // Whatever the operator does, the counter, the map in the frame (or the
    // only map shown) and the statistics line name the same map; paging goes
    // on from the map shown.
    void theCounterTheFrameAndTheStatisticsAgree() {
        struct Step {
            const char* action;  // "3x2", "1x1", "2x1", "click N" (map N from 1), ">", "<"
            int current;         // from 0
            int first;
        };
        // At "2x1" after "1x1" at map 2, Next goes to map 3 but the page still begins at 2, since
        // both fit; "2x1" after "click 5" moves the page to begin at 4, and "<" then shows maps 2
        // and 3.
        const std::vector<Step> steps = {
            {"3x2", 0, 0},     {"click 3", 2, 0}, {"1x1", 2, 2}, {">", 3, 3},
            {"<", 2, 2},       {"2x1", 2, 2},     {">", 3, 2},   {"3x2", 3, 2},
            {"click 5", 4, 2}, {"2x1", 4, 4},     {"<", 3, 2},
        };
        Fixture f(5);
        for (const Step& s : steps) {
            const QString action = QString::fromLatin1(s.action);
            if (action == QLatin1String(">")) {
                f.page.NextButton()->click();
            } else if (action == QLatin1String("<")) {
                f.page.PreviousButton()->click();
            } else if (action.startsWith(QLatin1String("click"))) {
                // Painting first sets each map's draw_rect, which Centre reads to find where the
                // click should go.
                f.Paint();
                // The number after "click " is 1-based, so "click 3" presses the centre of map 2.
                f.page.PressAt(f.Centre(action.mid(6).toInt() - 1), QPoint(100, 100));
                f.page.Release();
            } else {
                // The first and last characters of "3x2" give the columns and rows.
                f.page.SetLayout(action.left(1).toInt(), action.right(1).toInt());
            }
            const QByteArray where = QByteArray("after ") + s.action;
            QVERIFY2(f.page.CurrentMap() == s.current, where.constData());
            QVERIFY2(f.page.FirstVisibleMap() == s.first, where.constData());
            QCOMPARE(f.page.CounterText(), QStringLiteral("%1/5").arg(s.current + 1));
            QCOMPARE(f.page.InfoText(), QString::fromStdString(f.jobs[0].MapTitle(s.current)));
            const QImage image = f.Paint();
            const bool grid = f.page.Columns() * f.page.Rows() > 1;
            // Checks every map visible on the page, stopping at the fifth map when the page has
            // spare cells.
            for (int map = f.page.FirstVisibleMap();
                 map < 5 && map < f.page.FirstVisibleMap() + f.page.Columns() * f.page.Rows();
                 ++map) {
                const Vardel::DrawRect& r = f.jobs[0].maps[map].draw_rect;
                const bool framed = image.pixelColor(r.left - 2, r.top + 20) == QColor(Qt::red);
                QVERIFY2(framed == (grid && map == s.current), where.constData());
            }
            // In 1 x 1 the map shown is the current one.
            QVERIFY2(grid || f.jobs[0].maps[s.current].drawn, where.constData());
        }
    }

    // A press on a map makes it current and describes what lies under the
    // pointer; the release hides the hint.
    void aPressDescribesThePoint() {
        Fixture f(3);
        f.page.SetLayout(3, 1);
        // The paint places all three maps in one row, so map 2's draw_rect is known.
        f.Paint();
        const Vardel::DrawRect& r = f.jobs[0].maps[2].draw_rect;
        Vardel::TKZMapStatistics s = f.jobs[0].MapStatistics(2);
        // Turns millimetres on the sheet into surface pixels using the scales from map 2's
        // statistics.
        const auto at = [&](double x_mm, double y_mm) {
            return QPoint(r.left + static_cast<int>(x_mm * s.scale_x),
                          r.top + static_cast<int>(y_mm * s.scale_y));
        };
        const struct {
            QPoint point;
            QString text;
        } cases[] = {
            {at(100, 100), QStringLiteral("Деталь:  2-5 \"Полка\"   402 x 300")},
            {at(700, 100), QStringLiteral("Остаток:   588 x 500")},
            {at(100, 400), QStringLiteral("Отход:   402 x 190")},
        };
        for (const auto& c : cases) {
            f.page.PressAt(c.point, QPoint(100, 100));
            QCOMPARE(f.page.CurrentMap(), 2);
            QVERIFY(f.hint.isVisible());
            QCOMPARE(f.hint.text(), c.text);
            f.page.Release();
            QVERIFY(!f.hint.isVisible());
        }
        // Between two cells nothing is hit: the current map stays, no hint.
        f.page.PressAt(QPoint(r.left - 10, r.top + 10), QPoint(100, 100));
        QCOMPARE(f.page.CurrentMap(), 2);
        QVERIFY(!f.hint.isVisible());
    }
    // The order commands follow the open order's state and wait for maps.
    void theOrderCommandsFollowTheOrdersState() {
        // Per case: the order is a sample, is in production, is reserved; then the expected state
        // of Hand over, Reserve, Remove reservation (visible or not) and both editing buttons.
        const struct {
            bool sample, in_production, reserved;
            bool hand_over, reserve, release, edit;
        } cases[] = {
            {false, false, false, true, true, false, true},
            {false, false, true, true, false, true, true},
            {true, false, false, false, false, false, true},
            {false, true, false, false, false, false, false},
            {false, true, true, false, false, true, false},
        };
        for (const auto& c : cases) {
            Fixture f(2);
            f.page.SetOrderState(c.sample, c.in_production, c.reserved);
            // A sample or an order in production cannot be handed over or reserved; an order in
            // production cannot be edited either.
            QCOMPARE(f.page.ProductionButton()->isEnabled(), c.hand_over);
            QCOMPARE(f.page.ReserveButton()->isEnabled(), c.reserve);
            // Remove reservation is shown only for a reserved order, whatever else holds.
            QCOMPARE(f.page.RemoveReserveButton()->isVisible(), c.release);
            QCOMPARE(f.page.EditorButton()->isEnabled(), c.edit);
            QCOMPARE(f.page.RemaindersButton()->isEnabled(), c.edit);
            // Without maps nothing can be reserved, handed over or edited; a
            // reservation can still be removed.
            f.page.ShowNoRun();
            QVERIFY(!f.page.ProductionButton()->isEnabled());
            QVERIFY(!f.page.ReserveButton()->isEnabled());
            QVERIFY(!f.page.EditorButton()->isEnabled());
            QCOMPARE(f.page.RemoveReserveButton()->isVisible(), c.release);
        }
    }
};

QTEST_MAIN(MapsPageTest)
#include "maps_page_test.moc"
