// Correcting the sample order's maps by hand from the maps page: the map
// designer and the remainders table, with the job, its unplaced pieces, its
// summary and the page's counters checked after every showing.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "caption_panel.h"
#include "cutting_list_page.h"
#include "main_form.h"
#include "map_designer_form.h"
#include "map_designer_views.h"
#include "maps_page.h"
#include "order_page.h"
#include "orders_table.h"
#include "remainders_adjuster_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

using Vardel::plane_region;
using Vardel::RegionList;
using Vardel::TKZMap;

// The main window with the sample order cut: the maps page shows the first
// material.
struct Fixture {
    // The folder handed to SetDataModule; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir dir;
    TMainDM dm;
    // Declared before form, so it is constructed first; form receives it in its own initializer
    // and needs it to exist by then.
    ScriptedDialogs dialogs;
    TMainForm form{dialogs};

    Fixture() {
        // Set before the form is built and shown, so any text the form formats through the default
        // locale follows Russian conventions in every test.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        form.SetDataModule(&dm, dir.path());
        form.SetRunPause(0);
        form.resize(1280, 800);
        form.show();
        form.FirstShow();
        // Only the first row of this query is read, so the order opened is the first one with
        // sample_flag = 1.
        QSqlQuery query =
            RunSql(dm.Main(), QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"));
        query.next();
        form.OrderPage()->OpenStoredOrder(
            ToOrderEntry(*ReadOrder(dm.Main(), query.value(0).toInt())));
        // Shows the cutting panel and runs the cut. Every test starts from the jobs this run
        // leaves on the maps page, whose first material is shown.
        QTest::mouseClick(form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
        form.CuttingPage()->RunButton()->click();
    }

    TMapsPage* page() const { return form.MapsPage(); }
    // Returned by reference, so tests read the page's current job and can change it in place, as
    // aJobInProductionRefusesTheDesigner does with SetLocked.
    Vardel::TKZCutter& job() { return *page()->CurrentJob(); }

    // Opens the designer from the page; the script works it and closes it.
    void Edit(std::function<void(TMapDesignerForm&)> script) {
        dialogs.ModalNext(QStringLiteral("TMapDesignerForm"), [script](QDialog* d) {
            auto* designer = qobject_cast<TMapDesignerForm*>(d);
            // The designer is sized, shown and exposed before the script runs, so each view's
            // MapRect has its real size when Pixel turns sheet points into pixels.
            designer->resize(1280, 800);
            designer->show();
            (void)QTest::qWaitForWindowExposed(designer);
            script(*designer);
            return designer->result();
        });
        page()->EditorButton()->click();
    }

    // Counts every piece of the job, placed or not: the details of each map times its
    // repeat_count, plus cnt of each unplaced entry. For example, a map of 4 details repeated 3
    // times adds 12, and an unplaced entry with cnt 2 adds 2. Moving a detail between maps or into
    // the bin keeps this total, which the tests check after each edit.
    int32_t Pieces() {
        int32_t pieces = 0;
        for (const TKZMap& map : job().maps) {
            pieces += static_cast<int32_t>(map.details.size()) * map.repeat_count;
        }
        for (const plane_region& d : job().details) {
            pieces += d.cnt;
        }
        return pieces;
    }

    QStringList Summary() {
        std::vector<std::string> lines;
        job().SummaryLines(lines);
        QStringList summary;
        for (const auto& line : lines) {
            summary << QString::fromStdString(line);
        }
        return summary;
    }

    // The summary lines that start with `prefix`.
    QStringList SummaryLines(const QString& prefix) {
        // The prefix is put after '^' as it stands, so the lines must start with it.
        return Summary().filter(QRegularExpression(QLatin1Char('^') + prefix));
    }
};

// The pixel of a slot view over the sheet point (x, y).
QPoint Pixel(TMapDesignerForm& designer, MapView* view, int x, int y) {
    // The session's own map is used, and SetDrawRect changes its draw rect to the view's size
    // before GetScale reads the scale. On a transposed map the sheet axes are swapped first. The
    // pixel is ceil(point × scale) + 1: with sx = 0.25 and x = 1001 that is ceil(250.25) + 1 =
    // 252, so it lands at or just past the scaled point.
    TKZMap& map = designer.Session().Map(view->MapIndex());
    map.SetDrawRect(0, 0, view->MapRect().width(), view->MapRect().height());
    double sx = 1;
    double sy = 1;
    map.GetScale(sx, sy);
    if (map.transposed) {
        std::swap(x, y);
    }
    return QPoint(static_cast<int>(std::ceil(x * sx)) + 1, static_cast<int>(std::ceil(y * sy)) + 1);
}

QPoint Centre(TMapDesignerForm& designer, MapView* view, const plane_region& r) {
    // Integer halves: a detail at x = 100 with width 301 gives x = 250.
    return Pixel(designer, view, r.x + r.width / 2, r.y + r.height / 2);
}

// The largest free area of a map.
const plane_region& LargestArea(const TKZMap& map) {
    // The map must have at least one free area, otherwise end() would be dereferenced. Areas are
    // compared as 64-bit products, so a large width times height cannot overflow int.
    return *std::max_element(map.free_areas.begin(), map.free_areas.end(),
                             [](const plane_region& a, const plane_region& b) {
                                 return int64_t{a.width} * a.height < int64_t{b.width} * b.height;
                             });
}

// A detail that fits the largest free area of another map: (detail map,
// detail, target map), or nothing.
struct Move {
    // -1 in from and to means no move was found; the tests check from >= 0 before using one.
    int from = -1;
    plane_region detail;
    int to = -1;
};
// Target maps are tried in order, each by its largest free area only. The first detail found on
// any other map that fits that area unrotated and is longer than 100 in both sides is returned.
Move FindMove(const std::vector<TKZMap>& maps) {
    for (int to = 0; to < static_cast<int>(maps.size()); ++to) {
        const plane_region& area = LargestArea(maps[to]);
        for (int from = 0; from < static_cast<int>(maps.size()); ++from) {
            for (const plane_region& d : maps[from].details) {
                if (from != to && d.width <= area.width && d.height <= area.height &&
                    d.width > 100 && d.height > 100) {
                    return {from, d, to};
                }
            }
        }
    }
    return {};
}

// A detail whose edges, continued as saw cuts, split free areas of its strip.
struct Cut {
    // map stays -1 when no detail qualifies; splits is the count of free areas the two cuts split,
    // used later as the expected growth of free_areas.
    int map = -1;
    plane_region detail;
    bool horizontal = true;
    int splits = 0;
};
// Each detail is tried horizontally, then vertically, and the first whose two cut-throughs split
// at least one free area wins. Horizontal cuts run at the detail's right edge from its top and its
// bottom; vertical ones at its bottom edge from its left and right sides.
Cut FindCut(const std::vector<TKZMap>& maps) {
    for (int m = 0; m < static_cast<int>(maps.size()); ++m) {
        for (const plane_region& d : maps[static_cast<size_t>(m)].details) {
            for (const bool horizontal : {true, false}) {
                // A copy, so the real map is never changed. Both cuts of one direction work on the
                // same copy, so the second sees what the first split.
                TKZMap probe(maps[static_cast<size_t>(m)]);
                const int splits =
                    horizontal ? probe.CutThroughHorizontal(true, d.x + d.width, d.y, d.cut_group) +
                                     probe.CutThroughHorizontal(false, d.x + d.width,
                                                                d.y + d.height, d.cut_group)
                               : probe.CutThroughVertical(true, d.y + d.height, d.x, d.cut_group) +
                                     probe.CutThroughVertical(false, d.y + d.height, d.x + d.width,
                                                              d.cut_group);
                if (splits > 0) {
                    return {m, d, horizontal, splits};
                }
            }
        }
    }
    return {};
}

void Press(MapView* view, const QPoint& at) {
    // A left press is what picks a detail up, drops it or selects an area in the designer, as the
    // tests use it.
    QTest::mousePress(view, Qt::LeftButton, {}, at);
}

// The window as a picture, saved to $KERFMATE_SCREENSHOT_DIR/<name>.png when
// that folder is set.
void Picture(QWidget& window, const QString& name) {
    // Lets pending paints finish before the window is grabbed.
    QTest::qWait(50);
    const QImage image = window.grab().toImage();
    // Failing here only returns from Picture, since QCOMPARE and QVERIFY return from the function
    // they are in; the test still records the failure.
    QCOMPARE(image.size(), window.size());
    const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

}  // namespace

class MapEditingFlowTest : public QObject {
    Q_OBJECT

private slots:
    // Sets the program's font once for every test, before any window is built.
    void initTestCase() { UseProgramFont(); }

    // "Редактор" opens the designer on the page's job at its current map;
    // "Отменить изменения" leaves the job as it was.
    void theDesignerOpensOnTheCurrentMapAndCancellingChangesNothing() {
        Fixture f;
        QVERIFY(f.page()->EditorButton()->isEnabled());
        QVERIFY(f.page()->RemaindersButton()->isEnabled());
        // Moves the page to its second map, so the designer must open at index 1.
        f.page()->NextMap();
        const std::vector<TKZMap> maps = f.job().maps;
        const QStringList summary = f.Summary();
        const int pieces = f.Pieces();
        // Set only at the end of the script, so the test fails if the designer never opened or the
        // script stopped early; a failing QCOMPARE inside the lambda only returns from the lambda.
        bool checked = false;
        f.Edit([&](TMapDesignerForm& designer) {
            QCOMPARE(designer.Session().OpeningIndex(), 1);
            QCOMPARE(designer.Previews().size(), maps.size());
            designer.DropOnSlot(0, 0);
            designer.DropOnSlot(1, 1);
            MapView* first = designer.Slot(0)->View();
            Press(first, Centre(designer, first, maps[0].details.front()));
            QVERIFY(designer.Session().Carrying());
            // A press on the bin drops the carried detail there, which marks the session modified
            // before it is cancelled.
            QTest::mousePress(designer.BinView(), Qt::LeftButton, {}, QPoint(150, 700));
            QVERIFY(designer.Session().Modified());
            designer.CancelButton()->click();
            checked = true;
        });
        QVERIFY(checked);
        QCOMPARE(f.job().maps.size(), maps.size());
        for (size_t i = 0; i < maps.size(); ++i) {
            // SameLayout is called both ways, so the check does not rely on it being symmetric.
            QVERIFY(f.job().maps[i].SameLayout(maps[i]) && maps[i].SameLayout(f.job().maps[i]));
        }
        QCOMPARE(f.Summary(), summary);
        QCOMPARE(f.Pieces(), pieces);
        // After cancelling, the page is expected back on its first map, not the map the designer
        // opened at.
        QCOMPARE(f.page()->CurrentMap(), 0);
        // Every dialog that appeared was one a script was queued for.
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The operator's corrections, each accepted, and what the job, its
    // unplaced pieces, its summary and the page show after each.
    void acceptedCorrectionsReachTheJobAndThePage() {
        Fixture f;
        const int pieces = f.Pieces();
        const QStringList parts_total = f.SummaryLines(QStringLiteral("Общее количество деталей"));

        // 1. A detail carried from one map to another.
        const Move move = FindMove(f.job().maps);
        QVERIFY(move.from >= 0);
        // The target's detail count before the move; afterwards any map, not only the one at
        // move.to, may hold one more.
        const size_t on_target = f.job().maps[static_cast<size_t>(move.to)].details.size();
        f.Edit([&](TMapDesignerForm& designer) {
            designer.DropOnSlot(0, move.from);
            designer.DropOnSlot(1, move.to);
            MapView* from = designer.Slot(0)->View();
            MapView* to = designer.Slot(1)->View();
            Press(from, Centre(designer, from, move.detail));
            const plane_region area = LargestArea(designer.Session().Map(move.to));
            // One sheet unit inside the free area's corner, so the carried detail is dropped into
            // that area.
            Press(to, Pixel(designer, to, area.x + 1, area.y + 1));
            QVERIFY(!designer.Session().Carrying());
            designer.AcceptButton()->click();
        });
        QCOMPARE(f.Pieces(), pieces);
        QCOMPARE(f.SummaryLines(QStringLiteral("Общее количество деталей")), parts_total);
        QVERIFY(std::any_of(f.job().maps.begin(), f.job().maps.end(),
                            [&](const TKZMap& m) { return m.details.size() == on_target + 1; }));
        // After an accepted edit the page is expected on its first map, and its counter and total
        // follow the job's new map and sheet counts.
        QCOMPARE(f.page()->CounterText(), QStringLiteral("1/%1").arg(f.job().MapCount()));
        QCOMPARE(f.page()->TotalText(),
                 QStringLiteral("Всего листов: %1").arg(f.job().SheetsUsed()));

        // 2. A detail into the bin: it is unplaced afterwards.
        const plane_region parked = f.job().maps[0].details.front();
        f.Edit([&](TMapDesignerForm& designer) {
            designer.DropOnSlot(0, 0);
            MapView* first = designer.Slot(0)->View();
            Press(first, Centre(designer, first, parked));
            QTest::mousePress(designer.BinView(), Qt::LeftButton, {}, QPoint(150, 700));
            designer.AcceptButton()->click();
        });
        QCOMPARE(f.Pieces(), pieces);
        // The unplaced line of the summary: the name, two spaces, "[ width x height ]", then the
        // count, here 1.
        const QString uncut = QStringLiteral("%1  [ %2x%3 ], количество - 1")
                                  .arg(QString::fromStdString(parked.name))
                                  .arg(parked.width)
                                  .arg(parked.height);
        QVERIFY(f.Summary().contains(uncut));
        QVERIFY(!f.Summary().contains(QStringLiteral("Нераскроенных деталей нет.")));

        // 3. ... and back from the bin onto a map.
        f.Edit([&](TMapDesignerForm& designer) {
            // The bin filled in step 2 is still there when the designer opens again.
            QCOMPARE(designer.Session().WorkingBin().details.size(), size_t{1});
            designer.DropOnSlot(0, 0);
            MapView* first = designer.Slot(0)->View();
            Vardel::TKZTrashCan& bin = designer.Session().WorkingBin();
            const plane_region& waiting = bin.details.front();
            // The bin's pixel is worked out like Pixel, but with the horizontal scale used for
            // both axes; the second scale is ignored.
            double s = 1;
            double unused = 1;
            bin.GetScale(s, unused);
            QTest::mousePress(designer.BinView(), Qt::LeftButton, {},
                              QPoint(static_cast<int>(std::ceil(waiting.x * s)) + 1,
                                     static_cast<int>(std::ceil(waiting.y * s)) + 1));
            QVERIFY(designer.Session().CarriedFromBin());
            // Dropped at the centre of the place it left in step 2, which is still free.
            Press(first, Centre(designer, first, parked));
            QVERIFY(bin.details.empty());
            designer.AcceptButton()->click();
        });
        QCOMPARE(f.Pieces(), pieces);
        QVERIFY(f.Summary().contains(QStringLiteral("Нераскроенных деталей нет.")));

        // 4. Two remainders joined: a detail's place and the area below it.
        int join_map = -1;
        plane_region freed;
        // A free area counts as lying below a detail when it has the same x and width and starts
        // one kerf under its bottom: a detail at y = 0 with height 500 and a kerf of 4 needs an
        // area at y = 504.
        const int32_t kerf = Vardel::JobKerf(f.form.OptimOptions(), f.job().material);
        for (int m = 0; m < f.job().MapCount() && join_map < 0; ++m) {
            const TKZMap& map = f.job().maps[static_cast<size_t>(m)];
            for (const plane_region& d : map.details) {
                const bool below = std::any_of(
                    map.free_areas.begin(), map.free_areas.end(), [&](const plane_region& r) {
                        return r.x == d.x && r.width == d.width && r.y == d.y + d.height + kerf &&
                               r.height > 0;
                    });
                // Only a map that keeps at least one other detail after this one is taken away is
                // used.
                if (below && map.details.size() > 1) {
                    join_map = m;
                    freed = d;
                    break;
                }
            }
        }
        QVERIFY(join_map >= 0);
        const int areas =
            static_cast<int>(f.job().maps[static_cast<size_t>(join_map)].free_areas.size());
        f.Edit([&](TMapDesignerForm& designer) {
            designer.DropOnSlot(0, join_map);
            MapView* view = designer.Slot(0)->View();
            // Pick the detail up, park it in the bin, then press the same spot again, which is now
            // free, to select the area it left.
            Press(view, Centre(designer, view, freed));
            QTest::mousePress(designer.BinView(), Qt::LeftButton, {}, QPoint(150, 700));
            Press(view, Centre(designer, view, freed));
            QVERIFY(designer.JoinVerticalButton()->isEnabled());
            designer.JoinVerticalButton()->click();
            // The joined area is taller than the detail's place alone, since the area below was
            // added to it.
            QVERIFY(designer.Session().Selected()->height > freed.height);
            designer.AcceptButton()->click();
        });
        const TKZMap& joined = f.job().maps[static_cast<size_t>(join_map)];
        // Parking the detail added one free area and the join removed one, so the count is
        // unchanged.
        QCOMPARE(static_cast<int>(joined.free_areas.size()), areas);  // one more, one less
        QVERIFY(std::any_of(joined.free_areas.begin(), joined.free_areas.end(),
                            [&](const plane_region& r) {
                                return r.x == freed.x && r.y == freed.y && r.height > freed.height;
                            }));
        QCOMPARE(f.Pieces(), pieces);

        // 5. Cutting through beside a detail whose edges cross a free area of
        // its strip, and the remainders table of the page's current map,
        // which marks remainders "для удаления".
        const Cut cut = FindCut(f.job().maps);
        QVERIFY(cut.map >= 0);
        const size_t before_cut = f.job().maps[static_cast<size_t>(cut.map)].free_areas.size();
        f.Edit([&](TMapDesignerForm& designer) {
            designer.DropOnSlot(0, cut.map);
            MapView* view = designer.Slot(0)->View();
            Press(view, Centre(designer, view, cut.detail));
            QVERIFY(designer.CutHorizontalButton()->isEnabled());
            (cut.horizontal ? designer.CutHorizontalButton() : designer.CutVerticalButton())
                ->click();
            // A right press in the corner, after which nothing may be carried.
            QTest::mousePress(view, Qt::RightButton, {}, QPoint(1, 1));
            QVERIFY(!designer.Session().Carrying());
            designer.AcceptButton()->click();
        });
        // The accepted cut must add exactly the splits FindCut counted on its copy of this map.
        QCOMPARE(f.job().maps[static_cast<size_t>(cut.map)].free_areas.size(),
                 before_cut + static_cast<size_t>(cut.splits));
        QCOMPARE(f.Pieces(), pieces);
        // The table opens on map 0, the page's current map, so its rows must equal that map's
        // remainders.
        const int remainders = f.job().maps[0].RemainderCount();
        f.dialogs.ModalNext(QStringLiteral("TRemaindersAdjusterForm"), [&](QDialog* d) {
            auto* table = qobject_cast<TRemaindersAdjusterForm*>(d);
            // Wrapped in a lambda called at once, so a failing QCOMPARE returns from it and the
            // script still clicks OK and returns a result.
            [&] { QCOMPARE(table->RowCount(), remainders); }();
            table->MarkAllButton()->click();
            table->OkButton()->click();
            return table->result();
        });
        f.page()->RemaindersButton()->click();
        for (const plane_region& r : f.job().maps[0].free_areas) {
            // After "mark all", only remainders carry delete_mark; the other free areas stay
            // unmarked.
            QCOMPARE(r.delete_mark, r.IsRemainder());
        }
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // A job of an order in production refuses the designer with the job's text.
    void aJobInProductionRefusesTheDesigner() {
        Fixture f;
        // The job is locked directly, then the page moves to map 1 to show that a refusal does not
        // move it.
        f.job().SetLocked(true);
        f.page()->NextMap();
        f.page()->EditorButton()->click();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Заказ уже в производстве. В доступе отказано.")});
        QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Ошибка"));
        // The page is not changed.
        QCOMPARE(f.page()->CurrentMap(), 1);
    }

    // The designer on the sample order as the operator sees it, before and
    // after a detail is moved with the mouse. The PNGs go to
    // $KERFMATE_SCREENSHOT_DIR (under xvfb-run or offscreen).
    void designerPictures() {
        Fixture f;
        const Move move = FindMove(f.job().maps);
        QVERIFY(move.from >= 0);
        f.Edit([&](TMapDesignerForm& designer) {
            // Maximized and given time to settle before the slots are filled, so the pictures show
            // the full-size designer.
            designer.showMaximized();
            QTest::qWait(50);
            designer.DropOnSlot(0, move.from);
            designer.DropOnSlot(1, move.to);
            Picture(designer, QStringLiteral("designer_sample_before"));
            MapView* from = designer.Slot(0)->View();
            MapView* to = designer.Slot(1)->View();
            Press(from, Centre(designer, from, move.detail));
            const plane_region area = LargestArea(designer.Session().Map(move.to));
            const QPoint target = Pixel(designer, to, area.x + 1, area.y + 1);
            // The mouse moves over the target before the drop, so the middle picture shows the
            // detail being carried.
            QTest::mouseMove(to, target);
            Picture(designer, QStringLiteral("designer_sample_carrying"));
            Press(to, target);
            Picture(designer, QStringLiteral("designer_sample_after"));
            designer.AcceptButton()->click();
        });
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }
};

QTEST_MAIN(MapEditingFlowTest)
#include "map_editing_flow_test.moc"
