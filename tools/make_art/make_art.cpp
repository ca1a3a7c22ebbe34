// make_art: draws every bitmap the game paints on its board -- the pieces, the
// empty square, the background tiles and the title logo -- at its exact pixel
// size, and writes them as 24-bit RGB PNG files. The drawing code is the game's own
// (src/platform/art/art.cpp), which it uses to draw the same pictures at each zoom.
//
//   make_art <output-dir>            write all pictures into <output-dir>
//   make_art <output-dir> --preview  also write /tmp/art_preview.png (tilings
//                                    of the backgrounds and a mock board)
//   make_art <output-dir> --scale S  draw them at S pixels per 1x pixel instead
//
// The output is deterministic: all "randomness" comes from integer hashes and
// a fixed-seed generator, and no painting depends on the time or environment
// (apart from the fonts, which are looked up by family name).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/art/art.h"

namespace {

constexpr int kCellW = 33;
constexpr int kCellH = 41;

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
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
        std::fprintf(stderr, "usage: make_art <output-dir> [--preview] [--scale S]\n");
        return 2;
    }
    const QString dir = args[1];
    const bool preview = args.contains("--preview");
    double scale = 1;
    const int at = int(args.indexOf("--scale"));
    if (at > 0) {
        bool ok = false;
        scale = at + 1 < args.size() ? args[at + 1].toDouble(&ok) : 0;
        if (!ok || scale < 1 || scale > 8) {
            std::fprintf(stderr, "make_art: --scale needs a number from 1 to 8\n");
            return 2;
        }
    }
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "make_art: cannot create %s\n", qPrintable(dir));
        return 1;
    }

    bool ok = true;
    const std::vector<QImage> pictures = art::drawPictures(scale);
    const std::vector<QString>& names = art::pictureNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (scale == 1 && names[i].startsWith("haikei_"))
            ok &= art::checkSeamless(pictures[i], qPrintable(names[i]));
        ok &= save(pictures[i], dir, names[i] + ".png");
    }

    if (preview && scale == 1) {
        auto named = [&](const QString& n) {
            return pictures[size_t(std::find(names.begin(), names.end(), n) - names.begin())];
        };
        static const char* pieceOrder[] = {"hu", "to", "kyou", "narikyou", "kei", "narikei", "gin", "narigin", "kin", "ou"};
        std::vector<QImage> sita, ue;
        for (const char* p : pieceOrder) {
            sita.push_back(named(QString("sita_") + p));
            ue.push_back(named(QString("ue_") + p));
        }
        std::vector<std::pair<QString, QImage>> sections;
        for (const char* name : {"haikei_midori", "haikei_tatami", "haikei_take", "haikei_uchu", "haikei_renga"}) {
            const QImage t = tiled(named(name), 6, 4);
            sections.push_back({QString("%1.png  6x4 at 1x").arg(name), t});
            sections.push_back({QString("%1.png  6x4 at 3x").arg(name), scaled(t, 3)});
        }
        const QImage board = mockBoard(named("haikei_midori"), named("kara"), sita, ue, named("logo"));
        sections.push_back({"mock board 1x", board});
        sections.push_back({"mock board 2x", scaled(board, 2)});
        ok &= save(stackVertically(sections), "/tmp", "art_preview.png");
    }
    return ok ? 0 : 1;
}
