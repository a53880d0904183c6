#pragma once

#include <QImage>
#include <QPainter>

#include "canvas.h"

namespace Kerfmate {

// A colour value 0x00BBGGRR as a QColor, and back.
QColor ToQColor(int32_t color);
int32_t FromQColor(const QColor& color);

// The map drawing's Canvas over a QPainter that is already drawing on some
// device (an image, a widget, a printer page). The painter must outlive the
// canvas. Shapes are drawn without anti-aliasing, text with it.
class QtCanvas : public Vardel::Canvas {
public:
    explicit QtCanvas(QPainter& painter);

    int32_t Dpi() const override;
    int32_t DialogColor() const override;

    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    void TextOutUp(int32_t x, int32_t y, const std::string& text) override;
    Vardel::TextSize TextExtent(const std::string& text) override;
    void InvertRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    std::unique_ptr<Vardel::Canvas> NewPicture(int32_t width, int32_t height) override;
    void CopyPicture(Vardel::Canvas& picture, const Vardel::CanvasRect& source, int32_t x,
                     int32_t y) override;

protected:
    QPainter& painter() { return painter_; }

private:
    void WriteText(int32_t x, int32_t y, const std::string& text, bool upwards);

    QPainter& painter_;
};

namespace detail {
// Holds the image and its painter so that they exist before the canvas base.
struct ImageSurface {
    ImageSurface(int32_t width, int32_t height);
    QImage image;
    QPainter surface_painter;
};
}  // namespace detail

// A canvas drawing into an image of its own, white at the start. Off-screen
// pictures of a QtCanvas are ImageCanvases.
class ImageCanvas : private detail::ImageSurface, public QtCanvas {
public:
    ImageCanvas(int32_t width, int32_t height);
    ~ImageCanvas() override;

    // The image as drawn so far.
    const QImage& Image() const { return image; }
    // Ends drawing and hands the image over; the canvas draws nothing afterwards.
    QImage TakeImage();
};

}  // namespace Kerfmate
