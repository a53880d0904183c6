#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "font_style.h"

namespace Vardel {

// A raster drawing surface as the map drawing sees it. Like a classic GDI
// canvas it keeps a current pen, brush and font that the drawing code sets
// before each shape; the drawing operations read them. Colours are 0x00BBGGRR.
//
// Pixel rectangles exclude their right and bottom edges: a rectangle from
// (0, 0) to (10, 5) covers the pixels 0..9 by 0..4.

enum class PenStyle : int32_t { solid, clear };

// Hatched brushes draw only their lines; what lies below shows between them.
enum class BrushStyle : int32_t {
    solid,
    clear,
    backward_diagonal,  // lines rising from left to right: ////
    diagonal_cross,     // both diagonals: XXXX
};

struct CanvasPen {
    int32_t color = 0x000000;
    int32_t width = 1;
    PenStyle style = PenStyle::solid;
    bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
    int32_t color = 0xFFFFFF;
    BrushStyle style = BrushStyle::solid;
    bool operator==(const CanvasBrush&) const = default;
};

// The canvas font. Its size is a height in pixels: a positive height is the
// whole character cell (ascent plus descent), a negative height is the
// character height without the internal leading, and 0 is the toolkit's
// default size.
struct CanvasFont {
    std::string name = "Tahoma";
    int32_t height = -11;
    uint8_t style = 0;  // FontStyleBits
    int32_t color = 0x000000;
    bool operator==(const CanvasFont&) const = default;
};

struct CanvasRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const CanvasRect&) const = default;
};

struct TextSize {
    int32_t width = 0;
    int32_t height = 0;  // the height of the character cell
};

constexpr int32_t kDefaultDpi = 96;

// a * b / c rounded to the nearest integer, halves away from zero.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);

// A font size value in points gives the height -round(size * dpi / 72): a
// positive size is a character height, a negative size a cell height of
// round(-size * dpi / 72) pixels, 0 the default size.
int32_t FontHeightFromSize(int32_t size, int32_t dpi = kDefaultDpi);
// The size value a font height reads as: -round(height * 72 / dpi).
int32_t FontSizeFromHeight(int32_t height, int32_t dpi = kDefaultDpi);

class Canvas {
public:
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;

    virtual ~Canvas() = default;

    // Pixels per inch of the surface; font sizes in points convert with it.
    virtual int32_t Dpi() const { return kDefaultDpi; }
    // The platform's dialog background colour.
    virtual int32_t DialogColor() const { return 0xF0F0F0; }

    // Fills the rectangle with the brush and outlines it with the pen.
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // Writes text with the top-left of its cell at (x, y) in the font's colour.
    // With a solid brush the cell is first filled with the brush colour;
    // with a clear or hatched brush the text is transparent.
    virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
    // The same, turned by 90 degrees so that it reads upwards: the text runs
    // from (x, y) towards the top, and its cell lies to the right of x.
    virtual void TextOutUp(int32_t x, int32_t y, const std::string& text) = 0;
    // The size of the text in the current font.
    virtual TextSize TextExtent(const std::string& text) = 0;
    // Inverts every pixel of the rectangle (exclusive-or with white).
    virtual void InvertRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

    // A new off-screen picture of the given size with a canvas of its own
    // (default pen, brush and font), made compatible with this canvas.
    virtual std::unique_ptr<Canvas> NewPicture(int32_t width, int32_t height) = 0;
    // Copies the part `source` of a picture made by NewPicture onto this
    // canvas with its top-left corner at (x, y).
    virtual void CopyPicture(Canvas& picture, const CanvasRect& source, int32_t x, int32_t y) = 0;

    // The font size in points (see FontSizeFromHeight) and its setter.
    int32_t FontSize() const { return FontSizeFromHeight(font.height, Dpi()); }
    void SetFontSize(int32_t size) { font.height = FontHeightFromSize(size, Dpi()); }
};

}  // namespace Vardel
