// The persistent drawing surface: an image in device pixels that the game draws on in twips and
// that keeps what is drawn until it is painted over, its widget showing it one to one, and the
// mouse presses on it. At a new scale the image is drawn again from the store of what was drawn.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/drawing_store.h"
#include "platform/picture_cache.h"

namespace zazu {

// The window's font; IPA P Mincho stands in for it.
constexpr const char* kWindowFont = "ＭＳ Ｐ明朝";

// Twips to logical pixels: the one rounding used for pictures, boxes, text and the mouse.
int twipsToPixels(double twips);
// Colour `index` (0..15) of the 16-colour palette.
QColor paletteColour(int index);

class Surface : public QWidget {
public:
    // `pressed` gets the button (1 left, 2 right) and the position in twips of each press of
    // one of them; `beforePaint` runs before each paint.
    Surface(QWidget* parent, std::function<void(int, double, double)> pressed, std::function<void()> beforePaint);

    // The drawing operations: what is drawn stays until painted over.
    void paintPicture(int code, double X, double Y);  // codes without a picture paint nothing
    void drawBox(int colour, double X1, double Y1, double X2, double Y2);
    void printText(const std::string& text, double X, double Y, int colour, double size, bool bold);
    // Paints what has changed since the last paint at once.
    void repaintNow();

    // The image as it stands: zoom() pixels per 15 twips, times ratio() where the window follows
    // the screen's device pixel ratio.
    const QImage& image() const { return image_; }
    double zoom() const { return zoom_; }
    double ratio() const { return dpr_; }
    // Device pixels for a twip coordinate: the one rounding used for pictures, boxes, text and
    // the mouse.
    int toDevice(double twips) const;
    // Draws everything again from what was drawn, at `zoom` times `ratio` device pixels per 15
    // twips.
    void setScale(double zoom, double ratio);
    // The pictures kept, at the scales used last.
    const PictureCache& pictures() const { return pictures_; }
    // How many drawing operations are kept to draw the surface again.
    std::size_t keptDrawings() const { return store_.size(); }
    // What a text printed now may touch, in hundredths of a twip: it is drawn clipped to that
    // at every zoom.
    QRect textBounds(const std::string& text, double X, double Y, double size, bool bold);
    // The device pixels of a rectangle in hundredths of a twip, rounded as positions are.
    QRect toDevice(const QRect& hundredths) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    struct Font {
        QFont font;
        QFontMetricsF metrics;   // on the image
        QFontMetricsF metrics1;  // at 1x
        mutable QHash<QString, QRectF> ink;  // of texts drawn in it, in twips from their corner
    };
    const Font& font(double size, bool bold);
    QRect textBounds(const Font& f, const QString& text, double X, double Y) const;
    void draw(const DrawOp& op);
    void changed(const QRect& bounds);
    QRect toLogical(const QRect& device) const;
    void painted(const QRegion& logical);

    std::function<void(int, double, double)> pressed_;
    std::function<void()> beforePaint_;
    QImage image_;
    QImage dpi96_;  // a 1x surface, for the metrics of fonts there
    PictureCache pictures_;
    DrawingStore store_;
    QRegion dirty_;  // device pixels changed since they were last painted
    std::map<std::pair<double, bool>, Font> fonts_;  // by size and weight, at scale_
    double zoom_ = 1;
    double dpr_ = 1;
    double scale_ = 1;  // zoom_ * dpr_
};

}  // namespace zazu
