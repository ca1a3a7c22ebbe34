// The pictures are pixel art drawn by code. Every drawing below is written in the coordinates
// of the 1x picture (a board square is 33 x 41) and evaluated at each device pixel of the
// picture at the scale asked for: shading and grain are computed at the finer pixels, fine
// speckle is drawn per device pixel, and outlines, text and the logo are painted at the
// picture's own size. At scale 1 every pixel comes out exactly as the committed pictures.
#include "platform/art/art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>

namespace art {

namespace {

constexpr int kCellW = 33;  // one board square
constexpr int kCellH = 41;
constexpr int kTileW = 34;  // background tiles: one column wider than a cell
constexpr int kTileH = 41;
constexpr int kLogoW = 132;
constexpr int kLogoH = 69;
constexpr double kPi = 3.14159265358979323846;

int scaled(int size, double scale) { return int(std::ceil(size * scale - 1e-9)); }

// ---------------------------------------------------------------- helpers

uint32_t hash3(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Uniform in [-1, 1].
double noise(int x, int y, uint32_t seed) {
    return hash3(uint32_t(x), uint32_t(y), seed) / 2147483647.5 - 1.0;
}

int clampByte(double v) {
    return v < 0 ? 0 : v > 255 ? 255 : int(std::lround(v));
}

QColor rgb(double r, double g, double b) {
    return QColor(clampByte(r), clampByte(g), clampByte(b));
}

QColor shade(const QColor& c, double d) {
    return rgb(c.red() + d, c.green() + d, c.blue() + d);
}

int wrap(int v, int n) {
    v %= n;
    return v < 0 ? v + n : v;
}

// Smallest distance between a and b on a circle of circumference n.
double wrapDist(double a, double b, double n) {
    double d = std::fmod(std::fabs(a - b), n);
    return d > n / 2 ? n - d : d;
}

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QImage fromFunction(int w, int h, const std::function<QColor(int, int)>& f) {
    QImage img = blank(w, h);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = f(x, y).rgb();
    }
    return img;
}

// ---------------------------------------------------------------- wood

// Light wood with a fine straight grain. The grain runs vertically and is laid
// out point-symmetrically about the centre of the square, so a square turned
// upside down (the top side's pieces) has exactly the same wood as an upright
// one, and neighbouring squares continue each other's tone at their edges.
// (u, v) is the device pixel's centre in 1x pixels (0..33, 0..41); the speckle is
// one value per device pixel, averaged with its rotated partner.
QColor woodAt(double u, double v, int x, int y, int w, int h) {
    const QColor base(226, 186, 128);

    struct Line { double pos, width, depth; };
    // Lines at pos and at 33 - pos (mirror partners).
    static const Line lines[] = {
        {2.2, 0.55, 14}, {5.6, 0.45, 8}, {9.1, 0.6, 12}, {11.8, 0.4, 6}, {14.6, 0.5, 10},
    };
    // The whole grain sways a little, oddly about the centre row.
    const double sway = 0.45 * std::sin(2 * kPi * (v - 20.5) / 41.0);

    double d = 0;
    for (const Line& l : lines) {
        for (double p : {l.pos + sway, 33.0 - l.pos + sway}) {
            const double dist = wrapDist(u, p, 33.0);
            d -= l.depth * std::exp(-(dist * dist) / (2 * l.width * l.width));
        }
    }
    // Broad, soft tone bands, also symmetric.
    d += 3.0 * std::cos(2 * kPi * 2 * (u - 16.5) / 33.0);
    d += 1.5 * std::cos(2 * kPi * (v - 20.5) / 41.0);
    // Fine speckle, averaged with its rotated partner to keep the symmetry.
    d += 2.0 * (noise(x, y, 11) + noise(w - 1 - x, h - 1 - y, 11));
    return rgb(base.red() + d, base.green() + d * 0.92, base.blue() + d * 0.75);
}

// The square is centred on the picture, so its symmetry holds at every scale.
QImage woodSquare(double s) {
    const int w = scaled(kCellW, s), h = scaled(kCellH, s);
    return fromFunction(w, h, [&](int x, int y) {
        return woodAt((x + 0.5 - w / 2.0) / s + 16.5, (y + 0.5 - h / 2.0) / s + 20.5, x, y, w, h);
    });
}

// ---------------------------------------------------------------- pieces

QPainterPath pieceOutline() {
    QPainterPath p;
    const QPolygonF poly{{16.5, 1.5}, {27.2, 8.8}, {29.6, 38.5}, {3.4, 38.5}, {5.8, 8.8}};
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

QFont minchoFont(int pixelSize, bool bold) {
    QFont f;
    f.setFamilies({"IPAPMincho", "IPAMincho"});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A character on a piece is drawn as hinted text at the picture's own pixel size, which
// keeps it crisp. Mincho's strokes are thin, so the font engine's bold is used; for a
// heavier look the glyph's outline can also be laid underneath, stroked with a pen
// `underlay` pixels wide at part strength.
struct TextStyle {
    double pixelSize;  // at 1x
    bool bold;
    double underlay;   // 0: none
    double underlayOpacity;
};

// Draws one character with the centre of its ink box at device point (cx, cy), snapped to
// whole pixels so the hinted strokes stay sharp.
void drawCentred(QPainter& p, const QString& ch, const TextStyle& st, double s, double cx, double cy,
                 const QColor& color) {
    const QFont font = minchoFont(int(std::lround(st.pixelSize * s)), st.bold);
    QFontMetricsF fm(font);
    const QRectF ink = fm.tightBoundingRect(ch);
    // Whole-pixel origin, so the hinted stems land on pixel columns.
    const double x = std::round(cx - ink.center().x());
    const double y = std::round(cy - ink.center().y());
    if (st.underlay > 0) {
        // Enlarged, the outline comes from a font of its own without hinting: a hinted outline
        // depends on which glyphs the shared font drew before, and the picture must not.
        QFont outlineFont = font;
        if (s != 1) outlineFont.setHintingPreference(QFont::PreferNoHinting);
        QPainterPath path;
        path.addText(x, y, outlineFont, ch);
        p.setOpacity(st.underlayOpacity);
        p.setPen(QPen(color, st.underlay * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPath(path);
        p.setOpacity(1);
        if (s != 1) {
            // Larger, the hinted glyph would not lie exactly on its own outline underneath:
            // fill that outline instead, so the two coincide.
            p.setPen(Qt::NoPen);
            p.drawPath(path);
            return;
        }
    }
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, y), ch);
}

// Two stacked characters at 14 px fill the face without touching its edges;
// the king's are a little heavier; a promoted piece's single character is big.
const TextStyle kTwoChars{14, true, 0, 0};
const TextStyle kKingChars{14, true, 1.0, 0.6};
const TextStyle kOneChar{21, true, 0, 0};

struct PieceArt {
    const char* name;   // file stem after "sita_" / "ue_"
    const char* label;  // UTF-8: two characters, or one for a promoted piece
    bool promoted;
    bool king;
};

const PieceArt kPieces[] = {
    {"hu", "歩兵", false, false},      {"to", "と", true, false},
    {"kyou", "香車", false, false},    {"narikyou", "杏", true, false},
    {"kei", "桂馬", false, false},     {"narikei", "圭", true, false},
    {"gin", "銀将", false, false},     {"narigin", "全", true, false},
    {"kin", "金将", false, false},     {"ou", "王将", false, true},
};

QImage piecePicture(const PieceArt& art, const QImage& wood, double s) {
    QImage img = wood.copy();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The 1x drawing, centred on the picture like the wood.
    const double ox = (img.width() - kCellW * s) / 2, oy = (img.height() - kCellH * s) / 2;
    if (s != 1) {
        p.translate(ox, oy);
        p.scale(s, s);
    }

    const QPainterPath outline = pieceOutline();

    // A soft darkening of the wood all round the piece, so it sits on the board.
    p.setPen(QPen(QColor(90, 55, 20, 60), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);

    // Pale yellow face, a touch lighter towards the top.
    QLinearGradient face(0, 2, 0, 39);
    face.setColorAt(0.0, QColor(255, 243, 196));
    face.setColorAt(1.0, QColor(247, 226, 165));
    p.setPen(QPen(QColor(150, 108, 52), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(face);
    p.drawPath(outline);

    // Text in device pixels, so the font is hinted at the picture's own size.
    p.resetTransform();
    const QString label = QString::fromUtf8(art.label);
    const double cx = ox + 16.5 * s;
    if (art.promoted) {
        drawCentred(p, label, kOneChar, s, cx, oy + 24.0 * s, QColor(196, 24, 18));
    } else {
        const TextStyle& st = art.king ? kKingChars : kTwoChars;
        drawCentred(p, label.mid(0, 1), st, s, cx, oy + 16.5 * s, QColor(16, 12, 8));
        drawCentred(p, label.mid(1, 1), st, s, cx, oy + 30.5 * s, QColor(16, 12, 8));
    }
    p.end();
    return img;
}

// ---------------------------------------------------------------- backgrounds

// A background is one 33 x 41 period in 1x pixels, laid every cell. A tile is one
// column wider than a cell; its extra column repeats the period's first one, which is
// exactly what the next tile to the right covers. At (x, y) of the tile the function
// gets the device pixel's centre in 1x pixels, wrapped onto the period, and the device
// pixel itself, also wrapped (for speckle drawn per device pixel).
struct At {
    double u, v;  // 0..33, 0..41
    int x, y;     // the 1x pixel holding (u, v)
    int dx, dy;   // device pixel, wrapped onto the period
};

QImage tileFromFunction(double s, const std::function<QColor(const At&)>& f) {
    const int w = scaled(kTileW, s), h = scaled(kTileH, s);
    const int periodW = std::max(1, int(std::lround(kCellW * s)));
    const int periodH = std::max(1, int(std::lround(kTileH * s)));
    return fromFunction(w, h, [&](int x, int y) {
        At a;
        a.u = std::fmod((x + 0.5) / s, double(kCellW));
        a.v = std::fmod((y + 0.5) / s, double(kTileH));
        a.x = std::min(kCellW - 1, int(a.u));
        a.y = std::min(kTileH - 1, int(a.v));
        a.dx = x % periodW;
        a.dy = y % periodH;
        return f(a);
    });
}

QImage midoriTile(double s) {
    const QColor base(62, 126, 70);
    return tileFromFunction(s, [&](const At& a) {
        const double d = 1.6 * noise(a.dx, a.dy, 21) + 0.8 * noise(a.x / 2, a.y / 3, 22);
        return rgb(base.red() + d, base.green() + d * 1.3, base.blue() + d);
    });
}

// Rush stripes three pixels wide, run vertically, crossed by the binding
// threads in ten rows (nine of four pixels, one of five) whose dashes alternate
// between neighbouring stripes, the way the weave of a mat shows.
QImage tatamiTile(double s) {
    const QColor base(126, 158, 80);
    static const int rowStart[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 41};
    return tileFromFunction(s, [&](const At& a) {
        const int stripe = a.x / 3;
        int row = 0;
        while (a.y >= rowStart[row + 1]) ++row;
        const int inRow = a.y - rowStart[row];
        const int rowH = rowStart[row + 1] - rowStart[row];

        double d = 4.0 * noise(stripe, 0, 31);  // each rush its own tint
        // Light on the rush's left, shade on its right: the 1x pixels' values at their
        // centres, and in between at finer pixels.
        static const double across[] = {9, 3, -11};
        const double t = std::clamp(std::fmod(a.u, 3.0) - 0.5, 0.0, 2.0);
        const int i = std::min(1, int(t));
        d += across[i] + (across[i + 1] - across[i]) * (t - i);
        // Over-and-under: every other stripe segment is slightly raised.
        const bool over = ((stripe + row) & 1) == 0;
        d += over ? 3 : -3;
        // Binding thread at the top of the segment where the stripe dips under.
        if (!over && inRow == 0) d -= 18;
        if (over && inRow == rowH - 1) d -= 5;
        d += 2.0 * noise(a.dx, a.dy, 32);
        return rgb(base.red() + d, base.green() + d * 1.05, base.blue() + d * 0.7);
    });
}

// Three bamboo stalks of slightly different girth, each with one node per
// period, standing close together on a dark green shade.
QImage takeTile(double s) {
    struct Stalk { int x0, width, node; double tint; };
    static const Stalk stalks[] = {{1, 9, 8, 0}, {13, 10, 27, 6}, {24, 8, 17, -5}};
    const QColor back(26, 62, 32);
    const QColor green(112, 166, 64);
    return tileFromFunction(s, [&](const At& a) {
        QColor c = shade(back, 4 * std::cos(2 * kPi * a.v / 41.0) + 1.5 * noise(a.dx, a.dy, 41));
        for (const Stalk& st : stalks) {
            const int nodeDist = std::abs(wrap(a.y - st.node + 20, 41) - 20);
            // The ring at a node bulges one pixel out on each side.
            const int grow = nodeDist <= 1 ? 1 : 0;
            const int left = st.x0 - grow, right = st.x0 + st.width - 1 + grow;
            if (a.x < left || a.x > right) continue;
            const double t = (a.u - left) / double(right - left + 1);  // 0..1 across
            // Lit from the upper left: bright band a third of the way in.
            double d = 30 * std::exp(-std::pow((t - 0.3) / 0.16, 2)) - 36 * std::pow(t, 3)
                       - 22 * std::exp(-std::pow(t / 0.07, 2));
            d += st.tint;
            // Stalks darken a little just above a node and lighten below it.
            const int rel = wrap(a.y - st.node + 20, 41) - 20;  // -20..20
            if (rel == 0) d -= 34;
            else if (rel == 1) d += 18;
            else if (rel == -1) d += 6;
            else if (rel > 1) d -= 14.0 * std::exp(-(rel - 2) / 5.0) - 6;
            else d += 4.0 * rel / 20.0;
            d += 2.0 * noise(a.dx, a.dy, 42);
            c = rgb(green.red() + d * 0.9, green.green() + d, green.blue() + d * 0.6);
        }
        return c;
    });
}

// Deep blue-black sky with stars of varied brightness. The stars come from a
// fixed-seed generator and are wrapped onto the period, so a star near an edge
// continues on the opposite side. At 1x a star lights single pixels; larger, each
// of those pixels becomes a round dot of the same area.
QImage uchuTile(double s) {
    struct Light { int x, y; double k, cr, cg, cb; };
    std::vector<Light> lights;
    uint32_t state = 0x2a17c35du;  // fixed seed
    auto next = [&]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    auto add = [&](int x, int y, double k, double cr, double cg, double cb) {
        lights.push_back({wrap(x, kCellW), wrap(y, kTileH), k, cr, cg, cb});
    };

    const int stars = 11;
    for (int st = 0; st < stars; ++st) {
        const int x = int(next() % kCellW);
        const int y = int(next() % kTileH);
        const double bright = 70 + (next() % 1000) / 1000.0 * 120;
        // A few warm stars, a few cool ones.
        const int kind = int(next() % 3);
        const double cr = kind == 0 ? 1.0 : kind == 1 ? 0.8 : 1.0;
        const double cg = kind == 0 ? 1.0 : kind == 1 ? 0.9 : 0.92;
        const double cb = kind == 0 ? 1.0 : kind == 1 ? 1.0 : 0.75;
        add(x, y, bright, cr, cg, cb);
        if (st == 0) {
            // One bright star per period gets a small cross of light.
            add(x, y, 255 - bright, cr, cg, cb);
            for (int k = 1; k <= 2; ++k) {
                const double f = k == 1 ? 90 : 30;
                add(x + k, y, f, cr, cg, cb);
                add(x - k, y, f, cr, cg, cb);
                add(x, y + k, f, cr, cg, cb);
                add(x, y - k, f, cr, cg, cb);
            }
        } else if (st < 4) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                add(x + dx, y + dy, bright * 0.22, cr, cg, cb);
        }
    }
    // Faint dust: single dim pixels.
    for (int st = 0; st < 14; ++st) {
        const int x = int(next() % kCellW);
        const int y = int(next() % kTileH);
        add(x, y, 22 + next() % 30, 0.9, 0.95, 1.0);
    }
    const double radius2 = 1.0 / kPi;  // a dot of one 1x pixel's area
    return tileFromFunction(s, [&](const At& a) {
        const double haze = 3.0 * std::cos(2 * kPi * a.u / 33.0 + 1.0) * std::cos(2 * kPi * a.v / 41.0 - 0.6);
        const double n = 1.2 * noise(a.dx, a.dy, 51);
        double r = 7 + haze * 0.6 + n, g = 9 + haze * 0.7 + n, b = 30 + haze * 1.6 + n * 1.5;
        for (const Light& l : lights) {
            bool lit;
            if (s == 1) {
                lit = l.x == a.x && l.y == a.y;
            } else {
                const double du = wrapDist(a.u, l.x + 0.5, kCellW), dv = wrapDist(a.v, l.y + 0.5, kTileH);
                lit = du * du + dv * dv <= radius2;
            }
            if (lit) r += l.k * l.cr, g += l.k * l.cg, b += l.k * l.cb;
        }
        return rgb(r, g, b);
    });
}

// Running-bond red brick. 41 rows make four courses (10, 10, 10 and 11 pixels
// including the mortar joint) and 33 columns make two bricks (16 and 17); odd
// courses are shifted by half a brick. An even number of courses keeps the bond
// continuous across the tile's top and bottom edges.
QImage rengaTile(double s) {
    static const int courseStart[] = {0, 10, 20, 30, 41};
    const QColor mortar(176, 166, 150);
    const QColor brick(160, 62, 44);
    return tileFromFunction(s, [&](const At& a) {
        int course = 0;
        while (a.y >= courseStart[course + 1]) ++course;
        const int inCourse = a.y - courseStart[course];
        const int height = courseStart[course + 1] - courseStart[course];
        const int shift = (course & 1) ? 8 : 0;
        const int xs = wrap(a.x - shift, kCellW);    // position in the course
        const int which = xs < 16 ? 0 : 1;            // which brick of the two
        const int inBrick = which == 0 ? xs : xs - 16;
        const int length = which == 0 ? 16 : 17;

        if (inCourse == 0 || inBrick == 0)
            return shade(mortar, 5 * noise(a.dx, a.dy, 61));

        double d = 12 * noise(course * 2 + which, 0, 62) + 5 * noise(a.dx, a.dy, 63) + 3 * noise(a.x / 2, a.y / 2, 64);
        if (inCourse == 1) d += 14;                 // lit top edge
        if (inCourse == height - 1) d -= 18;         // shadowed bottom edge
        if (inBrick == 1) d += 6;
        if (inBrick == length - 1) d -= 10;
        return rgb(brick.red() + d, brick.green() + d * 0.55, brick.blue() + d * 0.45);
    });
}

// ---------------------------------------------------------------- logo

QImage logoPicture(double s) {
    // The plate fills the whole picture: the logo is painted on every background, so no
    // background colour may show around it.
    const int w = scaled(kLogoW, s), h = scaled(kLogoH, s);
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1x drawing stretched onto the picture's whole-pixel size.
    if (s != 1) p.scale(double(w) / kLogoW, double(h) / kLogoH);

    const QRectF plate(0, 0, kLogoW, kLogoH);
    QLinearGradient gold(0, plate.top(), 0, plate.bottom());
    gold.setColorAt(0.0, QColor(255, 236, 128));
    gold.setColorAt(0.45, QColor(250, 212, 70));
    gold.setColorAt(1.0, QColor(214, 160, 30));
    p.fillRect(plate, gold);
    // Bevelled rim: a dark outer edge, light top-left and dark bottom-right inner edges.
    if (s == 1) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(120, 82, 14));
        p.drawRect(0, 0, kLogoW - 1, kLogoH - 1);
        p.setPen(QColor(255, 248, 200));
        p.drawLine(1, 1, kLogoW - 3, 1);
        p.drawLine(1, 1, 1, kLogoH - 3);
        p.setPen(QColor(168, 118, 22));
        p.drawLine(2, kLogoH - 2, kLogoW - 2, kLogoH - 2);
        p.drawLine(kLogoW - 2, 2, kLogoW - 2, kLogoH - 2);
        p.setPen(QColor(255, 244, 180, 150));
        p.drawRect(4, 4, kLogoW - 9, kLogoH - 9);
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        // The same one-pixel bands of the 1x rim, as filled rectangles of the scaled size.
        auto band = [&](double x, double y, double bw, double bh, const QColor& c) { p.fillRect(QRectF(x, y, bw, bh), c); };
        const QColor outer(120, 82, 14), light(255, 248, 200), dark(168, 118, 22), inner(255, 244, 180, 150);
        band(0, 0, kLogoW, 1, outer);
        band(0, kLogoH - 1, kLogoW, 1, outer);
        band(0, 0, 1, kLogoH, outer);
        band(kLogoW - 1, 0, 1, kLogoH, outer);
        band(1, 1, kLogoW - 3, 1, light);
        band(1, 1, 1, kLogoH - 3, light);
        band(2, kLogoH - 2, kLogoW - 3, 1, dark);
        band(kLogoW - 2, 2, 1, kLogoH - 3, dark);
        band(4, 4, kLogoW - 8, 1, inner);
        band(4, kLogoH - 5, kLogoW - 8, 1, inner);
        band(4, 5, 1, kLogoH - 10, inner);
        band(kLogoW - 5, 5, 1, kLogoH - 10, inner);
    }

    QFont font;
    font.setFamilies({"C059", "Century Schoolbook L", "DejaVu Serif"});
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath text;
    text.addText(0, 0, font, "zazu");
    const QRectF box = text.boundingRect();
    const double scale = std::min(106.0 / box.width(), 38.0 / box.height());
    QTransform t;
    t.translate(plate.center().x(), plate.center().y());
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    const QPainterPath placed = t.map(text);
    // Pressed-in look: a light edge under the letters.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 190, 200));
    p.drawPath(placed.translated(0, 1));
    p.setBrush(QColor(16, 12, 6));
    p.drawPath(placed);
    p.end();
    return img;
}

}  // namespace

const std::vector<QString>& pictureNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> n;
        for (const char* side : {"sita_", "ue_"})
            for (const PieceArt& p : kPieces) n.push_back(QString(side) + p.name);
        for (const char* other : {"kara", "haikei_midori", "haikei_tatami", "haikei_take", "haikei_uchu",
                                  "haikei_renga", "logo"})
            n.push_back(other);
        return n;
    }();
    return names;
}

QSize pictureSize(const QString& name, double scale) {
    if (name == "logo") return {scaled(kLogoW, scale), scaled(kLogoH, scale)};
    if (name.startsWith("haikei_")) return {scaled(kTileW, scale), scaled(kTileH, scale)};
    return {scaled(kCellW, scale), scaled(kCellH, scale)};
}

std::vector<QImage> drawPieces(double s) {
    if (!(s >= 1)) s = 1;
    // Always drawn together and in this order: a piece's characters come out exactly the same
    // whatever else was drawn before.
    const QImage wood = woodSquare(s);
    std::vector<QImage> out;
    for (const PieceArt& art : kPieces) out.push_back(piecePicture(art, wood, s));
    // The top side's pictures are the bottom side's turned upside down, pixel for pixel.
    for (std::size_t i = 0; i < std::size(kPieces); ++i) out.push_back(out[i].mirrored(true, true));
    out.push_back(wood);
    return out;
}

std::vector<QImage> drawPictures(double s) {
    if (!(s >= 1)) s = 1;
    std::vector<QImage> out = drawPieces(s);
    for (const QString& name : pictureNames())
        if (name.startsWith("haikei_") || name == "logo") out.push_back(drawPicture(name, s));
    return out;
}

QImage drawPicture(const QString& name, double s) {
    if (!(s >= 1)) s = 1;
    if (name == "haikei_midori") return midoriTile(s);
    if (name == "haikei_tatami") return tatamiTile(s);
    if (name == "haikei_take") return takeTile(s);
    if (name == "haikei_uchu") return uchuTile(s);
    if (name == "haikei_renga") return rengaTile(s);
    if (name == "logo") return logoPicture(s);
    const auto& names = pictureNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return {};
    return drawPieces(s)[std::size_t(it - names.begin())];
}

bool checkSeamless(const QImage& tile, const char* name) {
    bool ok = tile.width() == kTileW && tile.height() == kTileH;
    for (int y = 0; ok && y < kTileH; ++y) ok = tile.pixel(kTileW - 1, y) == tile.pixel(0, y);
    if (!ok) std::fprintf(stderr, "make_art: %s does not tile without a seam\n", name);
    return ok;
}

}  // namespace art
