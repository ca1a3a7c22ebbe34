#include "platform/surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zazu {

namespace {
// The surface is 9000 x 8000 twips.
constexpr int kSurfaceW = 600;
constexpr int kSurfaceH = 534;
constexpr int kDotsPerMetre96 = 3780;  // 96 dpi: a size-N text is N * 4/3 pixels tall

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Hundredths of a twip, rounded outward (for what an operation may touch) or inward (for
// what a picture surely covers).
int outward(double twips, bool up) { return int(up ? std::ceil(twips * 100) : std::floor(twips * 100)); }
QRect hundredths(double X1, double Y1, double X2, double Y2, bool inward) {
    const int l = outward(X1, inward), t = outward(Y1, inward), r = outward(X2, !inward), b = outward(Y2, !inward);
    return QRect(l, t, std::max(0, r - l), std::max(0, b - t));
}
// The surface in twips.
const QRect kSurfaceHundredths(0, 0, kSurfaceW * 1500, kSurfaceH * 1500);
}  // namespace

int twipsToPixels(double twips) { return int(std::lround(twips / 15.0)); }

QColor paletteColour(int index) {
    static const QRgb colours[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255)};
    return QColor(colours[index & 15]);
}

Surface::Surface(QWidget* parent, std::function<void(int, double, double)> pressed, std::function<void()> beforePaint)
    : QWidget(parent),
      pressed_(std::move(pressed)),
      beforePaint_(std::move(beforePaint)),
      image_(kSurfaceW, kSurfaceH, QImage::Format_RGB32),
      dpi96_(1, 1, QImage::Format_RGB32),
      store_(kSurfaceHundredths) {
    QFont::insertSubstitution(kWindowFont, "IPAPMincho");
    for (QImage* i : {&image_, &dpi96_}) {
        i->setDotsPerMeterX(kDotsPerMetre96);
        i->setDotsPerMeterY(kDotsPerMetre96);
    }
    image_.fill(paletteColour(2));
    setMinimumSize(1, 1);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int Surface::toDevice(double twips) const {
    return scale_ == 1 ? twipsToPixels(twips) : int(std::lround(twips * scale_ / 15.0));
}

void Surface::paintEvent(QPaintEvent* e) {
    if (beforePaint_) beforePaint_();
    QPainter p(this);
    // The image is in device pixels: shown one to one on the screen's own pixels. Only the
    // region asked for is copied.
    for (const QRect& r : e->region()) {
        const QRectF from(r.x() * dpr_, r.y() * dpr_, r.width() * dpr_, r.height() * dpr_);
        p.drawImage(QRectF(r), image_, from);
    }
    painted(e->region());
}

void Surface::mousePressEvent(QMouseEvent* e) {
    int button = 0;
    if (e->button() == Qt::LeftButton) button = 1;
    else if (e->button() == Qt::RightButton) button = 2;
    if (button == 0 || !pressed_) return;
    // Positions arrive in logical pixels, zoom() of them per 15 twips; keep twips free of
    // binary noise at cell edges.
    const double zoom = zoom_;
    auto twips = [zoom](double px) { return std::round(px * 15.0 / zoom * 1e6) / 1e6; };
    pressed_(button, twips(e->position().x()), twips(e->position().y()));
}

void Surface::paintPicture(int code, double X, double Y) {
    if (!pictures_.picture(code, scale_)) return;
    const QSizeF t = PictureCache::twips(code);
    DrawOp op{DrawOp::Picture, code, X, Y, X + t.width(), Y + t.height(), {}, 0, false, {}, {}};
    // A picture may reach one device pixel past its size (its size is rounded up).
    op.bounds = hundredths(X, Y, X + t.width() + 15, Y + t.height() + 15, false);
    op.covers = hundredths(X, Y, X + t.width(), Y + t.height(), true);
    draw(op);
    changed(op.bounds);
    store_.keep(std::move(op));
}

void Surface::drawBox(int colour, double X1, double Y1, double X2, double Y2) {
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    DrawOp op{DrawOp::Box, colour, X1, Y1, X2, Y2, {}, 0, false, {}, {}};
    // Lines as wide as the zoom, drawn right of and below the edges.
    op.bounds = hundredths(X1, Y1, X2 + 30, Y2 + 30, false);
    draw(op);
    changed(op.bounds);
    store_.keep(std::move(op));
}

void Surface::printText(const std::string& text, double X, double Y, int colour, double size, bool bold) {
    DrawOp op{DrawOp::Text, colour, X, Y, 0, 0, text, size, bold, {}, {}};
    const QString t = q(text);
    op.bounds = textBounds(font(size, bold), t, X, Y);
    draw(op);
    changed(op.bounds);
    store_.keep(std::move(op));
}

QRect Surface::textBounds(const std::string& text, double X, double Y, double size, bool bold) {
    return textBounds(font(size, bold), q(text), X, Y);
}

// What a text may touch, in hundredths of a twip: the glyphs' ink as the font draws them at this
// scale and at 1x (where hinting moves their edges the most), with room for the rounding of each
// glyph's place at other scales; and never more than its advance and height with a quarter more
// and 45 twips each way. The text is drawn clipped to it, so that at every zoom it touches
// nothing else and the pictures that clear its place hide it wholly. No text of the game
// reaches the clip at any zoom.
QRect Surface::textBounds(const Font& f, const QString& t, double X, double Y) const {
    const double perPixel = 15.0 / scale_;
    const double w = f.metrics.horizontalAdvance(t) * perPixel, h = f.metrics.height() * perPixel;
    const QRect room = hundredths(X - 45, Y - 45, X + w * 1.25 + 45, Y + h * 1.25 + 45, false);
    auto known = f.ink.constFind(t);
    if (known == f.ink.constEnd()) {
        // A blank has a box of its own: the blanks at the ends are left out of the ink, and their
        // width is what comes before it.
        qsizetype lead = 0, end = t.size();
        while (lead < end && t[lead].isSpace()) ++lead;
        while (end > lead && t[end - 1].isSpace()) --end;
        const QString inked = t.mid(lead, end - lead);
        auto ink = [&](const QFontMetricsF& fm, double per) {
            const double before = fm.horizontalAdvance(t.left(lead));
            const QRectF r = inked.isEmpty() ? QRectF(0, 0, 0, 0) : fm.tightBoundingRect(inked);
            return QRectF((before + r.left()) * per, (fm.ascent() + r.top()) * per, r.width() * per, r.height() * per);
        };
        if (f.ink.size() >= 1024) f.ink.clear();  // the clock's texts alone are new every second
        known = f.ink.insert(t, ink(f.metrics, perPixel) | ink(f.metrics1, 15));
    }
    const QRectF& glyphs = *known;
    const double places = 5.0 * double(t.size());
    return room & hundredths(X + glyphs.left() - places - 45, Y + glyphs.top() - 45,
                             X + glyphs.right() + places + 30, Y + glyphs.bottom() + 45, false);
}

void Surface::draw(const DrawOp& op) {
    QPainter p(&image_);
    switch (op.kind) {
        case DrawOp::Picture:
            if (const QImage* img = pictures_.picture(op.value, scale_))
                p.drawImage(QPoint(toDevice(op.X1), toDevice(op.Y1)), *img);
            break;
        case DrawOp::Box: {
            const int x1 = toDevice(op.X1), y1 = toDevice(op.Y1), x2 = toDevice(op.X2), y2 = toDevice(op.Y2);
            const int lw = std::max(1, int(std::lround(scale_)));
            const QColor c = paletteColour(op.value);
            p.fillRect(QRect(x1, y1, x2 - x1 + lw, lw), c);
            p.fillRect(QRect(x1, y2, x2 - x1 + lw, lw), c);
            p.fillRect(QRect(x1, y1, lw, y2 - y1 + lw), c);
            p.fillRect(QRect(x2, y1, lw, y2 - y1 + lw), c);
            break;
        }
        case DrawOp::Text: {
            const Font& f = font(op.size, op.bold);
            p.setClipRect(toDevice(op.bounds));
            p.setFont(f.font);
            p.setPen(paletteColour(op.value));
            // The position is the text's top-left corner; Qt draws from the baseline.
            p.drawText(QPointF(toDevice(op.X1), toDevice(op.Y1) + f.metrics.ascent()), q(op.text));
            break;
        }
    }
}

// Fonts and their metrics on the surface are made once per size and weight at each scale: the
// clock alone prints two texts every second.
const Surface::Font& Surface::font(double size, bool bold) {
    auto it = fonts_.find({size, bold});
    if (it == fonts_.end()) {
        QFont f(kWindowFont);
        f.setPointSizeF(size);  // the image's dpi makes it zoom() times as large
        f.setBold(bold);
        it = fonts_.emplace(std::make_pair(size, bold), Font{f, QFontMetricsF(f, &image_), QFontMetricsF(f, &dpi96_), {}})
                 .first;
    }
    return it->second;
}

// A change to the image: `bounds` (hundredths of a twip) reaches the screen on the next paint,
// or at once with repaintNow.
void Surface::changed(const QRect& bounds) {
    const double k = scale_ / 1500.0;
    const int l = int(std::floor(bounds.left() * k)), t = int(std::floor(bounds.top() * k));
    const int r = int(std::ceil((bounds.left() + bounds.width()) * k));
    const int b = int(std::ceil((bounds.top() + bounds.height()) * k));
    const QRect device = QRect(l, t, r - l, b - t) & image_.rect();
    if (device.isEmpty()) return;
    dirty_ += device;
    update(toLogical(device));
}

QRect Surface::toDevice(const QRect& hundredths) const {
    auto at = [this](int h) { return int(std::lround(h * scale_ / 1500.0)); };
    const int l = at(hundredths.left()), t = at(hundredths.top());
    return QRect(l, t, at(hundredths.left() + hundredths.width()) - l, at(hundredths.top() + hundredths.height()) - t);
}

QRect Surface::toLogical(const QRect& device) const {
    if (dpr_ == 1) return device;
    const int l = int(std::floor(device.left() / dpr_)), t = int(std::floor(device.top() / dpr_));
    const int r = int(std::ceil((device.left() + device.width()) / dpr_));
    const int b = int(std::ceil((device.top() + device.height()) / dpr_));
    return QRect(l, t, r - l, b - t);
}

// The widget has been painted over `logical`.
void Surface::painted(const QRegion& logical) {
    if (dpr_ == 1) {
        dirty_ -= logical;
        return;
    }
    QRegion device;
    for (const QRect& r : logical)
        device += QRect(int(std::floor(r.x() * dpr_)), int(std::floor(r.y() * dpr_)),
                        int(std::ceil(r.width() * dpr_)), int(std::ceil(r.height() * dpr_)));
    dirty_ -= device;
}

// Paints what has changed since the last paint at once; the rest of the window already shows
// the image.
void Surface::repaintNow() {
    if (dirty_.isEmpty()) return;
    QRegion logical;
    for (const QRect& r : dirty_) logical += toLogical(r);
    repaint(logical);
}

void Surface::setScale(double zoom, double ratio) {
    zoom_ = zoom;
    dpr_ = ratio;
    scale_ = zoom_ * dpr_;
    image_ = QImage(int(std::lround(kSurfaceW * scale_)), int(std::lround(kSurfaceH * scale_)), QImage::Format_RGB32);
    const int dpm = int(std::lround(kDotsPerMetre96 * scale_));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    pictures_.beginPieces(scale_);
    image_.fill(paletteColour(2));
    fonts_.clear();  // their metrics follow the image's dpi
    store_.forEach([this](const DrawOp& op) { draw(op); });
    dirty_ = image_.rect();
}

}  // namespace zazu
