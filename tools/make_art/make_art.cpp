// make_art: draws every bitmap the game paints on its board -- the pieces, the
// empty square, the background tiles and the title logo -- at its exact pixel
// size, and writes them as 24-bit RGB PNG files.
//
//   make_art <output-dir>            write all pictures into <output-dir>
//   make_art <output-dir> --preview  also write /tmp/art_preview.png (tilings
//                                    of the backgrounds and a mock board)
//
// The output is deterministic: all "randomness" comes from integer hashes and
// a fixed-seed generator, and no painting depends on the time or environment
// (apart from the fonts, which are looked up by family name).

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int kCellW = 33;  // one board square
constexpr int kCellH = 41;
constexpr int kTileW = 34;  // background tiles: one column wider than a cell
constexpr int kTileH = 41;
constexpr int kLogoW = 132;
constexpr int kLogoH = 69;
constexpr double kPi = 3.14159265358979323846;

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

QColor mix(const QColor& a, const QColor& b, double t) {
    return rgb(a.red() + (b.red() - a.red()) * t, a.green() + (b.green() - a.green()) * t,
               a.blue() + (b.blue() - a.blue()) * t);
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
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, f(x, y));
    return img;
}

// The picture turned upside down, pixel for pixel.
QImage rotated180(const QImage& src) {
    QImage out = blank(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.setPixel(src.width() - 1 - x, src.height() - 1 - y, src.pixel(x, y));
    return out;
}

bool save(const QImage& img, const QString& dir, const QString& name) {
    const QString path = dir + "/" + name;
    // RGB888 has no alpha channel, so the PNG is written as plain 24-bit RGB.
    if (!img.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- wood

// Light wood with a fine straight grain. The grain runs vertically and is laid
// out point-symmetrically about the centre of the square, so a square turned
// upside down (the top side's pieces) has exactly the same wood as an upright
// one, and neighbouring squares continue each other's tone at their edges.
QColor woodAt(int x, int y) {
    const QColor base(226, 186, 128);
    const double u = x + 0.5;  // pixel centre, 0..33
    const double v = y + 0.5;  // pixel centre, 0..41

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
    d += 2.0 * (noise(x, y, 11) + noise(kCellW - 1 - x, kCellH - 1 - y, 11));
    return rgb(base.red() + d, base.green() + d * 0.92, base.blue() + d * 0.75);
}

QImage woodSquare() { return fromFunction(kCellW, kCellH, woodAt); }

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

// Draws one character with the centre of its ink box at (cx, cy), snapped to
// whole pixels so the hinted strokes stay sharp.
// A character on a piece is drawn as hinted text, which keeps it crisp at these
// sizes. Mincho's strokes are thin, so the font engine's bold is used; for a
// heavier look the glyph's outline can also be laid underneath, stroked with a
// pen `underlay` pixels wide at part strength.
struct TextStyle {
    int pixelSize;
    bool bold;
    double underlay;   // 0: none
    double underlayOpacity;
};

void drawCentred(QPainter& p, const QString& ch, const TextStyle& st, double cx, double cy,
                 const QColor& color) {
    const QFont font = minchoFont(st.pixelSize, st.bold);
    QFontMetricsF fm(font);
    const QRectF ink = fm.tightBoundingRect(ch);
    // Whole-pixel origin, so the hinted stems land on pixel columns.
    const double x = std::round(cx - ink.center().x());
    const double y = std::round(cy - ink.center().y());
    if (st.underlay > 0) {
        QPainterPath path;
        path.addText(x, y, font, ch);
        p.setOpacity(st.underlayOpacity);
        p.setPen(QPen(color, st.underlay, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPath(path);
        p.setOpacity(1);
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

QImage piecePicture(const PieceArt& art) {
    QImage img = woodSquare();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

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

    const QString label = QString::fromUtf8(art.label);
    const double cx = 16.5;
    if (art.promoted) {
        drawCentred(p, label, kOneChar, cx, 24.0, QColor(196, 24, 18));
    } else {
        const TextStyle& st = art.king ? kKingChars : kTwoChars;
        drawCentred(p, label.mid(0, 1), st, cx, 16.5, QColor(16, 12, 8));
        drawCentred(p, label.mid(1, 1), st, cx, 30.5, QColor(16, 12, 8));
    }
    p.end();
    return img;
}

// ---------------------------------------------------------------- backgrounds

// A background is drawn as one 33 x 41 period and then widened to 34 columns by
// repeating column 0, which is exactly what the next tile to the right covers.
QImage widenTile(const QImage& period) {
    assert(period.width() == kCellW && period.height() == kTileH);
    QImage tile = blank(kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) tile.setPixel(x, y, period.pixel(x % kCellW, y));
    return tile;
}

// The game lays tiles every 33 x 41 pixels, so the last column has to repeat
// the first one or a seam shows.
bool checkSeamless(const QImage& tile, const char* name) {
    bool ok = tile.width() == kTileW && tile.height() == kTileH;
    for (int y = 0; ok && y < kTileH; ++y) ok = tile.pixel(kTileW - 1, y) == tile.pixel(0, y);
    if (!ok) std::fprintf(stderr, "make_art: %s does not tile without a seam\n", name);
    assert(ok);
    return ok;  // also fails the run when asserts are compiled out
}

QImage midoriTile() {
    const QColor base(62, 126, 70);
    return widenTile(fromFunction(kCellW, kTileH, [&](int x, int y) {
        const double d = 1.6 * noise(x, y, 21) + 0.8 * noise(x / 2, y / 3, 22);
        return rgb(base.red() + d, base.green() + d * 1.3, base.blue() + d);
    }));
}

// Rush stripes three pixels wide, run vertically, crossed by the binding
// threads in ten rows (nine of four pixels, one of five) whose dashes alternate
// between neighbouring stripes, the way the weave of a mat shows.
QImage tatamiTile() {
    const QColor base(126, 158, 80);
    static const int rowStart[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 41};
    return widenTile(fromFunction(kCellW, kTileH, [&](int x, int y) {
        const int stripe = x / 3, within = x % 3;
        int row = 0;
        while (y >= rowStart[row + 1]) ++row;
        const int inRow = y - rowStart[row];
        const int rowH = rowStart[row + 1] - rowStart[row];

        double d = 4.0 * noise(stripe, 0, 31);  // each rush its own tint
        static const double across[] = {9, 3, -11};
        d += across[within];
        // Over-and-under: every other stripe segment is slightly raised.
        const bool over = ((stripe + row) & 1) == 0;
        d += over ? 3 : -3;
        // Binding thread at the top of the segment where the stripe dips under.
        if (!over && inRow == 0) d -= 18;
        if (over && inRow == rowH - 1) d -= 5;
        d += 2.0 * noise(x, y, 32);
        return rgb(base.red() + d, base.green() + d * 1.05, base.blue() + d * 0.7);
    }));
}

// Three bamboo stalks of slightly different girth, each with one node per
// period, standing close together on a dark green shade.
QImage takeTile() {
    struct Stalk { int x0, width, node; double tint; };
    static const Stalk stalks[] = {{1, 9, 8, 0}, {13, 10, 27, 6}, {24, 8, 17, -5}};
    const QColor back(26, 62, 32);
    const QColor green(112, 166, 64);
    return widenTile(fromFunction(kCellW, kTileH, [&](int x, int y) {
        QColor c = shade(back, 4 * std::cos(2 * kPi * (y + 0.5) / 41.0) + 1.5 * noise(x, y, 41));
        for (const Stalk& s : stalks) {
            const int nodeDist = std::abs(wrap(y - s.node + 20, 41) - 20);
            // The ring at a node bulges one pixel out on each side.
            const int grow = nodeDist <= 1 ? 1 : 0;
            const int left = s.x0 - grow, right = s.x0 + s.width - 1 + grow;
            if (x < left || x > right) continue;
            const double t = (x + 0.5 - left) / double(right - left + 1);  // 0..1 across
            // Lit from the upper left: bright band a third of the way in.
            double d = 30 * std::exp(-std::pow((t - 0.3) / 0.16, 2)) - 36 * std::pow(t, 3)
                       - 22 * std::exp(-std::pow(t / 0.07, 2));
            d += s.tint;
            // Stalks darken a little just above a node and lighten below it.
            const int rel = wrap(y - s.node + 20, 41) - 20;  // -20..20
            if (rel == 0) d -= 34;
            else if (rel == 1) d += 18;
            else if (rel == -1) d += 6;
            else if (rel > 1) d -= 14.0 * std::exp(-(rel - 2) / 5.0) - 6;
            else d += 4.0 * rel / 20.0;
            d += 2.0 * noise(x, y, 42);
            c = rgb(green.red() + d * 0.9, green.green() + d, green.blue() + d * 0.6);
        }
        return c;
    }));
}

// Deep blue-black sky with stars of varied brightness. The stars come from a
// fixed-seed generator and are wrapped onto the period, so a star near an edge
// continues on the opposite side.
QImage uchuTile() {
    std::vector<double> r(kCellW * kTileH), g(kCellW * kTileH), b(kCellW * kTileH);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            const double haze = 3.0 * std::cos(2 * kPi * (x + 0.5) / 33.0 + 1.0)
                                * std::cos(2 * kPi * (y + 0.5) / 41.0 - 0.6);
            const double n = 1.2 * noise(x, y, 51);
            r[y * kCellW + x] = 7 + haze * 0.6 + n;
            g[y * kCellW + x] = 9 + haze * 0.7 + n;
            b[y * kCellW + x] = 30 + haze * 1.6 + n * 1.5;
        }

    uint32_t state = 0x2a17c35du;  // fixed seed
    auto next = [&]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    auto add = [&](int x, int y, double k, double cr, double cg, double cb) {
        const int i = wrap(y, kTileH) * kCellW + wrap(x, kCellW);
        r[i] += k * cr;
        g[i] += k * cg;
        b[i] += k * cb;
    };

    const int stars = 11;
    for (int s = 0; s < stars; ++s) {
        const int x = int(next() % kCellW);
        const int y = int(next() % kTileH);
        const double bright = 70 + (next() % 1000) / 1000.0 * 120;
        // A few warm stars, a few cool ones.
        const int kind = int(next() % 3);
        const double cr = kind == 0 ? 1.0 : kind == 1 ? 0.8 : 1.0;
        const double cg = kind == 0 ? 1.0 : kind == 1 ? 0.9 : 0.92;
        const double cb = kind == 0 ? 1.0 : kind == 1 ? 1.0 : 0.75;
        add(x, y, bright, cr, cg, cb);
        if (s == 0) {
            // One bright star per period gets a small cross of light.
            add(x, y, 255 - bright, cr, cg, cb);
            for (int k = 1; k <= 2; ++k) {
                const double f = k == 1 ? 90 : 30;
                add(x + k, y, f, cr, cg, cb);
                add(x - k, y, f, cr, cg, cb);
                add(x, y + k, f, cr, cg, cb);
                add(x, y - k, f, cr, cg, cb);
            }
        } else if (s < 4) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                add(x + dx, y + dy, bright * 0.22, cr, cg, cb);
        }
    }
    // Faint dust: single dim pixels.
    for (int s = 0; s < 14; ++s) {
        const int x = int(next() % kCellW);
        const int y = int(next() % kTileH);
        add(x, y, 22 + next() % 30, 0.9, 0.95, 1.0);
    }
    return widenTile(fromFunction(kCellW, kTileH, [&](int x, int y) {
        const int i = y * kCellW + x;
        return rgb(r[i], g[i], b[i]);
    }));
}

// Running-bond red brick. 41 rows make four courses (10, 10, 10 and 11 pixels
// including the mortar joint) and 33 columns make two bricks (16 and 17); odd
// courses are shifted by half a brick. An even number of courses keeps the bond
// continuous across the tile's top and bottom edges.
QImage rengaTile() {
    static const int courseStart[] = {0, 10, 20, 30, 41};
    const QColor mortar(176, 166, 150);
    const QColor brick(160, 62, 44);
    return widenTile(fromFunction(kCellW, kTileH, [&](int x, int y) {
        int course = 0;
        while (y >= courseStart[course + 1]) ++course;
        const int inCourse = y - courseStart[course];
        const int height = courseStart[course + 1] - courseStart[course];
        const int shift = (course & 1) ? 8 : 0;
        const int xs = wrap(x - shift, kCellW);      // position in the course
        const int which = xs < 16 ? 0 : 1;            // which brick of the two
        const int inBrick = which == 0 ? xs : xs - 16;
        const int length = which == 0 ? 16 : 17;

        if (inCourse == 0 || inBrick == 0)
            return shade(mortar, 5 * noise(x, y, 61));

        double d = 12 * noise(course * 2 + which, 0, 62) + 5 * noise(x, y, 63) + 3 * noise(x / 2, y / 2, 64);
        if (inCourse == 1) d += 14;                 // lit top edge
        if (inCourse == height - 1) d -= 18;         // shadowed bottom edge
        if (inBrick == 1) d += 6;
        if (inBrick == length - 1) d -= 10;
        return rgb(brick.red() + d, brick.green() + d * 0.55, brick.blue() + d * 0.45);
    }));
}

// ---------------------------------------------------------------- logo

QImage logoPicture() {
    // The plate fills the whole picture: the logo is painted on every background, so no
    // background colour may show around it.
    QImage img = blank(kLogoW, kLogoH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF plate(0, 0, kLogoW, kLogoH);
    QLinearGradient gold(0, plate.top(), 0, plate.bottom());
    gold.setColorAt(0.0, QColor(255, 236, 128));
    gold.setColorAt(0.45, QColor(250, 212, 70));
    gold.setColorAt(1.0, QColor(214, 160, 30));
    p.fillRect(plate, gold);
    // Bevelled rim: a dark outer edge, light top-left and dark bottom-right inner edges.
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

// ---------------------------------------------------------------- preview

QImage scaled(const QImage& img, int k) {
    return img.scaled(img.width() * k, img.height() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Lays tiles the way the game does: every 33 x 41, left to right, so each
// tile's 34th column is hidden under its right neighbour.
QImage tiled(const QImage& tile, int cols, int rows) {
    QImage out = blank(kCellW * (cols - 1) + tile.width(), kCellH * rows);
    QPainter p(&out);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) p.drawImage(i * kCellW, j * kCellH, tile);
    return out;
}

QImage mockBoard(const QImage& back, const QImage& empty, const std::vector<QImage>& sita,
                 const std::vector<QImage>& ue, const QImage& logo) {
    const int cols = 9, rows = 8;
    const int margin = 2;  // background tiles around the board
    const int tc = cols + 2 * margin + 4, tr = rows + 2 * margin;
    QImage out = tiled(back, tc, tr);
    QPainter p(&out);
    const int ox = margin * kCellW, oy = margin * kCellH;
    // Starting layout of the two back ranks, plus pawns.
    const int backRank[cols] = {1, 2, 3, 4, 5, 4, 3, 2, 1};  // kyou kei gin kin ou ...
    static const int idx[] = {0, 2, 4, 6, 8, 9};             // hu kyou kei gin kin ou
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QImage* img = &empty;
            if (r == 0) img = &ue[idx[backRank[cols - 1 - c]]];
            if (r == 2) img = &ue[0];
            if (r == rows - 3) img = &sita[0];
            if (r == rows - 1) img = &sita[idx[backRank[c]]];
            if (r == 3 && c == 4) img = &ue[7];
            if (r == 4 && c == 2) img = &sita[1];
            if (r == 4 && c == 6) img = &sita[3];
            if (r == 3 && c == 1) img = &ue[5];
            p.drawImage(ox + c * kCellW, oy + r * kCellH, *img);
        }
    p.drawImage(ox + cols * kCellW + kCellW, oy, logo);
    for (int i = 0; i < 10; ++i) {
        p.drawImage(ox + (cols + 1 + i % 5) * kCellW, oy + 3 * kCellH + (i / 5) * kCellH, sita[i]);
        p.drawImage(ox + (cols + 1 + i % 5) * kCellW, oy + 5 * kCellH + (i / 5) * kCellH, ue[i]);
    }
    return out;
}

QImage stackVertically(const std::vector<std::pair<QString, QImage>>& sections) {
    int w = 0, h = 0;
    for (const auto& [label, img] : sections) {
        w = std::max(w, img.width() + 8);
        h += img.height() + 26;
    }
    QImage out = blank(w, h);
    out.fill(QColor(128, 128, 128));
    QPainter p(&out);
    QFont f;
    f.setFamilies({"DejaVu Sans"});
    f.setPixelSize(13);
    p.setFont(f);
    int y = 0;
    for (const auto& [label, img] : sections) {
        p.setPen(Qt::white);
        p.drawText(6, y + 17, label);
        p.drawImage(4, y + 22, img);
        y += img.height() + 26;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed: everything is painted into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1].startsWith("-")) {
        std::fprintf(stderr, "usage: make_art <output-dir> [--preview]\n");
        return 2;
    }
    const QString dir = args[1];
    const bool preview = args.contains("--preview");
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "make_art: cannot create %s\n", qPrintable(dir));
        return 1;
    }

    bool ok = true;
    std::vector<QImage> sita, ue;
    for (const PieceArt& art : kPieces) {
        sita.push_back(piecePicture(art));
        ue.push_back(rotated180(sita.back()));
        ok &= save(sita.back(), dir, QString("sita_%1.png").arg(art.name));
        ok &= save(ue.back(), dir, QString("ue_%1.png").arg(art.name));
    }
    const QImage kara = woodSquare();
    ok &= save(kara, dir, "kara.png");

    const std::pair<const char*, QImage> backgrounds[] = {
        {"haikei_midori.png", midoriTile()}, {"haikei_tatami.png", tatamiTile()},
        {"haikei_take.png", takeTile()},     {"haikei_uchu.png", uchuTile()},
        {"haikei_renga.png", rengaTile()},
    };
    for (const auto& [name, tile] : backgrounds) {
        ok &= checkSeamless(tile, name) && save(tile, dir, name);
    }
    const QImage logo = logoPicture();
    ok &= save(logo, dir, "logo.png");

    if (preview) {
        std::vector<std::pair<QString, QImage>> sections;
        for (const auto& [name, tile] : backgrounds) {
            const QImage t = tiled(tile, 6, 4);
            sections.push_back({QString("%1  6x4 at 1x").arg(name), t});
            sections.push_back({QString("%1  6x4 at 3x").arg(name), scaled(t, 3)});
        }
        const QImage board = mockBoard(backgrounds[0].second, kara, sita, ue, logo);
        sections.push_back({"mock board 1x", board});
        sections.push_back({"mock board 2x", scaled(board, 2)});
        ok &= save(stackVertically(sections), "/tmp", "art_preview.png");
    }
    return ok ? 0 : 1;
}
