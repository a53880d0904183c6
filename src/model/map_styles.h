#pragma once

#include <cstdint>

namespace Vardel {

class Canvas;
struct ViewOptions;
struct ColorOptions;

// The drawing styles of a map, set on the canvas before each shape.
enum class MapStyle : int32_t {
    text = 0,
    remainder_fill = 1,
    remainder_hatch = 2,
    waste = 3,
    sheet = 4,
    colored_detail = 6,
};

// Applies the styles for one colour mode: 0 colour, 1 monochrome; any other
// mode leaves the canvas as it is.
class MapStyles {
public:
    MapStyles(Canvas& canvas, const ViewOptions& view, const ColorOptions& colors, int32_t mode)
        : canvas_(canvas), view_(view), colors_(colors), mode_(mode) {}

    // `color` is used by the text and coloured-detail styles.
    void Apply(MapStyle style, int32_t color = 0);

private:
    void ApplyColor(MapStyle style, int32_t color);
    void ApplyMonochrome(MapStyle style);

    Canvas& canvas_;
    const ViewOptions& view_;
    const ColorOptions& colors_;
    int32_t mode_;
};

}  // namespace Vardel
