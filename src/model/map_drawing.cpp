// Drawing of a cutting map: the sheet, its free areas and its details with
// their labels, into the map's draw_rect on a canvas.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "cutting_map.h"
#include "map_styles.h"
#include "string_format.h"
#include "view_options.h"

namespace Vardel {

namespace {

const std::string kRemainderWord = "Остаток";

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLime = 0x00FF00;
constexpr int32_t kSkyBlue = 0xF0CAA6;
// The smallest character cell, in pixels, a size label is still read in.
constexpr int32_t kSmallestLabelCell = 9;

// Pixel coordinates are computed in floating point and truncated toward zero.
int32_t Px(double value) {
    return static_cast<int32_t>(value);
}

// A region as it is drawn: with its axes exchanged when the sheet is transposed.
plane_region AsDrawn(const plane_region& r, bool transposed) {
    plane_region d = r;
    if (transposed) {
        std::swap(d.x, d.y);
        std::swap(d.width, d.height);
    }
    return d;
}

// A part's rectangle on the canvas, in unrounded pixels.
struct PartBox {
    double left;
    double top;
    double width;
    double height;
};

// Where a size label goes in the current font: the position TextOut (or
// TextOutUp) takes and the pixels it covers.
struct LabelPlace {
    int32_t x = 0;
    int32_t y = 0;
    bool upwards = false;
    int32_t cell = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool Overlaps(const LabelPlace& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// What a part shows of its detail (its name, its numbers): where the sheets
// cut to the map hold different details in its place, what each of them
// shows, in sheet order and each once.
template <typename Show>
std::string AcrossSheets(const plane_region& r, Show show, const char* separator) {
    std::vector<std::string> shown{show(CreditOf(r))};
    for (const PartCredit& c : r.sheet_credits) {
        std::string text = show(c);
        if (std::find(shown.begin(), shown.end(), text) == shown.end()) {
            shown.push_back(std::move(text));
        }
    }
    std::string joined = shown.front();
    for (std::size_t i = 1; i < shown.size(); ++i) {
        joined += separator + shown[i];
    }
    return joined;
}

// Draws one map whose draw_rect has its left-top at the origin of the canvas.
class MapPainter {
public:
    MapPainter(TKZMap& map, Canvas& canvas, const ViewOptions& vo, const ColorOptions& co,
               int32_t mode)
        : map_(map), canvas_(canvas), vo_(vo), co_(co), styles_(canvas, vo, co, mode) {}

    void Paint() {
        map_.drawn = true;
        canvas_.font.name = "Tahoma";
        canvas_.font.height = 14;
        if (vo_.info_mode == 0) {
            map_.ClearVisibility();
        }

        // Copies, so that a list changed while drawing cannot disturb the map.
        plane sheet = map_.sheet;
        const RegionList details = map_.details;
        const RegionList free_areas = map_.free_areas;
        const DrawRect& rect = map_.draw_rect;
        // The holding area is never drawn turned.
        transposed_ =
            !map_.is_holding_area && sheet.width < sheet.height && rect.Width() < rect.Height();
        map_.transposed = transposed_;
        if (transposed_) {
            std::swap(sheet.width, sheet.height);
        }
        map_.ComputeScale(sheet.width, sheet.height, sx_, sy_);
        left_ = rect.left;
        top_ = rect.top;

        if (map_.is_holding_area) {
            PaintTray();
        } else {
            PaintSheet(sheet);
        }
        auto original = map_.free_areas.begin();
        for (const auto& area : free_areas) {
            const bool selected = IsSelected(original, map_.free_areas);
            PaintFreeArea(AsDrawn(area, transposed_), selected);
            Advance(original, map_.free_areas);
        }
        original = map_.details.begin();
        for (const auto& detail : details) {
            const bool selected = IsSelected(original, map_.details);
            PaintDetail(AsDrawn(detail, transposed_), selected);
            Advance(original, map_.details);
        }
    }

private:
    bool IsSelected(RegionList::iterator position, RegionList& list) const {
        return map_.selected.has_value() && position != list.end() && *map_.selected == position;
    }

    static void Advance(RegionList::iterator& position, RegionList& list) {
        if (position != list.end()) {
            ++position;
        }
    }

    void PaintSheet(const plane& sheet) {
        const DrawRect& rect = map_.draw_rect;
        const int32_t face = canvas_.DialogColor();
        // Background.
        canvas_.pen = CanvasPen{face, 2, PenStyle::solid};
        canvas_.brush = CanvasBrush{face, BrushStyle::solid};
        canvas_.font.color = co_.font_color;
        canvas_.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
        // Frame.
        canvas_.pen.color = kBlack;
        canvas_.brush = CanvasBrush{face, BrushStyle::solid};
        canvas_.Rectangle(left_, top_, Px(left_ + sheet.width * sx_ + 1),
                          Px(top_ + sheet.height * sy_ + 1));
        // The sheet: later shapes cover it, so its hatch shows only in the
        // kerfs and trims.
        styles_.Apply(MapStyle::sheet);
        canvas_.Rectangle(left_, top_, Px(left_ + sheet.width * sx_),
                          Px(top_ + sheet.height * sy_));
    }

    // The holding area has no sheet: its details lie on a plain white tray.
    void PaintTray() {
        const DrawRect& rect = map_.draw_rect;
        canvas_.pen = CanvasPen{kWhite, 1, PenStyle::solid};
        canvas_.brush = CanvasBrush{kWhite, BrushStyle::solid};
        canvas_.font.color = co_.font_color;
        canvas_.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }

    void DrawRegionRect(const plane_region& r) {
        canvas_.Rectangle(Px(left_ + r.x * sx_), Px(top_ + r.y * sy_),
                          Px(left_ + (r.x + r.width) * sx_), Px(top_ + (r.y + r.height) * sy_));
    }

    void SelectionLook() {
        canvas_.brush = CanvasBrush{kSkyBlue, BrushStyle::solid};
        canvas_.pen.color = kLime;
        canvas_.font.color = kLime;
    }

    void PaintFreeArea(const plane_region& r, bool selected) {
        if (r.is_waste) {
            styles_.Apply(MapStyle::waste);
            DrawRegionRect(r);
        } else if (selected) {
            const CanvasBrush brush = canvas_.brush;
            const int32_t pen_color = canvas_.pen.color;
            const int32_t font_color = canvas_.font.color;
            SelectionLook();
            DrawRegionRect(r);
            canvas_.brush = brush;
            canvas_.pen.color = pen_color;
            canvas_.font.color = font_color;
        } else {
            styles_.Apply(MapStyle::remainder_fill);
            DrawRegionRect(r);
            styles_.Apply(MapStyle::remainder_hatch);
            DrawRegionRect(r);
            canvas_.brush = CanvasBrush{kWhite, BrushStyle::solid};
            styles_.Apply(MapStyle::text, co_.font_color);
            Label(r, kRemainderWord);
        }
    }

    void PaintDetail(const plane_region& r, bool selected) {
        if (selected) {
            SelectionLook();
            DrawRegionRect(r);
        } else {
            const int32_t c = vo_.color_by_order == 1 ? r.order_color : r.color;
            switch (vo_.coloring) {
                case 0:
                    canvas_.brush = CanvasBrush{kWhite, BrushStyle::solid};
                    canvas_.pen.color = kBlack;
                    canvas_.font.color = kBlack;
                    DrawRegionRect(r);
                    break;
                case 1:  // a white detail with a 2-pixel outline in its colour
                    styles_.Apply(MapStyle::colored_detail, c);
                    canvas_.font.color = kBlack;
                    canvas_.brush = CanvasBrush{kWhite, BrushStyle::solid};
                    DrawRegionRect(r);
                    canvas_.pen.color = kBlack;
                    canvas_.pen.width = 1;
                    break;
                case 2:  // filled with its colour
                    styles_.Apply(MapStyle::colored_detail, c);
                    DrawRegionRect(r);
                    break;
                default:
                    break;
            }
        }
        styles_.Apply(MapStyle::text, co_.font_color);
        Label(r, AcrossSheets(
                     r, [](const PartCredit& c) { return c.name; }, " / "));
        canvas_.font.color = co_.font_color;
    }

    // Names and sizes go in full on the first region of each (good, detail)
    // pair, or on every region in info mode 1; the corner label on all.
    void Label(const plane_region& r, const std::string& text) {
        const bool remainder = text == kRemainderWord;
        const bool full =
            !remainder && (map_.LabelInFull(r.good_id, r.detail_id) || vo_.info_mode == 1);
        if (full) {
            map_.RecordVisibility(r.good_id, r.detail_id, vo_.info_mode == 1);
            NameLabel(r, text);
            SizeLabels(r);
        } else if (remainder) {
            NameLabel(r, text);
        }
        CornerLabel(r);
    }

    void NameLabel(const plane_region& r, const std::string& text) {
        const bool remainder = text == kRemainderWord;
        if ((remainder && vo_.show_remainder_word != 0) || (!remainder && vo_.show_names != 0)) {
            PlaceText(r, text);
        }
    }

    // Writes the text across a wide region or upwards along a tall one, when
    // it fits; otherwise not at all.
    void PlaceText(const plane_region& r, const std::string& text) {
        const CanvasFont saved = canvas_.font;
        canvas_.font.name = "Tahoma";
        canvas_.font.height = -11;
        canvas_.font.style &= static_cast<uint8_t>(~font_bold);
        const TextSize size = canvas_.TextExtent(text);
        const int32_t tw = size.width;
        const int32_t th = size.height;
        if (vo_.show_names != 0 || vo_.show_sizes != 0) {
            if (tw <= (r.width - 10) * sx_ && r.height * sy_ >= 50 && r.width >= r.height) {
                canvas_.TextOut(Px(left_ + (r.x + r.width) * sx_ - 1.05 * tw - 5),
                                Px(top_ + (r.y + r.height / 2) * sy_ - th / 2), text);
            } else if (r.width * sx_ >= 50 && tw <= (r.height - 10) * sy_ && r.width < r.height) {
                canvas_.TextOutUp(Px(left_ + (r.x + r.width / 2) * sx_ - th / 2),
                                  Px(top_ + (r.y + r.height / 2) * sy_ + tw / 2), text);
            }
        }
        canvas_.font = saved;
    }

    // The length along the bottom edge and the width along the left edge, in
    // a font 4 points larger. Labels too large for the part are drawn in a
    // smaller font, both in the largest size they fit in together, and the
    // width may run upwards along the left edge; where they do not fit
    // together, the one that fits alone is drawn, and when neither does,
    // "L x W" goes by the placement rule. A label is never cut short, never
    // runs over the part's edges and never covers the other.
    void SizeLabels(const plane_region& r) {
        if (vo_.show_sizes == 0) {
            return;
        }
        const CanvasFont saved = canvas_.font;
        canvas_.SetFontSize(canvas_.FontSize() - 4);
        const std::string a = std::to_string(r.width);
        const std::string b = std::to_string(r.height);
        const PartBox box{left_ + r.x * sx_, top_ + r.y * sy_, r.width * sx_, r.height * sy_};
        const int32_t largest = std::max(canvas_.TextExtent(a).height, kSmallestLabelCell);

        std::optional<LabelPlace> length;
        std::optional<LabelPlace> width;
        // Every way of writing a label needs this much room both ways.
        const bool room = std::min(box.width, box.height) >= kSmallestLabelCell + 2;
        for (int32_t cell = largest; room && cell >= kSmallestLabelCell && !width; --cell) {
            canvas_.font.height = cell;
            length = LengthPlace(box, a);
            width = length ? WidthPlace(box, b, length) : std::nullopt;
        }
        if (!width) {
            length.reset();
        }
        for (int32_t cell = largest; room && cell >= kSmallestLabelCell && !width && !length;
             --cell) {
            canvas_.font.height = cell;
            length = LengthPlace(box, a);
        }
        for (int32_t cell = largest; room && cell >= kSmallestLabelCell && !width && !length;
             --cell) {
            canvas_.font.height = cell;
            width = WidthPlace(box, b, std::nullopt);
        }
        for (const auto& [place, text] : {std::pair{length, a}, std::pair{width, b}}) {
            if (place) {
                canvas_.font.height = place->cell;
                if (place->upwards) {
                    canvas_.TextOutUp(place->x, place->y, text);
                } else {
                    canvas_.TextOut(place->x, place->y, text);
                }
            }
        }
        canvas_.font = saved;
        if (!length && !width) {
            PlaceText(r, Format("%d x %d", r.width, r.height));
        }
    }

    // The length centred above the bottom edge, when it fits inside.
    std::optional<LabelPlace> LengthPlace(const PartBox& box, const std::string& text) {
        const TextSize size = canvas_.TextExtent(text);
        if (size.width + 4 > box.width || size.height + 3 > box.height) {
            return std::nullopt;
        }
        LabelPlace place;
        place.cell = canvas_.font.height;
        place.x = Px(box.left + box.width / 2 - size.width / 2.0);
        place.y = Px(box.top + box.height - size.height - 2);
        place.left = place.x;
        place.top = place.y;
        place.right = place.x + size.width;
        place.bottom = place.y + size.height;
        return place;
    }

    // The width by the left edge, across or else upwards along it, when it
    // fits inside and clear of the length label.
    std::optional<LabelPlace> WidthPlace(const PartBox& box, const std::string& text,
                                         const std::optional<LabelPlace>& length) {
        const TextSize size = canvas_.TextExtent(text);
        LabelPlace place;
        place.cell = canvas_.font.height;
        if (size.width + 5 <= box.width && size.height + 2 <= box.height) {
            place.x = Px(box.left + 3);
            place.y = Px(box.top + box.height / 2 - size.height / 2.0);
            place.left = place.x;
            place.top = place.y;
            place.right = place.x + size.width;
            place.bottom = place.y + size.height;
            if (!length || !place.Overlaps(*length)) {
                return place;
            }
        }
        if (size.height + 5 <= box.width && size.width + 4 <= box.height) {
            place.upwards = true;
            place.x = Px(box.left + 3);
            place.y = Px(box.top + box.height / 2 + size.width / 2.0);
            place.left = place.x;
            place.top = place.y - size.width;
            place.right = place.x + size.height;
            place.bottom = place.y;
            if (!length || !place.Overlaps(*length)) {
                return place;
            }
        }
        return std::nullopt;
    }

    // The good and detail numbers in the top-right corner, in the largest
    // Arial size from 20 pixels down that fits inside the region.
    void CornerLabel(const plane_region& r) {
        if (r.kind != region_free && r.kind != region_detail) {
            return;
        }
        std::string text =
            r.kind == region_detail
                ? AcrossSheets(
                      r,
                      [](const PartCredit& c) { return Format("%d-%d", c.good_no, c.detail_id); },
                      "/")
                : "";
        if (r.edge_mark > 0) {
            text += "[ОБР]";
        }
        if (text.empty()) {
            return;
        }
        const std::string saved_name = canvas_.font.name;
        const int32_t saved_height = canvas_.font.height;
        canvas_.font.name = "Arial";
        for (int32_t size = -15; size <= 0; ++size) {
            canvas_.SetFontSize(size);
            const TextSize extent = canvas_.TextExtent(text);
            if (extent.width + 4 < r.width * sx_ && extent.height + 4 < r.height * sy_) {
                canvas_.TextOut(Px(left_ + (r.x + r.width) * sx_ - extent.width - 3),
                                Px(top_ + r.y * sy_ + 1), text);
                break;
            }
        }
        canvas_.font.name = saved_name;
        canvas_.font.height = saved_height;
    }

    TKZMap& map_;
    Canvas& canvas_;
    const ViewOptions& vo_;
    const ColorOptions& co_;
    MapStyles styles_;
    bool transposed_ = false;
    double sx_ = 1;
    double sy_ = 1;
    int32_t left_ = 0;
    int32_t top_ = 0;
};

}  // namespace

void TKZMap::Draw(Canvas& canvas) {
    if (details.empty() && free_areas.empty()) {
        return;
    }
    // A map without its shared settings draws with the defaults.
    static const ViewOptions kDefaultView;
    static const ColorOptions kDefaultColors;
    const ViewOptions& vo = view_options != nullptr ? *view_options : kDefaultView;
    const ColorOptions& co = color_options != nullptr ? *color_options : kDefaultColors;
    const int32_t mode = color_mode != nullptr ? *color_mode : 0;

    // The map is drawn off screen with its rectangle moved to the origin,
    // then copied into place.
    const DrawRect placed = draw_rect;
    const int32_t width = std::max(placed.Width(), 0);
    const int32_t height = std::max(placed.Height(), 0);
    std::unique_ptr<Canvas> picture = canvas.NewPicture(width, height);
    draw_rect = DrawRect{0, 0, placed.Width(), placed.Height()};
    try {
        MapPainter(*this, *picture, vo, co, mode).Paint();
    } catch (...) {
        draw_rect = placed;
        throw;
    }
    draw_rect = placed;
    canvas.CopyPicture(*picture, CanvasRect{0, 0, width, height}, placed.left, placed.top);
}

}  // namespace Vardel
