#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

namespace Vardel {

// A canvas that draws nothing and records every operation with the pen, brush
// and font in force at that moment. Pictures it makes record into the same log.
// Text is measured with made-up metrics: the cell is the font height (for a
// negative height, the character height plus 2), every character half as wide.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { rectangle, text, text_up, invert, picture, copy };

    struct Op {
        Kind kind;
        CanvasRect rect;  // rectangle, invert, picture size, copy source
        int32_t x = 0;    // text position, copy destination
        int32_t y = 0;
        std::string text;
        CanvasPen pen;
        CanvasBrush brush;
        CanvasFont font;
    };

    RecordingCanvas() : log_(std::make_shared<std::vector<Op>>()) {}

    const std::vector<Op>& ops() const { return *log_; }

    std::vector<Op> OfKind(Kind kind) const {
        std::vector<Op> found;
        for (const auto& op : *log_) {
            if (op.kind == kind) {
                found.push_back(op);
            }
        }
        return found;
    }

    // Texts written, in order, straight or turned.
    std::vector<std::string> Texts() const {
        std::vector<std::string> found;
        for (const auto& op : *log_) {
            if (op.kind == Kind::text || op.kind == Kind::text_up) {
                found.push_back(op.text);
            }
        }
        return found;
    }

    static int32_t CellHeight(int32_t height) {
        if (height > 0) {
            return height;
        }
        return height < 0 ? -height + 2 : 16;
    }

    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
        Record(Kind::rectangle, CanvasRect{left, top, right, bottom});
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        Record(Kind::text, {}, x, y, text);
    }
    void TextOutUp(int32_t x, int32_t y, const std::string& text) override {
        Record(Kind::text_up, {}, x, y, text);
    }
    TextSize TextExtent(const std::string& text) override {
        int32_t characters = 0;
        for (unsigned char c : text) {
            characters += (c & 0xC0) != 0x80;  // count UTF-8 code points
        }
        const int32_t cell = CellHeight(font.height);
        return TextSize{characters * (cell / 2), cell};
    }
    void InvertRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
        Record(Kind::invert, CanvasRect{left, top, right, bottom});
    }
    std::unique_ptr<Canvas> NewPicture(int32_t width, int32_t height) override {
        Record(Kind::picture, CanvasRect{0, 0, width, height});
        auto picture = std::make_unique<RecordingCanvas>();
        picture->log_ = log_;
        return picture;
    }
    void CopyPicture(Canvas&, const CanvasRect& source, int32_t x, int32_t y) override {
        Record(Kind::copy, source, x, y);
    }

private:
    void Record(Kind kind, CanvasRect rect, int32_t x = 0, int32_t y = 0, std::string text = {}) {
        log_->push_back(Op{kind, rect, x, y, std::move(text), pen, brush, font});
    }

    std::shared_ptr<std::vector<Op>> log_;
};

}  // namespace Vardel
