// make_icon: draws the program's icon -- the king's piece 王将, a pale yellow
// five-sided piece like the ones on the board, standing on a transparent
// background -- at the sizes a desktop asks for, and once more as SVG.
//
//   make_icon <output-dir>   writes zazu_48.png, zazu_64.png, zazu_128.png,
//                            zazu_256.png (32-bit RGBA) and zazu.svg
//
// Each PNG is painted at its own size rather than scaled down from a big one:
// the edges are placed on the pixel grid and the characters are drawn as hinted
// text, so the small icons stay sharp. The SVG carries the same drawing at 256
// with the characters as outlines, so it needs no font to show. The output is
// deterministic (it depends only on the fonts, looked up by family name).

#include <QByteArray>
#include <QDir>
#include <QFile>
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

#include <cmath>
#include <cstdio>

namespace {

// The game's piece, in its 33 x 41 square: apex, shoulders and foot.
constexpr double kApexY = 1.5, kShoulderY = 8.8, kFootY = 38.5;
constexpr double kShoulderHalf = 10.7, kFootHalf = 13.1;

const QColor kFaceTop(255, 243, 196);
const QColor kFaceBottom(247, 226, 165);
const QColor kEdge(150, 108, 52);
const QColor kSideTop(214, 170, 104);
const QColor kSideBottom(172, 124, 64);
const QColor kInk(16, 12, 8);

// Everything needed to draw the icon at one size, in pixels of that size.
struct Layout {
    int size;
    double edge;       // outline width
    QPolygonF face;    // apex, right shoulder, right foot, left foot, left shoulder
    double side;       // how far the piece's thickness shows below its face
    int textPx;        // pixel size of the two characters
    double upperY, lowerY;  // centres of their ink boxes
    double centreX;
};

// A line of odd width is sharp when it runs along a pixel centre; of even
// width, along a pixel border.
double snap(double v, double width) {
    return (int(std::lround(width)) % 2) ? std::floor(v) + 0.5 : std::round(v);
}

Layout layoutFor(int size) {
    Layout l;
    l.size = size;
    l.edge = std::max(1.0, std::round(size / 60.0));
    // The piece keeps the board piece's proportions, a little under the full
    // height so its thickness and outline fit inside the square.
    const double top = 0.02 * size, foot = 0.93 * size;
    const double k = (foot - top) / (kFootY - kApexY);
    l.centreX = size / 2.0;
    const double apex = snap(top + l.edge / 2, l.edge);
    const double shoulder = snap(top + (kShoulderY - kApexY) * k, l.edge);
    const double footY = snap(foot, l.edge);
    const double sh = std::round(kShoulderHalf * k * 2) / 2;
    const double fh = std::round(kFootHalf * k * 2) / 2;
    l.face = QPolygonF{{l.centreX, apex},          {l.centreX + sh, shoulder}, {l.centreX + fh, footY},
                       {l.centreX - fh, footY},    {l.centreX - sh, shoulder}};
    l.side = std::max(2.0, std::round(0.042 * size));
    l.textPx = int(std::lround(0.335 * size));
    const double faceH = footY - apex;
    l.upperY = apex + 0.405 * faceH;
    l.lowerY = apex + 0.765 * faceH;
    return l;
}

QFont minchoFont(int pixelSize) {
    QFont f;
    f.setFamilies({"IPAPMincho", "IPAMincho"});
    f.setPixelSize(pixelSize);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The king's characters are drawn a little heavier than the font's bold: the
// glyph's outline is laid underneath, stroked with a pen of this width (in
// pixels, for the text size) at part strength, as on the board.
double underlayWidth(int textPx) { return textPx / 20.0; }
constexpr double kUnderlayOpacity = 1.0;

QPainterPath closedPath(const QPolygonF& poly) {
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

QPolygonF shifted(const QPolygonF& poly, double dy) { return poly.translated(0, dy); }

QLinearGradient faceGradient(const Layout& l) {
    QLinearGradient g(0, l.face[0].y(), 0, l.face[2].y());
    g.setColorAt(0.0, kFaceTop);
    g.setColorAt(1.0, kFaceBottom);
    return g;
}

QLinearGradient sideGradient(const Layout& l) {
    QLinearGradient g(0, l.face[2].y(), 0, l.face[2].y() + l.side);
    g.setColorAt(0.0, kSideTop);
    g.setColorAt(1.0, kSideBottom);
    return g;
}

// Where a character is drawn so that the centre of its ink box lands on
// (cx, cy), snapped to whole pixels so the hinted stems stay on pixel columns.
QPointF textOrigin(const QFont& font, const QString& ch, double cx, double cy, bool whole) {
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(ch);
    double x = cx - ink.center().x(), y = cy - ink.center().y();
    if (whole) {
        x = std::round(x);
        y = std::round(y);
    }
    return {x, y};
}

QImage drawIcon(const Layout& l) {
    QImage img(l.size, l.size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPen edgePen(kEdge, l.edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);

    // The piece's thickness: its outline once more, lower down, shows as a
    // band of darker wood under the face.
    p.setPen(edgePen);
    p.setBrush(sideGradient(l));
    p.drawPath(closedPath(shifted(l.face, l.side)));

    p.setBrush(faceGradient(l));
    p.drawPath(closedPath(l.face));

    const QFont font = minchoFont(l.textPx);
    const QString chars = QString::fromUtf8("王将");
    const double ys[] = {l.upperY, l.lowerY};
    for (int i = 0; i < 2; ++i) {
        const QString ch = chars.mid(i, 1);
        const QPointF at = textOrigin(font, ch, l.centreX, ys[i], true);
        QPainterPath glyph;
        glyph.addText(at, font, ch);
        p.setOpacity(kUnderlayOpacity);
        p.setPen(QPen(kInk, underlayWidth(l.textPx), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kInk);
        p.drawPath(glyph);
        p.setOpacity(1);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(at, ch);
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------- SVG

QString num(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    return s == "-0" ? "0" : s;
}

QString pathData(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += QString("M%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isLineTo()) {
            d += QString("L%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), to = path.elementAt(i + 2);
            d += QString("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(to.x), num(to.y));
            i += 2;
        }
    }
    return d;
}

QString polygonData(const QPolygonF& poly) {
    QString d;
    for (int i = 0; i < poly.size(); ++i)
        d += QString("%1%2 %3").arg(i ? "L" : "M", num(poly[i].x()), num(poly[i].y()));
    return d + "Z";
}

QString gradientDef(const char* id, const QLinearGradient& g) {
    QString s = QString("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" "
                        "x2=\"0\" y2=\"%3\">")
                    .arg(id, num(g.start().y()), num(g.finalStop().y()));
    for (const auto& [at, color] : g.stops())
        s += QString("<stop offset=\"%1\" stop-color=\"%2\"/>").arg(num(at), color.name());
    return s + "</linearGradient>";
}

QString svgIcon(const Layout& l) {
    const QString edge = QString("stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"miter\"")
                             .arg(kEdge.name(), num(l.edge));
    QString s;
    s += QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                 "viewBox=\"0 0 %1 %1\">\n")
             .arg(l.size);
    s += "<title>zazu</title>\n";
    s += "<defs>" + gradientDef("side", sideGradient(l)) + gradientDef("face", faceGradient(l)) + "</defs>\n";
    s += QString("<path d=\"%1\" fill=\"url(#side)\" %2/>\n").arg(polygonData(shifted(l.face, l.side)), edge);
    s += QString("<path d=\"%1\" fill=\"url(#face)\" %2/>\n").arg(polygonData(l.face), edge);

    // The characters as outlines, centred exactly (no pixel grid to keep to).
    const QFont font = minchoFont(l.textPx);
    const QString chars = QString::fromUtf8("王将");
    const double ys[] = {l.upperY, l.lowerY};
    QString glyphs;
    for (int i = 0; i < 2; ++i) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, chars.mid(i, 1));
        const QRectF box = glyph.boundingRect();
        glyphs += pathData(glyph.translated(l.centreX - box.center().x(), ys[i] - box.center().y()));
    }
    s += QString("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" stroke-opacity=\"%4\" "
                 "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n")
             .arg(glyphs, kInk.name(), num(underlayWidth(l.textPx)), num(kUnderlayOpacity));
    s += QString("<path d=\"%1\" fill=\"%2\"/>\n").arg(glyphs, kInk.name());
    s += "</svg>\n";
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed: everything is painted into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith("-")) {
        std::fprintf(stderr, "usage: make_icon <output-dir>\n");
        return 2;
    }
    const QString dir = args[1];
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "make_icon: cannot create %s\n", qPrintable(dir));
        return 1;
    }
    const QFont probe = minchoFont(16);
    if (!QFontInfo(probe).family().contains("Mincho")) {
        std::fprintf(stderr, "make_icon: the IPA Mincho font is missing (fonts-ipafont-mincho)\n");
        return 1;
    }

    bool ok = true;
    for (int size : {48, 64, 128, 256}) {
        const QString path = QString("%1/zazu_%2.png").arg(dir).arg(size);
        if (!drawIcon(layoutFor(size)).save(path, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    ok &= writeFile(dir + "/zazu.svg", svgIcon(layoutFor(256)).toUtf8());
    return ok ? 0 : 1;
}
