/*
 * Checks ImageCanvas by reading back single pixels or the bounding box of all ink. The canvas
 * takes colours as integers with red in the low byte and draws with its pen, brush and font
 * fields. Each test sets those fields first and then calls a drawing method, so a change affects
 * only later calls. The tests cover rectangles, hatched brushes, opaque and turned text, font
 * heights, colour inversion, and copying part of a second picture.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <string>

#include "qt_canvas.h"
#include "qt_font.h"

namespace Kerfmate {
namespace {

using Vardel::BrushStyle;
using Vardel::CanvasBrush;
using Vardel::CanvasPen;
using Vardel::PenStyle;

// Red sits in the low byte, so 0x0000FF is red and 0xFF0000 is blue; Pixel converts back into the
// same order so it can be compared with these constants.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kYellow = 0x00FFFF;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;

int32_t Pixel(const QImage& image, int x, int y) {
    return FromQColor(image.pixelColor(x, y));
}

// The bounding box of the pixels that are not white.
QRect Inked(const QImage& image) {
    // A null QRect united with a pixel becomes that pixel, so the box grows from the first inked
    // pixel onwards; an all-white image gives a null rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Pixel(image, x, y) != kWhite) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(QtCanvas, RectangleExcludesRightAndBottomEdges) {
    ImageCanvas canvas(20, 20);
    canvas.pen = CanvasPen{kBlack, 1, PenStyle::solid};
    canvas.brush = CanvasBrush{kRed, BrushStyle::solid};
    // Rectangle(2, 3, 10, 8) covers columns 2..9 and rows 3..7. The outline hits (2, 3) and (9,
    // 7), while column 10 and row 8 stay white.
    canvas.Rectangle(2, 3, 10, 8);
    const QImage& image = canvas.Image();
    EXPECT_EQ(Pixel(image, 2, 3), kBlack);
    EXPECT_EQ(Pixel(image, 9, 7), kBlack);
    EXPECT_EQ(Pixel(image, 5, 5), kRed);
    EXPECT_EQ(Pixel(image, 10, 5), kWhite);
    EXPECT_EQ(Pixel(image, 5, 8), kWhite);
    EXPECT_EQ(ToQColor(0x00332211), QColor(0x11, 0x22, 0x33)) << "red is the low byte";

    // A 2-pixel outline stays inside; a clear pen leaves only the fill.
    canvas.pen = CanvasPen{kBlue, 2, PenStyle::solid};
    // This rectangle covers columns 12..18 and rows 2..8. The 2-pixel outline takes columns 12 and
    // 13, so (13, 3) is blue and (14, 4) is already fill.
    canvas.Rectangle(12, 2, 19, 9);
    EXPECT_EQ(Pixel(image, 13, 3), kBlue);
    EXPECT_EQ(Pixel(image, 14, 4), kRed);
    EXPECT_EQ(Pixel(image, 11, 2), kWhite);
    canvas.pen.style = PenStyle::clear;
    canvas.Rectangle(2, 12, 8, 18);
    EXPECT_EQ(Pixel(image, 2, 12), kRed);
    // The ink spans columns 2..18 and rows 2..17, the clear-pen rectangle's rows 12..17 being the
    // lowest: a box 17 wide and 16 high.
    EXPECT_EQ(Inked(image), QRect(2, 2, 17, 16));
}

TEST(QtCanvas, HatchedBrushesShowWhatLiesBelow) {
    // The blue hatch is drawn over solid yellow. Every pixel must end up either blue or yellow,
    // with no blended colours, and the gaps must outnumber the lines.
    for (const BrushStyle hatch : {BrushStyle::backward_diagonal, BrushStyle::diagonal_cross}) {
        ImageCanvas canvas(32, 32);
        canvas.pen.style = PenStyle::clear;
        canvas.brush = CanvasBrush{kYellow, BrushStyle::solid};
        canvas.Rectangle(0, 0, 32, 32);
        canvas.brush = CanvasBrush{kBlue, hatch};
        canvas.Rectangle(0, 0, 32, 32);
        int blue = 0;
        int yellow = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int32_t p = Pixel(canvas.Image(), x, y);
                blue += p == kBlue;
                yellow += p == kYellow;
            }
        }
        EXPECT_GT(blue, 32);
        EXPECT_GT(yellow, blue) << "the pixels between the lines keep their colour";
        EXPECT_EQ(blue + yellow, 32 * 32);
    }
}

TEST(QtCanvas, TextIsOpaqueOnASolidBrushOnly) {
    ImageCanvas canvas(200, 100);
    canvas.font.name = "Arial";
    canvas.font.height = 20;
    canvas.font.color = kBlack;
    canvas.brush = CanvasBrush{kYellow, BrushStyle::solid};
    // With a solid brush, the text's whole cell is filled behind the glyphs, as wide as TextExtent
    // reports.
    canvas.TextOut(10, 10, "1-2 ");
    const Vardel::TextSize size = canvas.TextExtent("1-2 ");
    EXPECT_EQ(size.height, 20);
    // The trailing space leaves the right end of the cell to the background.
    EXPECT_EQ(Pixel(canvas.Image(), 10 + size.width - 2, 12), kYellow);
    EXPECT_EQ(Pixel(canvas.Image(), 10 + size.width + 1, 12), kWhite);

    canvas.brush.style = BrushStyle::clear;
    canvas.TextOut(10, 50, "1-2 ");
    // With a clear brush, the same place inside the trailing space's width stays white.
    EXPECT_EQ(Pixel(canvas.Image(), 10 + size.width - 2, 52), kWhite);
    EXPECT_GT(Inked(canvas.Image()).bottom(), 50) << "the text itself is written";
}

TEST(QtCanvas, TurnedTextReadsUpwardsFromItsPoint) {
    ImageCanvas canvas(100, 200);
    canvas.font.name = "Tahoma";
    canvas.font.height = -11;
    canvas.brush.style = BrushStyle::clear;
    const std::string text = "Стойка";
    const Vardel::TextSize size = canvas.TextExtent(text);
    // The text runs upwards from (40, 150). Its ink must lie right of x 40 within one line height,
    // and no more than its measured width above y 150.
    canvas.TextOutUp(40, 150, text);
    const QRect box = Inked(canvas.Image());
    EXPECT_GT(box.height(), box.width());
    EXPECT_GE(box.left(), 40);
    EXPECT_LE(box.right(), 40 + size.height);
    EXPECT_LE(box.bottom(), 150);
    EXPECT_GE(box.top(), 150 - size.width - 1);
}

TEST(QtCanvas, FontHeightsAndFamilies) {
    ImageCanvas canvas(10, 10);
    // TextExtent measures in pixels at the canvas's 96 dpi.
    EXPECT_EQ(canvas.Dpi(), 96);
    for (const char* family : {"Tahoma", "Arial"}) {
        SCOPED_TRACE(family);
        canvas.font.name = family;
        for (const int32_t cell : {14, 20, 27}) {
            canvas.font.height = cell;
            // A positive height is the cell; whole-pixel em sizes may fall short by one.
            EXPECT_LE(canvas.TextExtent("0").height, cell);
            EXPECT_GE(canvas.TextExtent("0").height, cell - 1);
        }
        canvas.font.height = -11;
        EXPECT_EQ(ToQFont(canvas.font).pixelSize(), 11) << "a negative height is the em size";
        canvas.SetFontSize(-15);
        EXPECT_EQ(canvas.TextExtent("0").height, 20) << "size -15 is a 20-pixel cell at 96 dpi";
        canvas.font.height = 0;
        EXPECT_GT(canvas.TextExtent("0").height, 5) << "0 is the default size";
    }
    Vardel::CanvasFont arial;
    arial.name = "Arial";
    // The test expects Arial to resolve to Liberation Sans, so it depends on the fonts available
    // to the process.
    EXPECT_EQ(QFontInfo(ToQFont(arial)).family(), QStringLiteral("Liberation Sans"));
    // Style flags combine with bitwise or, and each one turns on its own QFont property.
    arial.style = Vardel::font_bold | Vardel::font_underline;
    EXPECT_TRUE(ToQFont(arial).bold());
    EXPECT_TRUE(ToQFont(arial).underline());
    EXPECT_FALSE(ToQFont(arial).italic());
}

TEST(QtCanvas, InvertRectIsAnExclusiveOr) {
    ImageCanvas canvas(10, 10);
    canvas.pen.style = PenStyle::clear;
    canvas.brush = CanvasBrush{kRed, BrushStyle::solid};
    canvas.Rectangle(0, 0, 5, 10);
    // Inversion XORs each colour with white: red 0x0000FF gives 0xFFFF00 and white gives black.
    // (8, 8) stays white because the right and bottom edges are excluded.
    canvas.InvertRect(2, 2, 8, 8);
    EXPECT_EQ(Pixel(canvas.Image(), 3, 3), 0xFFFF00) << "red turns cyan";
    EXPECT_EQ(Pixel(canvas.Image(), 6, 3), kBlack);
    EXPECT_EQ(Pixel(canvas.Image(), 8, 8), kWhite);
    canvas.InvertRect(2, 2, 8, 8);
    EXPECT_EQ(Pixel(canvas.Image(), 3, 3), kRed) << "twice gives the picture back";
    EXPECT_EQ(Pixel(canvas.Image(), 6, 3), kWhite);
    // Inverting twice must also leave alpha at full, so the image stays opaque.
    EXPECT_EQ(canvas.Image().pixelColor(6, 3).alpha(), 255);
}

TEST(QtCanvas, PicturePartIsCopiedIntoPlace) {
    ImageCanvas canvas(40, 40);
    std::unique_ptr<Vardel::Canvas> picture = canvas.NewPicture(10, 10);
    picture->pen.style = PenStyle::clear;
    picture->brush = CanvasBrush{kRed, BrushStyle::solid};
    picture->Rectangle(2, 2, 6, 6);
    // Source columns and rows 2..7 land at 20..25 and 25..30. Only picture pixels 2..5 are red, so
    // red covers 20..23 by 25..28, and the rest copies white onto white.
    canvas.CopyPicture(*picture, Vardel::CanvasRect{2, 2, 8, 8}, 20, 25);
    EXPECT_EQ(Pixel(canvas.Image(), 20, 25), kRed);
    EXPECT_EQ(Pixel(canvas.Image(), 23, 28), kRed);
    EXPECT_EQ(Pixel(canvas.Image(), 24, 29), kWhite);
    EXPECT_EQ(Inked(canvas.Image()), QRect(20, 25, 4, 4));

    // An empty picture can be drawn on and copied without effect.
    std::unique_ptr<Vardel::Canvas> empty = canvas.NewPicture(0, 0);
    empty->Rectangle(0, 0, 5, 5);
    empty->TextOut(0, 0, "x");
    canvas.CopyPicture(*empty, Vardel::CanvasRect{0, 0, 0, 0}, 0, 0);
    EXPECT_EQ(Inked(canvas.Image()), QRect(20, 25, 4, 4));
}

}  // namespace
}  // namespace Kerfmate
