// The cutting tree of a strip pattern (deep_strip_pattern.h).

#include <utility>
#include <vector>

#include "deep_strip_pattern.h"

namespace Vardel::deep::strip_patterns {

namespace {

// A rectangle of the pattern, in the frame: a part, a leftover or a cut node
// whose children lie along x or y and span it the other way.
struct Box {
    NodeKind kind = NodeKind::leftover;
    bool along_x = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t piece = -1;
    std::vector<Box> kids;
};

Box Leftover(int32_t width, int32_t height) {
    return Box{NodeKind::leftover, false, width, height, -1, {}};
}

// A cut node with a single child that fills it is that child.
const Box* Collapse(const Box* box) {
    while (box->kind == NodeKind::cut && box->kids.size() == 1) {
        box = &box->kids.front();
    }
    return box;
}

// The children of a cut node laid along x (or y), with the children of the
// ones that would cut the same way taken up in their place.
void Flatten(const Box& cut, bool along_x, std::vector<const Box*>& out) {
    for (const Box& kid : cut.kids) {
        const Box* k = Collapse(&kid);
        if (k->kind == NodeKind::cut && k->along_x == along_x) {
            Flatten(*k, along_x, out);
        } else {
            out.push_back(k);
        }
    }
}

// The strips, rows, columns and parts of a pattern as nested boxes.
Box PatternBoxes(const Pattern& pattern) {
    // The steps of the pattern, in order, give its strips, rows, columns and
    // the parts of each column; the front after each step has the sizes of
    // the strip and the row so far.
    struct Column {
        int32_t width = 0;
        int32_t used = 0;
        std::vector<int32_t> parts;
    };
    struct Row {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Column> columns;
    };
    struct Strip {
        int32_t width = 0;
        std::vector<Row> rows;
    };
    std::vector<Strip> strips;
    for (const State& s : pattern.path) {
        const Piece& p = pattern.frame->pieces[s.piece];
        if (s.step == Step::strip) {
            strips.emplace_back();
        }
        Strip& strip = strips.back();
        if (s.step == Step::strip || s.step == Step::row) {
            strip.rows.emplace_back();
        }
        Row& row = strip.rows.back();
        if (s.step != Step::stack) {
            row.columns.push_back(Column{p.width, 0, {}});
        }
        strip.width = s.strip_w;
        row.width = s.row_x;
        row.height = s.row_h;
        Column& column = row.columns.back();
        column.parts.push_back(s.piece);
        column.used += p.height;
    }

    const Frame& f = *pattern.frame;
    Box sheet{NodeKind::cut, true, f.width, f.height, -1, {}};
    int32_t x = 0;
    for (const Strip& strip : strips) {
        Box s{NodeKind::cut, false, strip.width, f.height, -1, {}};
        int32_t y = 0;
        for (const Row& row : strip.rows) {
            Box r{NodeKind::cut, true, strip.width, row.height, -1, {}};
            for (const Column& c : row.columns) {
                Box column{NodeKind::cut, false, c.width, row.height, -1, {}};
                for (const int32_t piece : c.parts) {
                    column.kids.push_back(Box{NodeKind::part,
                                              false,
                                              c.width,
                                              pattern.frame->pieces[piece].height,
                                              piece,
                                              {}});
                }
                if (c.used < row.height) {
                    column.kids.push_back(Leftover(c.width, row.height - c.used));
                }
                r.kids.push_back(std::move(column));
            }
            if (row.width < strip.width) {
                r.kids.push_back(Leftover(strip.width - row.width, row.height));
            }
            s.kids.push_back(std::move(r));
            y += row.height;
        }
        if (y < f.height) {
            s.kids.push_back(Leftover(strip.width, f.height - y));
        }
        sheet.kids.push_back(std::move(s));
        x += strip.width;
    }
    if (x < f.width) {
        sheet.kids.push_back(Leftover(f.width - x, f.height));
    }
    return sheet;
}

// Makes the node of the box (already in `nodes`) and those of its children,
// a cut's children that cut the same way taken up into it; `valid` turns
// false on a broken rule.
void Emit(const Box& box, int32_t node, const Pattern& pattern, const CutRules& rules,
          std::vector<LayoutNode>& nodes, bool& valid) {
    {
        LayoutNode& n = nodes[node];
        n.kind = box.kind;
        n.width = box.width;
        n.height = box.height;
        if (n.depth > rules.stage_limit) {
            valid = false;
        }
        if (box.kind == NodeKind::part) {
            n.type = pattern.frame->pieces[box.piece].type;
            n.turned = pattern.frame->pieces[box.piece].turned;
        }
        if (box.kind != NodeKind::cut) {
            return;
        }
        n.along_x = box.along_x;
    }
    std::vector<const Box*> kids;
    Flatten(box, box.along_x, kids);
    const int32_t length = box.along_x ? box.width : box.height;
    if (kids.size() > 1 && !CutFits(box.along_x ? box.height : box.width, rules)) {
        valid = false;
    }
    int32_t offset = 0;
    int32_t prev = -1;
    for (const Box* k : kids) {
        const int32_t extent = box.along_x ? k->width : k->height;
        if (k->kind == NodeKind::leftover && prev >= 0 && nodes[prev].kind == NodeKind::leftover) {
            (box.along_x ? nodes[prev].width : nodes[prev].height) += extent;
            offset += extent;
            continue;
        }
        if (k->kind != NodeKind::leftover && !TechKept(extent, length - offset - extent, rules)) {
            valid = false;
        }
        const auto child = static_cast<int32_t>(nodes.size());
        nodes.emplace_back();
        LayoutNode& c = nodes[child];
        const LayoutNode& n = nodes[node];
        c.x = n.x + (box.along_x ? offset : 0);
        c.y = n.y + (box.along_x ? 0 : offset);
        c.parent = node;
        c.depth = static_cast<int16_t>(n.depth + 1);
        c.prev = prev;
        if (prev >= 0) {
            nodes[prev].next = child;
        } else {
            nodes[node].first = child;
        }
        prev = child;
        offset += extent;
        Emit(*k, child, pattern, rules, nodes, valid);
    }
}

}  // namespace

bool PatternTree(const Pattern& pattern, const CutRules& rules, std::vector<LayoutNode>& nodes) {
    const Box sheet = PatternBoxes(pattern);
    nodes.assign(1, LayoutNode{});
    bool valid = true;
    Emit(*Collapse(&sheet), 0, pattern, rules, nodes, valid);
    if (valid && pattern.frame->transposed) {
        for (LayoutNode& n : nodes) {
            std::swap(n.x, n.y);
            std::swap(n.width, n.height);
            n.along_x = n.kind == NodeKind::cut && !n.along_x;
        }
    }
    return valid;
}

}  // namespace Vardel::deep::strip_patterns
