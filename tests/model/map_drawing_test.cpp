/*
 * Draws TKZMap onto a RecordingCanvas and checks the recorded operations. The tests cover how the
 * sheet is scaled and possibly transposed into the draw rectangle, and which pens and brushes
 * details, free areas and the sheet get under each colouring option and colour mode. They also
 * cover which labels are written and where, and how a selected region is highlighted. The
 * fixture's map holds pointers to its ViewOptions, ColorOptions and colour mode, so a test changes
 * those fields and calls Draw again. A drawing of a non-empty map starts with an off-screen
 * picture, then the background, frame and sheet rectangles and the regions with their texts, and
 * ends with a copy to the draw rectangle's position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "recording_canvas.h"
#include "view_options.h"

namespace Vardel {
namespace {

using Kind = RecordingCanvas::Kind;
using Op = RecordingCanvas::Op;

// Colours are compared as plain integers against the recorded pen, brush and font colours.
// kSkyBlue and kLime are the fill and outline expected on a selected region.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLime = 0x00FF00;
constexpr int32_t kSkyBlue = 0xF0CAA6;

plane Sheet(int32_t width, int32_t height) {
    plane p;
    p.width = width;
    p.height = height;
    return p;
}

// Builds a placed detail whose good_no equals good_id, so its code label reads good then detail,
// 1-2 by default. Its two colours differ so a test can tell whether the detail colour or the order
// colour was used.
plane_region Detail(int32_t x, int32_t y, int32_t width, int32_t height, int32_t good_id = 1,
                    int32_t detail_id = 2, const std::string& name = "Полка") {
    plane_region r(detail_id, width, height, 1);
    r.x = x;
    r.y = y;
    r.kind = region_detail;
    r.good_id = good_id;
    r.detail_id = detail_id;
    r.good_no = good_id;
    r.name = name;
    r.color = 0x00123456;
    r.order_color = 0x00654321;
    return r;
}

// Builds a free area. With waste set it is drawn as a single rectangle; otherwise it is a
// remainder, drawn as a fill and then a hatch.
plane_region FreeArea(int32_t x, int32_t y, int32_t width, int32_t height, bool waste = false) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    r.is_full_sheet = false;
    r.is_waste = waste;
    return r;
}

class MapDrawing : public ::testing::Test {
protected:
    // SetViewOptions and SetColors keep pointers to fixture members that are declared before map,
    // so those members outlive it.
    void SetUp() override {
        // A 700 x 500 sheet in a 700 x 600 rectangle is drawn at 1 pixel per millimetre.
        map.SetSheet(Sheet(700, 500));
        map.SetViewOptions(&vo);
        map.SetColors(&co, &mode);
        map.SetDrawRect(0, 0, 700, 600);
    }

    // A fresh canvas is used for each call, so the returned operations belong to this drawing
    // only.
    std::vector<Op> Draw() {
        RecordingCanvas canvas;
        map.Draw(canvas);
        return canvas.ops();
    }

    // The rectangles drawn after the background, the frame and the sheet.
    static std::vector<Op> RegionRects(const std::vector<Op>& ops) {
        std::vector<Op> rects;
        for (const auto& op : ops) {
            if (op.kind == Kind::rectangle) {
                rects.push_back(op);
            }
        }
        // Drops the first three rectangles. A drawing with no region rectangle gives an empty
        // list.
        return rects.size() > 3 ? std::vector<Op>(rects.begin() + 3, rects.end())
                                : std::vector<Op>{};
    }

    // Collects both horizontal and upward texts, in the order they were written.
    static std::vector<std::string> Texts(const std::vector<Op>& ops) {
        std::vector<std::string> texts;
        for (const auto& op : ops) {
            if (op.kind == Kind::text || op.kind == Kind::text_up) {
                texts.push_back(op.text);
            }
        }
        return texts;
    }

    // Returns the first text operation with exactly this text, or nullptr if there is none.
    static const Op* FindText(const std::vector<Op>& ops, const std::string& text) {
        const auto it = std::find_if(ops.begin(), ops.end(), [&](const Op& op) {
            return (op.kind == Kind::text || op.kind == Kind::text_up) && op.text == text;
        });
        return it == ops.end() ? nullptr : &*it;
    }

    ViewOptions vo;
    ColorOptions co;
    int32_t mode = 0;
    TKZMap map;
};

TEST_F(MapDrawing, ScaleFrameSheetAndOffScreenCopy) {
    // Fitting 2800 mm into 700 pixels gives 0.25 pixel per millimetre, so the 2070 mm height
    // becomes 517.5 and is drawn as 517.
    map.SetSheet(Sheet(2800, 2070));
    map.SetDrawRect(10, 20, 710, 620);
    map.details.push_back(Detail(100, 200, 400, 300));
    const std::vector<Op> ops = Draw();

    ASSERT_GE(ops.size(), 5u);
    EXPECT_EQ(ops.front().kind, Kind::picture);
    EXPECT_EQ(ops.front().rect, (CanvasRect{0, 0, 700, 600}));
    // Everything is drawn into a picture the size of the draw rectangle, which is then copied out
    // at its left and top, 10 and 20.
    EXPECT_EQ(ops.back().kind, Kind::copy);
    EXPECT_EQ(ops.back().rect, (CanvasRect{0, 0, 700, 600}));
    EXPECT_EQ(ops.back().x, 10);
    EXPECT_EQ(ops.back().y, 20);
    EXPECT_EQ(map.draw_rect, (DrawRect{10, 20, 710, 620})) << "draw_rect is restored";
    EXPECT_TRUE(map.drawn);
    EXPECT_FALSE(map.transposed);

    // Background, frame and sheet, in the off-screen picture at the origin.
    const Op& background = ops[1];
    EXPECT_EQ(background.rect, (CanvasRect{0, 0, 700, 600}));
    EXPECT_EQ(background.brush.color, background.pen.color);
    EXPECT_EQ(background.pen.width, 2);
    const Op& frame = ops[2];
    // The frame is one pixel wider and taller than the sheet.
    EXPECT_EQ(frame.rect, (CanvasRect{0, 0, 701, 518}));
    EXPECT_EQ(frame.pen, (CanvasPen{kBlack, 2, PenStyle::solid}));
    const Op& sheet = ops[3];
    EXPECT_EQ(sheet.rect, (CanvasRect{0, 0, 700, 517})) << "0.25 pixel per millimetre";
    EXPECT_EQ(sheet.brush, (CanvasBrush{co.cut_color, BrushStyle::diagonal_cross}));
    EXPECT_EQ(sheet.pen.width, 1);

    // The detail at 100, 200 sized 400 x 300 becomes 25, 50 to 25 + 100, 50 + 75.
    EXPECT_EQ(ops[4].rect, (CanvasRect{25, 50, 125, 125}));
}

TEST_F(MapDrawing, UprightSheetInTallRectangleIsTransposed) {
    map.SetSheet(Sheet(2070, 2800));
    map.SetDrawRect(0, 0, 600, 700);
    map.details.push_back(Detail(0, 100, 1000, 500));
    const std::vector<Op> ops = Draw();

    EXPECT_TRUE(map.transposed);
    // The 2800 mm side is fitted to 600 pixels, about 0.214 pixel per millimetre. With truncation,
    // the detail lands at 21, 0 to 128, 214.
    const double s = 600.0 / 2800;
    ASSERT_GE(ops.size(), 5u);
    EXPECT_EQ(ops[3].rect, (CanvasRect{0, 0, 600, static_cast<int32_t>(2070 * s)}));
    // The detail's axes are exchanged too: 500 wide and 1000 tall, at x 100.
    EXPECT_EQ(ops[4].rect,
              (CanvasRect{static_cast<int32_t>(100 * s), 0, static_cast<int32_t>(600 * s),
                          static_cast<int32_t>(1000 * s)}));
}

TEST_F(MapDrawing, EmptyMapDrawsNothing) {
    // Cleared first, so the check below shows that drawing an empty map does not set it.
    map.drawn = false;
    map.SetDrawRect(5, 5, 100, 100);
    EXPECT_TRUE(Draw().empty());
    EXPECT_FALSE(map.drawn);
    EXPECT_EQ(map.draw_rect, (DrawRect{5, 5, 100, 100}));
}

TEST_F(MapDrawing, MapWithoutSharedSettingsDrawsWithDefaults) {
    TKZMap bare;
    bare.SetSheet(Sheet(700, 500));
    bare.SetDrawRect(0, 0, 700, 600);
    bare.details.push_back(Detail(0, 0, 300, 100));
    RecordingCanvas canvas;
    bare.Draw(canvas);
    // Without view options or colours the sizes and the code are still written: 300, 100 and 1-2.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"300", "100", "1-2"}));
}

// Holds one expected pen and brush for a given colour mode, colouring option and by-order flag.
struct DetailStyleCase {
    int32_t mode;
    int32_t coloring;
    int32_t by_order;
    CanvasPen pen;
    CanvasBrush brush;
};

TEST_F(MapDrawing, DetailStylesFollowColouringAndColourMode) {
    const int32_t c = 0x00123456;
    const int32_t o = 0x00654321;
    // Colouring 0 draws a thin black outline on white, 1 outlines in the detail's colour, and 2
    // also fills with it. The by-order flag takes the order colour instead. Colour mode 1 gives a
    // black outline on white whatever the colouring.
    const DetailStyleCase cases[] = {
        {0, 0, 0, {kBlack, 1, PenStyle::solid}, {kWhite, BrushStyle::solid}},
        {0, 1, 0, {c, 2, PenStyle::solid}, {kWhite, BrushStyle::solid}},
        {0, 2, 0, {c, 2, PenStyle::solid}, {c, BrushStyle::solid}},
        {0, 2, 1, {o, 2, PenStyle::solid}, {o, BrushStyle::solid}},
        {0, 1, 1, {o, 2, PenStyle::solid}, {kWhite, BrushStyle::solid}},
        {1, 1, 0, {kBlack, 2, PenStyle::solid}, {kWhite, BrushStyle::solid}},
        {1, 2, 1, {kBlack, 2, PenStyle::solid}, {kWhite, BrushStyle::solid}},
    };
    map.details.push_back(Detail(0, 0, 300, 100));
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << t.mode << " colouring " << t.coloring
                                        << " by order " << t.by_order);
        mode = t.mode;
        vo.coloring = t.coloring;
        vo.color_by_order = t.by_order;
        const std::vector<Op> rects = RegionRects(Draw());
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].pen, t.pen);
        EXPECT_EQ(rects[0].brush, t.brush);
        EXPECT_EQ(rects[0].font.color, kBlack);
    }

    // Colouring 3 is outside the listed options.
    vo.coloring = 3;
    mode = 0;
    const std::vector<Op> ops = Draw();
    EXPECT_TRUE(RegionRects(ops).empty()) << "an unknown colouring draws no rectangle";
    EXPECT_NE(FindText(ops, "1-2"), nullptr) << "but still labels the detail";
}

struct FreeStyleCase {
    int32_t mode;
    int32_t hatch;
    CanvasBrush fill;
    CanvasBrush hatch_brush;
    CanvasBrush waste;
    CanvasBrush sheet;
};

TEST_F(MapDrawing, FreeAreaAndSheetStylesFollowHatchFlagAndColourMode) {
    // Distinct colours trace each brush back to the option it comes from.
    co.free_background = 0x00EEEEEE;
    co.free_hatch = 0x00111111;
    co.deleted_color = 0x00222222;
    co.cut_color = 0x00333333;
    const FreeStyleCase cases[] = {
        {0,
         0,
         {0xEEEEEE, BrushStyle::solid},
         {0xEEEEEE, BrushStyle::clear},
         {0x222222, BrushStyle::solid},
         {0x333333, BrushStyle::diagonal_cross}},
        {0,
         1,
         {0xEEEEEE, BrushStyle::solid},
         {0x111111, BrushStyle::backward_diagonal},
         {0x222222, BrushStyle::solid},
         {0x333333, BrushStyle::diagonal_cross}},
        // Monochrome hatches remainders in black whatever the flag says.
        {1,
         0,
         {kWhite, BrushStyle::solid},
         {kBlack, BrushStyle::backward_diagonal},
         {0x808080, BrushStyle::solid},
         {0xFF0000, BrushStyle::diagonal_cross}},
    };
    map.free_areas.push_back(FreeArea(0, 0, 300, 200));
    // A strip of waste lying one kerf below the remainder.
    map.free_areas.push_back(FreeArea(0, 204, 300, 10, true));
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << t.mode << " hatch " << t.hatch);
        mode = t.mode;
        vo.hatch_remainders = t.hatch;
        const std::vector<Op> ops = Draw();
        ASSERT_GE(ops.size(), 4u);
        EXPECT_EQ(ops[3].brush, t.sheet);
        const std::vector<Op> rects = RegionRects(ops);
        ASSERT_EQ(rects.size(), 3u) << "a remainder is drawn twice, waste once";
        // The hatch rectangle covers the fill exactly. With the hatch flag off it is still drawn,
        // with a clear brush.
        EXPECT_EQ(rects[0].rect, rects[1].rect);
        EXPECT_EQ(rects[0].brush, t.fill);
        EXPECT_EQ(rects[1].brush, t.hatch_brush);
        EXPECT_EQ(rects[1].pen.color, kBlack);
        EXPECT_EQ(rects[2].brush, t.waste);
    }

    mode = 2;  // any other mode leaves the styles unset: the frame's brush stays
    const std::vector<Op> ops = Draw();
    ASSERT_GE(ops.size(), 5u);
    // The sheet and the first region both keep the frame's brush.
    EXPECT_EQ(ops[3].brush, ops[2].brush);
    EXPECT_EQ(ops[4].brush, ops[2].brush);
}

TEST_F(MapDrawing, InfoModeZeroLabelsOnlyTheFirstDetailOfAPair) {
    // With info mode 0, the second of two identical details (good 7, detail 3) gets only its code,
    // while the other details get their name, sizes and code.
    vo.show_names = 1;
    vo.show_sizes = 1;
    map.details.push_back(Detail(0, 0, 300, 100, 7, 3, "Дно"));
    map.details.push_back(Detail(0, 104, 300, 100, 7, 3, "Дно"));
    map.details.push_back(Detail(0, 208, 300, 100, 7, 4, "Крышка"));
    const std::vector<std::string> first_only = {"Дно",    "300", "100", "7-3", "7-3",
                                                 "Крышка", "300", "100", "7-4"};
    EXPECT_EQ(Texts(Draw()), first_only);
    EXPECT_EQ(Texts(Draw()), first_only) << "each drawing labels the first in full again";

    // With info mode 1 every detail is labelled in full. Afterwards visibility holds two entries
    // for the three details, and the first is marked label_again.
    vo.info_mode = 1;
    const std::vector<std::string> every = {"Дно", "300", "100",    "7-3", "Дно", "300",
                                            "100", "7-3", "Крышка", "300", "100", "7-4"};
    EXPECT_EQ(Texts(Draw()), every);
    ASSERT_EQ(map.visibility.size(), 2u);
    EXPECT_TRUE(map.visibility[0].label_again);
}

TEST_F(MapDrawing, RemainderWordNeedsItsFlagAndSomeLabelsShown) {
    map.free_areas.push_back(FreeArea(0, 0, 300, 200));
    // edge_mark puts the trim mark in the corner of the area.
    map.free_areas.back().edge_mark = 1;
    vo.show_sizes = 1;
    EXPECT_EQ(Texts(Draw()), (std::vector<std::string>{"[ОБР]"}))
        << "no word, no sizes on a remainder; the trim mark in the corner";

    // The remainder word appears only when its flag is set and names or sizes are shown.
    vo.show_remainder_word = 1;
    const std::vector<Op> ops = Draw();
    EXPECT_EQ(Texts(ops), (std::vector<std::string>{"Остаток", "[ОБР]"}));
    const Op* word = FindText(ops, "Остаток");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->brush, (CanvasBrush{kWhite, BrushStyle::solid})) << "written on white";
    EXPECT_EQ(word->font.color, co.font_color);

    vo.show_sizes = 0;
    EXPECT_EQ(Texts(Draw()), (std::vector<std::string>{"[ОБР]"}))
        << "nothing is placed while names and sizes are both off";
}

TEST_F(MapDrawing, TextPlacementAcrossAlongOrNotAtAll) {
    vo.show_names = 1;
    map.details.push_back(Detail(0, 0, 300, 100, 1, 2, "Полка"));
    map.details.push_back(Detail(400, 0, 100, 300, 1, 3, "Стойка"));
    map.details.push_back(Detail(0, 400, 40, 40, 1, 4, "Планка"));
    const std::vector<Op> ops = Draw();

    // Recorder metrics: the 11-pixel Tahoma has a 13-pixel cell, 6 pixels a character.
    const Op* across = FindText(ops, "Полка");
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->kind, Kind::text);
    EXPECT_EQ(across->font.name, "Tahoma");
    EXPECT_EQ(across->font.height, -11);
    EXPECT_EQ(across->x, 263);  // 300 - 1.05 * 30 - 5, right-aligned
    EXPECT_EQ(across->y, 44);   // 50 - 13 div 2, centred

    const Op* along = FindText(ops, "Стойка");
    ASSERT_NE(along, nullptr);
    EXPECT_EQ(along->kind, Kind::text_up);
    EXPECT_EQ(along->x, 444);  // 400 + 50 - 6
    EXPECT_EQ(along->y, 168);  // 150 + 36 div 2

    // A 40 x 40 part gets no name at all.
    EXPECT_EQ(FindText(ops, "Планка"), nullptr);

    // Sizes in a font 4 points larger: a 20-pixel cell.
    const Op* length = FindText(ops, "300");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->font.height, 20);
    EXPECT_EQ(length->x, 135);  // 150 - 30 div 2
    EXPECT_EQ(length->y, 78);   // 100 - 20 - 2
    const Op* width = FindText(ops, "100");
    ASSERT_NE(width, nullptr);
    // The width is written at the left, 3 pixels in, and centred on the part's height: 50 - 20 div
    // 2 = 40.
    EXPECT_EQ(width->x, 3);
    EXPECT_EQ(width->y, 40);
}

// Narrow parts once had their sizes cut ("113" for 1132) or running over
// their edges. A size is written whole inside its part, in a smaller font or
// upwards along the part where it must, or not at all.
TEST_F(MapDrawing, SizeLabelsShrinkOrTurnButAreNeverCut) {
    vo.show_sizes = 1;
    vo.info_mode = 1;
    // Label keeps the text, cell height and direction, so a whole list can be compared at once.
    struct Label {
        std::string text;
        int32_t cell = 0;
        bool upwards = false;
        bool operator==(const Label&) const = default;
    };
    const struct {
        const char* what;
        int32_t width;
        int32_t height;
        std::vector<Label> labels;  // length first, then width
    } cases[] = {
        {"room for both", 300, 100, {{"300", 20}, {"100", 20}}},
        {"a narrow upright part: the width turns", 30, 400, {{"30", 20}, {"400", 20, true}}},
        {"narrower still: both shrink", 20, 300, {{"20", 15}, {"300", 15, true}}},
        {"a thin lying part", 300, 14, {{"300", 11}, {"14", 11}}},
        {"the two would cover each other", 40, 40, {{"40", 12}, {"40", 12}}},
        {"a long narrow strip", 1132, 12, {{"1132", 9}, {"12", 9}}},
        {"only one fits", 12, 12, {{"12", 9}}},
        {"too small for any", 8, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        map.SetSheet(Sheet(1200, 500));
        map.SetDrawRect(0, 0, 1200, 600);
        // The part sits at 10, 10 on a 1200 mm sheet drawn in a 1200-pixel rectangle, so
        // millimetres and pixels match.
        map.details = {Detail(10, 10, c.width, c.height)};

        // The sizes written lie whole inside the part and do not cover
        // each other (recorder metrics: a character is half the cell wide).
        std::vector<Label> labels;
        std::vector<CanvasRect> covered;
        for (const Op& op : Draw()) {
            // A size label is a text of digits only, so names and codes such as 1-2 are skipped.
            const bool size_text = (op.kind == Kind::text || op.kind == Kind::text_up) &&
                                   op.text.find_first_not_of("0123456789") == std::string::npos;
            if (!size_text) {
                continue;
            }
            const int32_t cell = op.font.height;
            // For 1132 in a 9-pixel cell: 4 characters of 4 pixels each, so 16 pixels long.
            const int32_t length = static_cast<int32_t>(op.text.size()) * (cell / 2);
            const CanvasRect rect = op.kind == Kind::text
                                        ? CanvasRect{op.x, op.y, op.x + length, op.y + cell}
                                        : CanvasRect{op.x, op.y - length, op.x + cell, op.y};
            EXPECT_GE(rect.left, 10);
            EXPECT_GE(rect.top, 10);
            EXPECT_LE(rect.right, 10 + c.width);
            EXPECT_LE(rect.bottom, 10 + c.height);
            for (const CanvasRect& other : covered) {
                // Rectangles that only touch do not count as covering each other.
                EXPECT_FALSE(rect.left < other.right && other.left < rect.right &&
                             rect.top < other.bottom && other.top < rect.bottom);
            }
            covered.push_back(rect);
            labels.push_back({op.text, cell, op.kind == Kind::text_up});
        }
        // Order, cell and direction must match the case exactly; an empty list means no size is
        // written.
        EXPECT_EQ(labels, c.labels);
    }
}

// A part whose place holds other details on the later sheets cut to its
// map names all of them, each once.
TEST_F(MapDrawing, APartNamesTheDetailsOfEverySheetItStandsFor) {
    vo.show_names = 1;
    // Cut on three sheets, with one credit per sheet: the part itself, then a bottom twice.
    map.repeat_count = 3;
    map.details.push_back(Detail(0, 0, 600, 300, 1, 2, "Полка"));
    PartCredit bottom = CreditOf(map.details.back());
    bottom.detail_id = 3;
    bottom.name = "Дно";
    // bottom starts from the part's credit and changes only its detail and name.
    map.details.back().sheet_credits = {CreditOf(map.details.back()), bottom, bottom};
    const std::vector<Op> ops = Draw();
    // Each distinct name and code is written once, joined with a slash.
    EXPECT_NE(FindText(ops, "Полка / Дно"), nullptr);
    EXPECT_NE(FindText(ops, "1-2/1-3"), nullptr);
}

TEST_F(MapDrawing, CornerLabelTakesTheLargestFittingSize) {
    // Sizes are off, so only the codes go in the corner.
    vo.show_sizes = 0;
    map.details.push_back(Detail(0, 0, 300, 100, 1, 2));
    map.details.push_back(Detail(0, 200, 50, 20, 1, 3));  // too low for the 20-pixel cell
    map.details.push_back(Detail(0, 300, 5, 5, 1, 4));    // too small at every size
    map.details.push_back(Detail(400, 0, 200, 100, 5, 6));
    map.details.back().edge_mark = 1;
    const std::vector<Op> ops = Draw();

    const Op* big = FindText(ops, "1-2");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->font.name, "Arial");
    EXPECT_EQ(big->font.height, 20);  // size -15
    // Right-aligned: 3 characters of 10 pixels each and a 3-pixel margin from the right edge at
    // 300.
    EXPECT_EQ(big->x, 300 - 30 - 3);
    EXPECT_EQ(big->y, 1);

    const Op* small = FindText(ops, "1-3");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->font.height, 15);  // size -11: 15 + 4 < 20
    EXPECT_EQ(small->y, 201);

    EXPECT_EQ(FindText(ops, "1-4"), nullptr);
    // The trim mark follows the code directly.
    EXPECT_NE(FindText(ops, "5-6[ОБР]"), nullptr);

    for (const auto& op : ops) {
        // Every rectangle drawn after a corner label still carries the map font.
        if (op.kind == Kind::rectangle) {
            EXPECT_EQ(op.font.name, "Tahoma") << "the corner label restores the map font";
            EXPECT_EQ(op.font.height, 14);
        }
    }
}

TEST_F(MapDrawing, SelectedRegionIsHighlighted) {
    // Coloured fills make the highlighted detail distinguishable from the plain one.
    vo.coloring = 2;
    map.details.push_back(Detail(0, 0, 300, 100, 1, 2));
    map.details.push_back(Detail(0, 104, 300, 100, 1, 3));
    map.free_areas.push_back(FreeArea(400, 0, 300, 200));
    map.free_areas.push_back(FreeArea(400, 204, 300, 10, true));

    // The order is remainder fill and hatch, waste, then two details, so the selected detail is
    // the fifth rectangle.
    map.selected = std::next(map.details.begin());
    std::vector<Op> rects = RegionRects(Draw());
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[3].brush.color, 0x00123456);
    EXPECT_EQ(rects[4].brush, (CanvasBrush{kSkyBlue, BrushStyle::solid}));
    EXPECT_EQ(rects[4].pen.color, kLime);
    EXPECT_EQ(rects[4].font.color, kLime);

    // selected can also hold an iterator into free_areas.
    map.selected = map.free_areas.begin();
    rects = RegionRects(Draw());
    ASSERT_EQ(rects.size(), 4u) << "a selected free area is drawn once, without its hatch";
    EXPECT_EQ(rects[0].brush, (CanvasBrush{kSkyBlue, BrushStyle::solid}));
    EXPECT_EQ(rects[0].pen.color, kLime);
    EXPECT_EQ(rects[1].pen.color, kBlack) << "the pen colour is restored";
    // Details follow the free areas; the first detail keeps its own colour.
    EXPECT_EQ(rects[2].brush.color, 0x00123456);
}

}  // namespace
}  // namespace Vardel
