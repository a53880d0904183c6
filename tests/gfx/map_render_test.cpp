/*
 * Checks that RenderMap paints a map into an image of exactly the requested size, and that
 * SaveImage writes files that read back unchanged. Before each test, the fixture gives the map a
 * 2800 x 2070 sheet with one filled detail and one remainder beside it, along with view options,
 * colours and a draw rectangle.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <stdexcept>

#include "image_export.h"
#include "map_render.h"
#include "qt_canvas.h"
#include "view_options.h"

namespace Kerfmate {
namespace {

using Vardel::plane_region;

// Every region gets the colour 0x00336699, which the render test expects to read back inside the
// detail.
plane_region Region(int32_t x, int32_t y, int32_t width, int32_t height, int32_t kind) {
    plane_region r(1, width, height, 1);
    r.x = x;
    r.y = y;
    r.kind = kind;
    r.is_full_sheet = false;
    r.color = 0x00336699;
    r.name = "Полка";
    return r;
}

class MapRender : public ::testing::Test {
protected:
    void SetUp() override {
        Vardel::plane sheet;
        sheet.width = 2800;
        sheet.height = 2070;
        map.SetSheet(sheet);
        map.SetViewOptions(&vo);
        map.SetColors(&co, &mode);
        // RenderMap must leave this rectangle as it found it, because the first test compares it
        // afterwards.
        map.SetDrawRect(7, 8, 9, 10);
        // At 0.25 pixel per millimetre: a detail at 40..140 x 40..140 pixels,
        // and a remainder right of it after a 4-pixel kerf.
        map.details.push_back(Region(160, 160, 400, 400, Vardel::region_detail));
        map.free_areas.push_back(Region(576, 160, 400, 400, Vardel::region_free));
        vo.coloring = 2;
        vo.show_sizes = 0;
    }

    Vardel::ViewOptions vo;
    Vardel::ColorOptions co;
    int32_t mode = 0;
    Vardel::TKZMap map;
};

TEST_F(MapRender, DrawsTheMapIntoTheWholeImage) {
    const QImage image = RenderMap(map, 700, 600);
    ASSERT_EQ(image.size(), QSize(700, 600));
    EXPECT_EQ(map.draw_rect, (Vardel::DrawRect{7, 8, 9, 10}));
    EXPECT_TRUE(map.drawn);

    // 700 pixels over 2800 mm gives the 0.25 scale, so 2070 mm fill about 518 rows. Pixel 90 lies
    // in the detail's 40..140, pixel 190 in the remainder's 144..244, column 142 in the kerf
    // between them, and row 599 below the sheet.
    EXPECT_EQ(FromQColor(image.pixelColor(90, 90)), 0x00336699) << "the filled detail";
    EXPECT_EQ(FromQColor(image.pixelColor(190, 90)), co.free_background) << "the remainder";
    // The kerf between them shows the sheet's blue hatch over the dialog colour.
    bool hatch = false;
    // Hatch lines leave gaps, so the whole kerf column across the detail's height is searched for
    // any pixel of the cut colour.
    for (int y = 40; y < 140; ++y) {
        hatch |= FromQColor(image.pixelColor(142, y)) == co.cut_color;
    }
    EXPECT_TRUE(hatch);
    EXPECT_EQ(FromQColor(image.pixelColor(699, 599)), ImageCanvas(1, 1).DialogColor())
        << "the rectangle below the sheet keeps the background";
}

TEST_F(MapRender, ImagesAreSavedAsPngAndBmp) {
    const QImage image = RenderMap(map, 300, 200);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The upper-case extension is accepted too. The file is converted to RGB32 before comparing,
    // because the reader may return another format.
    for (const char* name : {"map.png", "map.BMP"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        SaveImage(image, path);
        QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    }
    // An unsupported extension is refused as an invalid argument, while a missing folder and a
    // null image give runtime errors.
    EXPECT_THROW(SaveImage(image, dir.filePath(QStringLiteral("map.gif"))), std::invalid_argument);
    EXPECT_THROW(SaveImage(image, dir.filePath(QStringLiteral("missing/map.png"))),
                 std::runtime_error);
    EXPECT_THROW(SaveImage(QImage(), dir.filePath(QStringLiteral("empty.png"))),
                 std::runtime_error);
}

}  // namespace
}  // namespace Kerfmate
