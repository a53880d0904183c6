/*
 * Sets the canvas pen, brush and font for one drawing role of a map, either in the job's colours
 * or in black and white. Apply picks the way by mode_, and each case changes only the parts of the
 * canvas state its role needs, so whatever a case leaves alone stays as the previous drawing set
 * it.
 */
#include "map_styles.h"

#include "canvas.h"
#include "view_options.h"

namespace Vardel {

namespace {

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGray = 0x808080;
constexpr int32_t kBlue = 0xFF0000;

}  // namespace

void MapStyles::Apply(MapStyle style, int32_t color) {
    // Mode 0 draws in colour and mode 1 in black and white; any other mode leaves the canvas as it
    // is.
    if (mode_ == 0) {
        ApplyColor(style, color);
    } else if (mode_ == 1) {
        // The monochrome font is black for every role, not only text.
        canvas_.font.color = kBlack;
        ApplyMonochrome(style);
    }
}

void MapStyles::ApplyColor(MapStyle style, int32_t color) {
    switch (style) {
        case MapStyle::text:
            canvas_.font.color = color;
            canvas_.pen.width = 1;
            break;
        case MapStyle::remainder_fill:
            canvas_.brush = CanvasBrush{colors_.free_background, BrushStyle::solid};
            canvas_.pen.width = 1;
            break;
        case MapStyle::remainder_hatch:
            // With hatching off, only the brush style changes: a rectangle drawn now keeps its
            // outline but leaves the fill under it showing.
            if (view_.hatch_remainders == 0) {
                canvas_.brush.style = BrushStyle::clear;
            } else {
                canvas_.pen.color = kBlack;
                canvas_.pen.style = PenStyle::solid;
                canvas_.brush = CanvasBrush{colors_.free_hatch, BrushStyle::backward_diagonal};
                canvas_.pen.width = 1;
            }
            break;
        case MapStyle::waste:
            canvas_.brush = CanvasBrush{colors_.deleted_color, BrushStyle::solid};
            canvas_.pen.width = 1;
            break;
        case MapStyle::sheet:
            canvas_.brush = CanvasBrush{colors_.cut_color, BrushStyle::diagonal_cross};
            canvas_.pen.width = 1;
            break;
        // The given colour is used only here and for text; pen and brush are replaced whole, so
        // any earlier pen style goes too.
        case MapStyle::colored_detail:
            canvas_.pen = CanvasPen{color, 2, PenStyle::solid};
            canvas_.brush = CanvasBrush{color, BrushStyle::solid};
            break;
    }
}

void MapStyles::ApplyMonochrome(MapStyle style) {
    switch (style) {
        case MapStyle::text:
            canvas_.font.color = kBlack;
            canvas_.pen.width = 1;
            break;
        case MapStyle::remainder_fill:
            canvas_.brush = CanvasBrush{kWhite, BrushStyle::solid};
            canvas_.pen.width = 1;
            break;
        case MapStyle::remainder_hatch:
            canvas_.pen = CanvasPen{kBlack, 1, PenStyle::solid};
            canvas_.brush = CanvasBrush{kBlack, BrushStyle::backward_diagonal};
            break;
        case MapStyle::waste:
            canvas_.brush = CanvasBrush{kGray, BrushStyle::solid};
            canvas_.pen.width = 1;
            break;
        case MapStyle::sheet:
            canvas_.brush = CanvasBrush{kBlue, BrushStyle::diagonal_cross};
            canvas_.pen.width = 1;
            break;
        // The given colour is ignored: a detail gets a black two-pixel outline on white.
        case MapStyle::colored_detail:
            canvas_.pen = CanvasPen{kBlack, 2, PenStyle::solid};
            canvas_.brush = CanvasBrush{kWhite, BrushStyle::solid};
            break;
    }
}

}  // namespace Vardel
