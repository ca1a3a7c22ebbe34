// The real window off screen: the start position's pixels land in the right cells.
#include <filesystem>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QThread>
#include <QTime>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/controls.h"
#include "game/zazu.h"
#include "platform/art/art.h"
#include "platform/conf_file.h"
#include "platform/menu_table.h"
#include "platform/move_list_pane.h"
#include "platform/picture_cache.h"
#include "platform/qt_window.h"
#include "platform/record_panel.h"
#include "platform/time_of_day.h"
#include "platform/window_zoom.h"
#include "platform/zoom_file.h"
#include "records/text_files.h"
#include "rules/moves.h"
#include "rules/rules.h"
#include "sound/silent_sound.h"

using namespace zazu;

namespace {

QApplication* app() {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The game reads and writes its settings in the working folder: use a fresh one.
        static char tmpl[] = "/tmp/zazu-window-XXXXXX";
        if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(tmpl, ignored);
        });
        return new QApplication(argc, argv);
    }();
    return a;
}

// The real window with its message boxes recorded instead of shown: a test never waits on a
// modal dialog.
struct TestWindow : QtWindow {
    std::vector<std::string> boxes;
    Answer messageBox(const std::string& text, const std::string& title, BoxKind) override {
        boxes.push_back(title + ": " + text);
        return Answer::Yes;
    }
};

template <class Window = TestWindow>
struct LoadedIn {
    Window window;
    SilentSound sound;
    Zazu game{window, sound};
    LoadedIn() {
        window.setEvents(&game);
        game.windowLoad();
    }
};
using Loaded = LoadedIn<>;

// Top-left pixel of grid cell (x, y): 15 twips per pixel, rounded.
QPoint cellOrigin(double x, double y) {
    return {twipsToPixels(BAN_X0 + x * MASU_W), twipsToPixels(BAN_Y0 + y * MASU_H)};
}

QImage picture(const char* file) {
    return QImage(QString(":/pictures/%1.png").arg(file)).convertToFormat(QImage::Format_RGB32);
}

// The inside of the cell (without its one-pixel outline) equals the picture's inside.
bool cellShows(const QImage& surface, double x, double y, const QImage& pic) {
    const QPoint o = cellOrigin(x, y);
    for (int px = 1; px < 32; ++px)
        for (int py = 1; py < 40; ++py) {
            const QPoint at = o + QPoint(px, py);
            if (!surface.rect().contains(at)) continue;
            if (surface.pixel(at) != pic.pixel(px, py)) return false;
        }
    return true;
}

int countColour(const QImage& surface, double x, double y, QRgb colour) {
    const QPoint o = cellOrigin(x, y);
    int n = 0;
    for (int px = 0; px < 33; ++px)
        for (int py = 0; py < 41; ++py)
            if (surface.pixel(o + QPoint(px, py)) == colour) ++n;
    return n;
}

// Pixels where a yellow text covers a dark background (edges are anti-aliased).
int countYellowish(const QImage& surface, double x, double y) {
    const QPoint o = cellOrigin(x, y);
    int n = 0;
    for (int px = 0; px < 33; ++px)
        for (int py = 0; py < 41; ++py) {
            const QColor c = surface.pixelColor(o + QPoint(px, py));
            n += c.red() > 160 && c.green() > 160 && c.blue() < 110;
        }
    return n;
}

bool outlined(const QImage& surface, double x, double y, QRgb colour) {
    const QPoint o = cellOrigin(x, y);
    // The clock under the board's left corner is drawn after the board; its cleared cell (0, 9)
    // is a tile one pixel wider than a cell and covers the corner pixel of square (1, 8).
    const QPoint coveredCorner = cellOrigin(1, 9);
    for (int i = 0; i <= 33; ++i) {
        if (surface.pixel(o + QPoint(i, 0)) != colour) return false;
        if (o + QPoint(i, 41) != coveredCorner && surface.pixel(o + QPoint(i, 41)) != colour) return false;
    }
    for (int j = 0; j <= 41; ++j) {
        if (o + QPoint(0, j) != coveredCorner && surface.pixel(o + QPoint(0, j)) != colour) return false;
        if (surface.pixel(o + QPoint(33, j)) != colour) return false;
    }
    return true;
}

const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);

}  // namespace

TEST(Window, StartPositionBoardAndOutlines) {
    app();
    Loaded w;
    const QImage& s = w.window.surface().image();
    const char* back[10] = {"", "kyou", "kei", "gin", "kin", "ou", "kin", "gin", "kei", "kyou"};
    for (int x = 1; x <= 9; ++x) {
        EXPECT_TRUE(cellShows(s, x, 1, picture((std::string("ue_") + back[x]).c_str()))) << x;
        EXPECT_TRUE(cellShows(s, x, 3, picture("ue_hu"))) << x;
        EXPECT_TRUE(cellShows(s, x, 6, picture("sita_hu"))) << x;
        EXPECT_TRUE(cellShows(s, x, 8, picture((std::string("sita_") + back[x]).c_str()))) << x;
        for (int y : {2, 4, 5, 7}) EXPECT_TRUE(cellShows(s, x, y, picture("kara"))) << x << "," << y;
        for (int y = 1; y <= 8; ++y) EXPECT_TRUE(outlined(s, x, y, kGreen)) << x << "," << y;
    }
}

TEST(Window, StandsLabelsLogoAndBackground) {
    app();
    Loaded w;
    // Pieces in both hands, and the space background, which redraws the whole window.
    GameRecord start;
    start.start.SITA_MOCHI.set(1, 3);
    start.start.SITA_MOCHI_SU = 3;
    start.start.UE_MOCHI.set(5, 12);
    start.start.UE_MOCHI_SU = 12;
    w.game.model().load(start);
    w.game.onMenu(kSpaceItem);
    const QImage& s = w.window.surface().image();

    // Bottom stand: pawns on row 4 with a red count beside; the rest empty, all outlined.
    EXPECT_TRUE(cellShows(s, 11, 4, picture("sita_hu")));
    EXPECT_GT(countColour(s, 12, 4, kRed), 10);
    for (int r = 5; r <= 8; ++r) {
        EXPECT_TRUE(cellShows(s, 11, r, picture("kara"))) << r;
        EXPECT_EQ(countColour(s, 12, r, kRed), 0) << r;
        EXPECT_TRUE(outlined(s, 11, r, kGreen)) << r;
    }
    // Top stand: the gold at the top with a two-digit count.
    EXPECT_TRUE(cellShows(s, -1, 1, picture("ue_kin")));
    EXPECT_GT(countColour(s, 0, 1, kRed), 20);
    for (int r = 2; r <= 5; ++r) EXPECT_TRUE(cellShows(s, -1, r, picture("kara"))) << r;

    // Labels in yellow over the background, above every column and right of every row.
    for (int x = 1; x <= 9; ++x) EXPECT_GT(countYellowish(s, x, 0), 10) << x;
    for (int y = 1; y <= 8; ++y) EXPECT_GE(countYellowish(s, 10, y), 8) << y;

    // Background everywhere else, e.g. far left, below the board, far right.
    const QImage tile = picture("haikei_uchu");
    for (auto [x, y] : {std::pair{-2, 3}, {4, 9}, {5, 11}, {16, 6}, {13, 12}, {11, 3}})
        EXPECT_TRUE(cellShows(s, x, y, tile)) << x << "," << y;

    // The logo with its top-left corner on grid point (11.5, 0).
    const QImage logo = picture("logo");
    const QPoint o = cellOrigin(11.5, 0);
    int same = 0;
    for (int px = 0; px < logo.width(); ++px)
        for (int py = 0; py < logo.height(); ++py) same += s.pixel(o + QPoint(px, py)) == logo.pixel(px, py);
    EXPECT_EQ(same, logo.width() * logo.height());
}

TEST(Window, PictureSizes) {
    app();
    QtWindow w;  // registers the pictures
    EXPECT_EQ(picture("kara").size(), QSize(33, 41));
    EXPECT_EQ(picture("ue_ou").size(), QSize(33, 41));
    EXPECT_EQ(picture("haikei_take").size(), QSize(34, 41));
    EXPECT_EQ(picture("logo").size(), QSize(132, 69));
}

TEST(Window, MenuBarAndCaption) {
    app();
    Loaded w;
    EXPECT_EQ(w.window.windowTitle().toStdString(), "Ravaro zazu");
    EXPECT_TRUE(w.window.isChecked("LEVEL3"));
    EXPECT_TRUE(w.window.isChecked("MIDORI"));  // the settings' default background
    EXPECT_FALSE(w.window.isChecked("TATAMI"));
    EXPECT_TRUE(w.window.boxes.empty());
    EXPECT_FALSE(w.window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Every item can be chosen.
    EXPECT_TRUE(w.window.menuEnabled("OWARI"));
    EXPECT_TRUE(w.window.menuEnabled("START"));
}

TEST(Window, RecordFilesNamedInCodePage932AreListedAndOpenedByTheirBytes) {
    app();
    Loaded w;
    w.window.show();  // the panel's controls count as shown only in a shown window
    const std::string dir = QDir::currentPath().toStdString() + "/code-page-names";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    auto cp932 = [](const std::string& utf8) {
        std::string out;
        EXPECT_TRUE(toCp932(utf8, out));
        return out;
    };
    // A record of `moves` moves, so that the one opened can be told by its length.
    auto record = [&](const std::string& name, int moves) {
        std::ofstream f(dir + "/" + name, std::ios::binary);
        f << "game\r\nA\r\nB\r\n";
        // The first pawn moves of a game, which a record must describe.
        const char* const lines[] = {" 7675 -10 -10   0    0    0    0    0\r\n",
                                     " 3334  10  10   0    0    0    0    0\r\n",
                                     " 2625 -10 -10   0    0    0    0    0\r\n"};
        for (int i = 0; i < moves; ++i) f << lines[i];
    };
    record("b.棋譜", 1);
    record("将棋.棋譜", 1);
    record(cp932("将棋.棋譜"), 3);  // shows as the name above
    record(cp932("平手") + ".棋譜", 2);
    record(cp932("平手.txt"), 1);  // not a record
    record("." + cp932("隠し.棋譜"), 1);
    ASSERT_EQ(mkdir((dir + "/" + cp932("箱.棋譜")).c_str(), 0755), 0);

    RecordPanel& panel = w.window.panel();
    auto open = [&](const char* shown) {
        w.game.onMenu("KIFU_READ");
        EXPECT_TRUE(panel.chooseFolder(QString::fromStdString(dir)));
        w.window.boxes.clear();
        EXPECT_TRUE(panel.clickFile(QString::fromUtf8(shown))) << shown;
        return int(w.game.model().log().TEJUN_SU);
    };
    w.game.onMenu("KIFU_READ");
    ASSERT_TRUE(panel.chooseFolder(QString::fromStdString(dir)));
    EXPECT_EQ(panel.fileNames(),
              (QStringList{"b.棋譜", "将棋.棋譜", "将棋.棋譜", "平手.棋譜"}))
        << panel.fileNames().join(" | ").toStdString();

    EXPECT_EQ(open("平手.棋譜"), 2);
    EXPECT_EQ(w.window.boxes.front(), "棋譜:  読み込みました");
    EXPECT_EQ(open("将棋.棋譜"), 1);  // of two equal texts, the file of exactly that name

    // A click on the other one opens the file of code page 932 bytes.
    w.game.onMenu("KIFU_READ");
    ASSERT_TRUE(panel.chooseFolder(QString::fromStdString(dir)));
    QListWidget* list = nullptr;
    for (QListWidget* l : w.window.findChildren<QListWidget*>())
        if (l->count() == 4 && l->item(0)->text() == "b.棋譜") list = l;
    ASSERT_NE(list, nullptr);
    emit list->itemClicked(list->item(2));
    EXPECT_EQ(int(w.game.model().log().TEJUN_SU), 3);
}

// ---- zoom ------------------------------------------------------------------------------------

namespace {

// Records where the surface's mouse presses land, in twips.
struct Clicks : WindowEvents {
    std::vector<std::pair<double, double>> at;
    void onMenu(const std::string&) override {}
    void onMouseDown(int, double X, double Y) override { at.push_back({X, Y}); }
    void onKey(int) override {}
    void onClose() override {}
    void onTimer() override {}
    void onFileClick(const std::string&) override {}
    void onReturnClick() override {}
    void onMoveListClick(int) override {}
};

void pressAt(QtWindow& w, QPointF px) {
    QWidget* s = &w.surface();
    QMouseEvent ev(QEvent::MouseButtonPress, px, s->mapToGlobal(px), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &ev);
}

QImage nearestNeighbour(const QImage& img, QSize size) {
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int differing(const QImage& a, const QImage& b, QPoint at) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += a.pixel(at + QPoint(x, y)) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(Zoom, EveryStepSizesTheSurfaceMapsClicksAndDrawsItsOwnPictures) {
    app();
    Loaded w;
    const std::map<int, QImage> ones = PictureCache::drawAll(1);
    for (double z : zoomSteps()) {
        SCOPED_TRACE("zoom " + std::to_string(z));
        w.window.windowZoom().setZoom(z);
        ASSERT_EQ(w.window.windowZoom().zoom(), z);
        const QImage& s = w.window.surface().image();
        EXPECT_EQ(s.size(), QSize(int(std::lround(600 * z)), int(std::lround(534 * z))));

        // A press at the centre of each board and stand cell, in device pixels, names that cell.
        Clicks clicks;
        w.window.setEvents(&clicks);
        std::vector<std::pair<int, int>> cells;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) cells.push_back({x, y});
        for (int r = 4; r <= 8; ++r) cells.push_back({11, r});
        for (int r = 1; r <= 5; ++r) cells.push_back({-1, r});
        for (auto [x, y] : cells) {
            const double l = w.window.surface().toDevice(BAN_X0 + x * MASU_W), r = w.window.surface().toDevice(BAN_X0 + (x + 1) * MASU_W);
            const double t = w.window.surface().toDevice(BAN_Y0 + y * MASU_H), b = w.window.surface().toDevice(BAN_Y0 + (y + 1) * MASU_H);
            pressAt(w.window, QPointF((l + r) / 2, (t + b) / 2));
        }
        w.window.setEvents(&w.game);
        ASSERT_EQ(clicks.at.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(int(std::floor((clicks.at[i].first - BAN_X0) / MASU_W)), cells[i].first) << i;
            EXPECT_EQ(int(std::floor((clicks.at[i].second - BAN_Y0) / MASU_H)), cells[i].second) << i;
        }

        // The bottom king's square shows the king drawn at this zoom, inside its outline; above
        // 1x that picture is not the 1x one enlarged.
        const std::map<int, QImage> pics = PictureCache::drawAll(z);
        // Each picture is its 1x size times the zoom, rounded up: one painted at the same point
        // as another and no smaller covers it at every zoom.
        for (const auto& [code, pic] : pics) {
            const QSizeF t = PictureCache::twips(code);
            EXPECT_EQ(pic.size(), QSize(int(std::ceil(t.width() / 15 * z - 1e-9)), int(std::ceil(t.height() / 15 * z - 1e-9))))
                << code;
        }
        const QImage& king = pics.at(-950);
        EXPECT_EQ(king.size(), QSize(int(std::ceil(33 * z)), int(std::ceil(41 * z))));
        const QPoint o(w.window.surface().toDevice(BAN_X0 + 5 * MASU_W), w.window.surface().toDevice(BAN_Y0 + 8 * MASU_H));
        const int lw = int(std::lround(z));
        const QImage inside = king.copy(lw, lw, king.width() - 2 * lw, king.height() - 2 * lw);
        EXPECT_EQ(differing(s, inside, o + QPoint(lw, lw)), 0);
        // The outline is as wide as the zoom, rounded.
        for (int i = 0; i < lw; ++i) EXPECT_EQ(s.pixel(o + QPoint(i, king.height() / 2)), kGreen) << i;
        EXPECT_NE(s.pixel(o + QPoint(lw, king.height() / 2)), kGreen);
        if (z != 1) {
            const int area = king.width() * king.height();
            EXPECT_GT(differing(nearestNeighbour(ones.at(-950), king.size()), king, {}), area / 5);
            for (int code : {0, 3, 5, 1})
                EXPECT_GT(differing(nearestNeighbour(ones.at(code), pics.at(code).size()), pics.at(code), {}),
                          pics.at(code).width() * pics.at(code).height() / 5)
                    << code;
        }
    }
}

TEST(Zoom, OneTimesIsUnchangedAndDrawnByTheSameCode) {
    app();
    Loaded w;
    w.game.onMenu(kBambooItem);
    const QImage before = w.window.surface().image().copy();
    w.window.windowZoom().setZoom(3);
    w.window.windowZoom().setZoom(1);
    EXPECT_EQ(w.window.surface().image(), before);
    // The drawing code gives the committed pictures at 1x, pixel for pixel.
    const std::vector<QImage> drawn = art::drawPictures(1);
    const std::vector<QString>& names = art::pictureNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(drawn[i], picture(qPrintable(names[i]))) << names[i].toStdString();
}

// The window makes each picture as it is first painted: the same pixels as all drawn at once.
TEST(Zoom, EachPictureMadeAloneIsTheOneDrawnWithTheRest) {
    app();
    for (double z : {1.0, 1.5, 4.0}) {
        const std::map<int, QImage> all = PictureCache::drawAll(z);
        ASSERT_EQ(all.size(), 27u);
        for (const auto& [code, img] : all) EXPECT_EQ(PictureCache::make(code, z), img) << z << " " << code;
        EXPECT_TRUE(PictureCache::make(7, z).isNull());
    }
}

// What the surface keeps to redraw itself at another zoom stays short, and drawing it again
// from there gives the same surface as drawing at that zoom from the start.
TEST(Zoom, ChangingTheZoomRedrawsWhatIsOnTheSurface) {
    app();
    // The clocks read a fixed time, so both windows show the same.
    struct FixedClock : TestWindow {
        float timeOfDay() override { return 36000; }
        void waitSeconds(double) override {}
    };
    struct Game : LoadedIn<FixedClock> {
        void play() {
            game.onMenu("SENTE");
            game.onMouseDown(1, BAN_X0 + 3.5 * MASU_W, BAN_Y0 + 6.5 * MASU_H);
            game.onMouseDown(1, BAN_X0 + 3.5 * MASU_W, BAN_Y0 + 5.5 * MASU_H);
            for (int i = 0; i < 400; ++i) game.redrawScreen();
            game.onMouseDown(1, BAN_X0 + 8.5 * MASU_W, BAN_Y0 + 6.5 * MASU_H);  // picked, outlined
        }
    };
    Game late;
    late.play();
    EXPECT_LT(late.window.surface().keptDrawings(), 8000u);
    late.window.windowZoom().setZoom(2.5);
    Game early;
    early.window.windowZoom().setZoom(2.5);
    early.play();
    EXPECT_TRUE(late.window.surface().image() == early.window.surface().image());
}

// ---- what the surface keeps to draw itself again ------------------------------------------------

namespace {

// Grid point (x, y) in twips.
QPointF gridPoint(double x, double y) { return {BAN_X0 + x * MASU_W, BAN_Y0 + y * MASU_H}; }

}  // namespace

// Drawn at 1x and then again at another zoom from what it kept, the surface equals a fresh one
// that drew everything at that zoom; and what is hidden at every zoom is not kept: an outline of
// the same rectangle drawn again (in any colour), a picture at the same point under a later one
// at least as large, anything all of whose bounds later pictures cover.
TEST(DrawingStore, KeepsWhatShowsAndDrawsItAgainAsItWas) {
    app();
    using Op = std::function<void(Surface&)>;
    auto pict = [](int code, double x, double y) -> Op {
        return [=](Surface& s) { s.paintPicture(code, gridPoint(x, y).x(), gridPoint(x, y).y()); };
    };
    auto box = [](int colour, double x, double y) -> Op {
        return [=](Surface& s) {
            s.drawBox(colour, gridPoint(x, y).x(), gridPoint(x, y).y(), gridPoint(x + 1, y + 1).x(), gridPoint(x + 1, y + 1).y());
        };
    };
    auto text = [](const char* t, double x, double y, double size) -> Op {
        return [=](Surface& s) { s.printText(t, gridPoint(x, y).x(), gridPoint(x, y).y(), 15, size, true); };
    };
    const struct {
        const char* what;
        std::vector<Op> ops;
        std::size_t kept;
    } cases[] = {
        {"an outline drawn again in another colour", {box(12, 3, 3), text("一", 3.2, 3.3, 12), box(2, 3, 3)}, 2},
        {"outlines of two cells", {box(12, 3, 3), box(12, 4, 3)}, 2},
        {"an outline under the picture of its cell, whose right and bottom edges lie in the next cells",
         {box(12, 3, 3), pict(0, 3, 3)}, 2},
        {"an outline under the pictures of its cell and the next ones",
         {box(12, 3, 3), pict(0, 3, 3), pict(0, 4, 3), pict(0, 3, 4), pict(0, 4, 4)}, 4},
        {"a piece painted again on its cell (it may reach a pixel past the cell)", {pict(-10, 3, 3), pict(10, 3, 3)}, 1},
        {"a piece under a background tile at the same point", {pict(-10, 3, 3), pict(2, 3, 3)}, 1},
        {"a tile under a piece at the same point: the tile's last column shows", {pict(2, 3, 3), pict(-10, 3, 3)}, 2},
        {"a text under the picture of its cell", {text("一", 3.2, 3.3, 12), pict(2, 3, 3)}, 1},
        {"a text reaching past the picture", {text("手目", 3.8, 3.3, 10), pict(2, 3, 3)}, 2},
        {"a text under the pictures of the cells it spans", {text("手目", 3.8, 3.3, 10), pict(2, 3, 3), pict(2, 4, 3)}, 2},
        {"a text printed twice: the second blends with the first", {text("一", 3.2, 3.3, 12), text("一", 3.2, 3.3, 12)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface kept(nullptr, {}, {});
        for (const Op& op : c.ops) op(kept);
        EXPECT_EQ(kept.keptDrawings(), c.kept);
        for (double z : {1.5, 2.5, 1.0}) {
            Surface fresh(nullptr, {}, {});
            fresh.setScale(z, 1);
            for (const Op& op : c.ops) op(fresh);
            kept.setScale(z, 1);
            EXPECT_TRUE(kept.image() == fresh.image()) << z;
        }
    }
}

// A text is drawn clipped to what it may touch. The game's texts, printed at 1x or at 4x, lie
// wholly inside their clip at every zoom: the pixels along its edge stay as they were.
TEST(DrawingStore, TheGamesTextsLieWithinTheirClipAtEveryZoom) {
    app();
    const struct {
        const char* text;
        double size, x, y;
    } texts[] = {
        {" 9 ", 16, 1.2, 0.5},    {" 1 ", 16, 9.1, 0.4},     {" 100 ", 12, 13.0, 4.3},   {" 5 ", 12, 13.3, 4.4},
        {"一", 12, 10.2, 1.4},    {"八", 12, 10.1, 8.3},     {"手目", 10, 14.0, 4.3},    {"７六歩", 12, 12.1, 3.2},
        {"LEVEL", 10, -2.0, 0.2}, {"00:00:05", 12, 13.1, 9.3}, {"思考中", 12, 4.0, 4.4}, {"春の大会", 12, 1.0, 9.1},
        {"ﾊﾝﾃﾞｨｷｬｯﾌﾟ:10級", 10, 11.2, 2.2}, {"ﾊﾝﾃﾞｨｷｬｯﾌﾟ:名人", 10, 11.1, 2.1},
    };
    const QRgb background = paletteColour(2).rgb();
    for (const auto& t : texts) {
        for (double printed : {1.0, 4.0}) {
            SCOPED_TRACE(std::string(t.text) + " printed at " + std::to_string(printed));
            Surface s(nullptr, {}, {});
            s.setScale(printed, 1);
            const QPointF at = gridPoint(t.x, t.y);
            s.printText(t.text, at.x(), at.y(), 14, t.size, true);
            const QRect bounds = s.textBounds(t.text, at.x(), at.y(), t.size, true);
            for (double z : zoomSteps()) {
                s.setScale(z, 1);
                const QRect clip = s.toDevice(bounds) & s.image().rect();
                int inked = 0, onEdge = 0;
                for (int y = clip.top(); y <= clip.bottom(); ++y)
                    for (int x = clip.left(); x <= clip.right(); ++x) {
                        if (s.image().pixel(x, y) == background) continue;
                        ++inked;
                        onEdge += x == clip.left() || x == clip.right() || y == clip.top() || y == clip.bottom();
                    }
                EXPECT_GT(inked, 0) << z;
                EXPECT_EQ(onEdge, 0) << z;
            }
        }
    }
}

namespace {

// A window whose clock moves on a tenth of a second at each reading, and which keeps no games:
// two of them given the same events draw the same.
struct SteadyWindow : TestWindow {
    double clock = 36000;
    float timeOfDay() override { return float(clock += 0.1); }
    void waitSeconds(double s) override { clock += s; }
    std::string keptGamesFolder() const override { return ""; }
};

// A long two-person game of random clicks, each side mostly on its own pieces, with now and then
// a step back or forth, a reversal, a change of background or of guidance, and clock ticks: what
// a long session draws. The same seed plays the same game at any zoom.
struct LongGame {
    SteadyWindow window;
    SilentSound sound;
    Zazu game{window, sound};
    std::mt19937 random{20240601};
    int moves = 0;  // made or stepped forward, over all the games played

    explicit LongGame(double zoom) {
        window.setEvents(&game);
        window.windowZoom().setZoom(zoom);
        game.windowLoad();
    }
    // Plays on until `total` moves have been made, or the number of steps allowed runs out.
    void playTo(int total) {
        static const char* const kMenus[] = {"REPLAY", "AFTER", "REPLAY", "AFTER", "REVERSE", "TATAMI", "MIDORI", "SIDOU"};
        for (int step = 0; step < 50 * total && moves < total; ++step) {
            const GameModel& g = game.model();
            moves += std::max(0, int(g.moveNumber()) - last);
            last = g.moveNumber();
            if (g.sides().TEBAN == 0) {
                game.onMenu("START");
                continue;
            }
            const unsigned r = random();
            if (r % 97 == 0) {
                game.onMenu(kMenus[random() % std::size(kMenus)]);
                continue;
            }
            if (r % 5 == 0) {
                game.onTimer();
                continue;
            }
            const bool bottom = g.sides().TEBAN == g.sides().SITA_TEBAN;
            const Position& pos = g.position();
            std::vector<std::pair<int, int>> own;
            for (int x = 1; x <= 9; ++x)
                for (int y = 1; y <= 8; ++y)
                    if (bottom ? pos.BAN(x, y) <= -10 : pos.BAN(x, y) >= 10) own.push_back({x, y});
            for (int k = 1; k <= 5; ++k)
                if (bottom ? pos.SITA_MOCHI(k) > 0 : pos.UE_MOCHI(k) > 0) own.push_back(bottom ? std::pair{11, k + 3} : std::pair{-1, 6 - k});
            // Mostly a piece of its own, then a square near it.
            std::pair<int, int> cell{int(random() % 9) + 1, int(random() % 8) + 1};
            if (picked) {
                if (picked->first >= 1 && picked->first <= 9 && random() % 4) {
                    cell.first = std::clamp(picked->first + int(random() % 5) - 2, 1, 9);
                    cell.second = std::clamp(picked->second + int(random() % 5) - 2, 1, 8);
                }
                picked.reset();
            } else if (random() % 5 && !own.empty()) {
                picked = cell = own[random() % own.size()];
            }
            const QPointF at = gridPoint(cell.first + 0.5, cell.second + 0.5);
            game.onMouseDown(random() % 4 == 0 ? 2 : 1, at.x(), at.y());
        }
    }

private:
    int last = 0;
    std::optional<std::pair<int, int>> picked;
};

}  // namespace

// Over a long game what the surface keeps stays within what a screen holds, and drawn again at
// another zoom it gives what a window at that zoom drew all along.
TEST(DrawingStore, StaysBoundedOverALongGameAndDrawsItAgainAsItWas) {
    app();
    LongGame at1(1), at15(1.5);
    std::vector<std::size_t> kept;
    for (int moves = 100; moves <= 300; moves += 100) {
        at1.playTo(moves);
        at15.playTo(moves);
        ASSERT_GE(at1.moves, moves);
        kept.push_back(at1.window.surface().keptDrawings());
        EXPECT_LT(kept.back(), 1500u) << moves;
    }
    EXPECT_EQ(at15.window.surface().keptDrawings(), kept.back());
    const QImage drawn1 = at1.window.surface().image().copy(), drawn15 = at15.window.surface().image().copy();
    at1.window.windowZoom().setZoom(1.5);
    at15.window.windowZoom().setZoom(1);
    EXPECT_TRUE(at1.window.surface().image() == drawn15);
    EXPECT_TRUE(at15.window.surface().image() == drawn1);
}

// What reaches the screen is the surface as drawn: each change is painted as the region it
// touches, at 1x and zoomed, and repaintNow paints what changed at once.
TEST(Window, TheScreenShowsTheSurfaceAfterEveryChange) {
    app();
    for (double z : {1.0, 2.5}) {
        SCOPED_TRACE("zoom " + std::to_string(z));
        Loaded w;
        QtWindow& win = w.window;
        win.windowZoom().setZoom(z);
        win.show();
        QCoreApplication::processEvents();
        // The surface's area of the window as the window system holds it, against the image.
        auto matches = [&] {
            const QWidget* s = &win.surface();
            const QPoint at = s->mapTo(&win, QPoint(0, 0));
            const QImage shown = win.screen()->grabWindow(win.winId(), at.x(), at.y(), s->width(), s->height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const QRect common = shown.rect() & win.surface().image().rect();
            return !common.isEmpty() && shown.copy(common) == win.surface().image().copy(common);
        };
        EXPECT_TRUE(matches());
        w.game.onMenu("START");
        QCoreApplication::processEvents();
        EXPECT_TRUE(matches());
        const std::pair<int, int> cells[] = {{7, 6}, {7, 5}, {3, 3}, {3, 4}, {8, 7}};  // the last stays picked
        for (auto [x, y] : cells) {
            w.game.onMouseDown(1, BAN_X0 + (x + 0.5) * MASU_W, BAN_Y0 + (y + 0.5) * MASU_H);
            QCoreApplication::processEvents();
            EXPECT_TRUE(matches()) << x << "," << y;
        }
        // Without the event loop: only repaintNow brings a change to the screen.
        win.drawBox(12, BAN_X0 + MASU_W, BAN_Y0 + MASU_H, BAN_X0 + 2 * MASU_W, BAN_Y0 + 2 * MASU_H);
        win.printText("９九", BAN_X0, BAN_Y0, 14, 12, true);
        win.repaintNow();
        EXPECT_TRUE(matches());
    }
}

TEST(Zoom, MenuItemsComeAfterTheGamesOwn) {
    app();
    Loaded w;
    // The bar holds the game's menus and items only, in the table's order.
    QStringList bar, table;
    for (QAction* a : w.window.menuBar()->actions()) bar << a->text();
    for (const auto& e : kMenuTable)
        if (!e.parent) table << QString::fromUtf8(e.caption);
    EXPECT_EQ(bar, table);
    // ｵﾌﾟｼｮﾝ ends with a separator, the zoom's submenu and the move list's item.
    QMenu* option = nullptr;
    for (QAction* a : w.window.menuBar()->actions())
        if (a->text() == QString::fromUtf8("ｵﾌﾟｼｮﾝ")) option = a->menu();
    ASSERT_NE(option, nullptr);
    const QList<QAction*> items = option->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_TRUE(items[items.size() - 3]->isSeparator());
    QAction* zoom = items[items.size() - 2];
    ASSERT_NE(zoom->menu(), nullptr);
    EXPECT_EQ(zoom->text(), QString::fromUtf8("表示の大きさ"));
    QStringList keys;
    for (QAction* a : zoom->menu()->actions()) keys << a->shortcut().toString();
    EXPECT_TRUE(keys.contains("Ctrl++") && keys.contains("Ctrl+-") && keys.contains("Ctrl+0")) << keys.join(" ").toStdString();
    EXPECT_EQ(items.back()->text(), QString::fromUtf8("指し手一覧"));
    EXPECT_EQ(items.back()->objectName(), "MOVELIST");
    EXPECT_TRUE(items.back()->isCheckable());
    EXPECT_FALSE(items.back()->isChecked());
    EXPECT_EQ(items.back()->shortcut().toString(), "Ctrl+L");
}

TEST(Zoom, TheFileIsReadSafelyAndAForeignOneIsLeftAlone) {
    app();
    auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    auto read = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const struct {
        const char* bytes;  // nullptr: no file
        ZoomFile::State state;
        double zoom;
    } cases[] = {
        {nullptr, ZoomFile::Missing, 0},
        {"# zazu window\nzoom=2.5\n", ZoomFile::Ours, 2.5},
        {"# zazu window\r\nzoom=3\r\n", ZoomFile::Ours, 3},
        {"# zazu window\nzoom=7\n", ZoomFile::Damaged, 0},
        {"# zazu window\nzoom=2,5\n", ZoomFile::Damaged, 0},
        {"# zazu window\nzoom=\n", ZoomFile::Damaged, 0},
        {"", ZoomFile::Damaged, 0},
        {"[General]\nzoom=2\n", ZoomFile::Foreign, 0},
        {"\x89PNG\r\n\x1a\n\0\0", ZoomFile::Foreign, 0},
    };
    const std::string path = "zoom-case.conf";
    for (const auto& c : cases) {
        ::unlink(path.c_str());
        if (c.bytes) write(path, c.bytes);
        const ZoomFile f = readZoomFile(path);
        EXPECT_EQ(f.state, c.state) << (c.bytes ? c.bytes : "(none)");
        EXPECT_EQ(f.zoom, c.zoom) << (c.bytes ? c.bytes : "(none)");
    }
    ASSERT_EQ(mkdir("zoom-folder.conf", 0755), 0);
    EXPECT_EQ(readZoomFile("zoom-folder.conf").state, ZoomFile::Foreign);

    // The player's window starts at the remembered zoom where it fits, and remembers a choice.
    write(path, "# zazu window\nzoom=1.5\n");
    {
        TestWindow w;
        w.windowZoom().startZoom(path);
        EXPECT_EQ(w.windowZoom().zoom(), w.windowZoom().fittingZoom() >= 1.5 ? 1.5 : w.windowZoom().fittingZoom());
        w.windowZoom().chooseZoom(1);
        EXPECT_EQ(read(path), "# zazu window\nzoom=1\n");
    }
    // Another program's file: the zoom chosen for the screen, and the file kept as it was.
    const std::string foreign = "[General]\nzoom=2\n";
    write(path, foreign);
    {
        TestWindow w;
        w.windowZoom().startZoom(path);
        EXPECT_EQ(w.windowZoom().zoom(), w.windowZoom().fittingZoom());
        w.windowZoom().chooseZoom(1.5);
        EXPECT_EQ(w.windowZoom().zoom(), 1.5);
        EXPECT_EQ(read(path), foreign);
    }
}

// While the game waits on the engine the window repaints and runs its timer, but clicks and keys
// that arrive meanwhile are dropped, not kept for later.
TEST(Window, KeepAliveDropsInput) {
    app();
    struct Counting : WindowEvents {
        int mouse = 0, keys = 0, menus = 0, timers = 0;
        void onMenu(const std::string&) override { ++menus; }
        void onMouseDown(int, double, double) override { ++mouse; }
        void onKey(int) override { ++keys; }
        void onClose() override {}
        void onTimer() override { ++timers; }
        void onFileClick(const std::string&) override {}
        void onReturnClick() override {}
        void onMoveListClick(int) override {}
    } events;
    TestWindow w;
    w.setEvents(&events);
    w.show();
    QWidget* s = &w.surface();
    const QPointF at(100, 100);
    QCoreApplication::postEvent(s, new QMouseEvent(QEvent::MouseButtonPress, at, s->mapToGlobal(at), Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    w.startTimer();
    for (int i = 0; i < 20; ++i) {
        w.keepAlive();
        QThread::msleep(10);
    }
    w.keepAlive();
    EXPECT_TRUE(w.triggerMenu("LEVEL1"));  // outside the wait, menus work as before
    QCoreApplication::processEvents();
    EXPECT_EQ(events.mouse, 0);
    EXPECT_EQ(events.keys, 0);
    EXPECT_EQ(events.menus, 1);
    EXPECT_GT(events.timers, 0);
    w.stopTimer();
}

// While the game waits on the engine the window sleeps in its own event loop until the engine's
// descriptor can be read (or the deadline passes), running its timer and dropping the person's
// input meanwhile.
TEST(Window, WaitReadableSleepsUntilTheDescriptorCanBeRead) {
    app();
    struct Counting : WindowEvents {
        int mouse = 0, timers = 0;
        void onMenu(const std::string&) override {}
        void onMouseDown(int, double, double) override { ++mouse; }
        void onKey(int) override {}
        void onClose() override {}
        void onTimer() override { ++timers; }
        void onFileClick(const std::string&) override {}
        void onReturnClick() override {}
        void onMoveListClick(int) override {}
    } events;
    TestWindow w;
    w.setEvents(&events);
    w.show();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    QWidget* s = &w.surface();
    const QPointF at(100, 100);
    QCoreApplication::postEvent(s, new QMouseEvent(QEvent::MouseButtonPress, at, s->mapToGlobal(at), Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    w.startTimer();
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(write(fds[1], "x", 1), 1);
    });
    const auto t0 = std::chrono::steady_clock::now();
    w.waitReadable(fds[0], t0 + std::chrono::seconds(30));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    writer.join();
    EXPECT_GE(waited, 0.25) << "returned before the descriptor could be read";
    EXPECT_LT(waited, 20) << "woken by the deadline, not the descriptor";
    EXPECT_GT(events.timers, 0) << "the timer runs meanwhile";
    EXPECT_EQ(events.mouse, 0) << "input is dropped meanwhile";
    // Nothing to read and a deadline at hand: it returns at the deadline.
    char c;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    const auto t1 = std::chrono::steady_clock::now();
    w.waitReadable(fds[0], t1 + std::chrono::milliseconds(100));
    EXPECT_GE(std::chrono::steady_clock::now() - t1, std::chrono::milliseconds(90));
    w.stopTimer();
    close(fds[0]);
    close(fds[1]);
}

// ---- the move list ------------------------------------------------------------------------------

namespace {
QPointF cellCentrePx(int x, int y) { return {(1050 + 495 * (x + 0.5)) / 15.0, (100 + 615 * (y + 0.5)) / 15.0}; }
}  // namespace

// Hidden, the pane changes nothing of the window; shown, it stands right of the surface, follows
// the log and sends clicks on its rows to the game; hidden again, the window is as before.
TEST(MoveList, BesideTheSurfaceAndHiddenByDefault) {
    app();
    Loaded w;
    QtWindow& win = w.window;
    EXPECT_FALSE(win.moveList().shown());
    EXPECT_FALSE(win.moveList().widget()->isVisible());
    win.show();
    const QSize size0 = win.size();
    w.game.onMenu("START");
    for (auto [x, y] : {std::pair{7, 6}, {7, 5}, {3, 3}, {3, 4}}) pressAt(win, cellCentrePx(x, y));
    ASSERT_EQ(w.game.model().log().TEJUN_NO, 2);
    EXPECT_EQ(win.moveList().rows(), (std::vector<std::string>{"1 ３五歩(36) 0:00", "2 ７四歩(73) 0:00"}));
    EXPECT_EQ(win.moveList().current(), 2);
    EXPECT_EQ(win.moveList().widget()->currentRow(), 1);
    const QImage surface = win.surface().image().copy();
    const QImage shot = win.grab().toImage();
    EXPECT_EQ(win.size(), size0);

    win.moveList().show(true);
    EXPECT_EQ(win.size(), size0 + QSize(200, 0));
    EXPECT_EQ(win.moveList().widget()->geometry().left(), 600);
    EXPECT_EQ(win.surface().image(), surface);
    win.moveList().show(false);
    EXPECT_EQ(win.size(), size0);
    EXPECT_EQ(win.grab().toImage(), shot);

    win.moveList().show(true);
    EXPECT_TRUE(win.moveList().clickRow(1));
    EXPECT_EQ(w.game.model().log().TEJUN_NO, 1);
    EXPECT_EQ(win.moveList().widget()->currentRow(), 0);
    EXPECT_FALSE(win.moveList().clickRow(3));
    EXPECT_TRUE(win.moveList().clickRow(2));
    EXPECT_EQ(w.game.model().log().TEJUN_NO, 2);
    win.moveList().show(false);

    // At 2x the pane is twice as wide and its text twice as large.
    win.windowZoom().setZoom(2);
    const QSize size2 = win.size();
    win.moveList().show(true);
    EXPECT_EQ(win.size(), size2 + QSize(400, 0));
    EXPECT_EQ(win.moveList().widget()->font().pointSizeF(), 20);
}

// The choice is remembered beside the zoom, and only written when the pane is shown.
TEST(MoveList, RememberedWithTheZoom) {
    app();
    const std::string path = "movelist.conf";
    auto read = [&] {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    ::unlink(path.c_str());
    {
        TestWindow w;
        w.windowZoom().startZoom(path);
        w.windowZoom().chooseZoom(1);
        EXPECT_EQ(read(), "# zazu window\nzoom=1\n");
        w.moveList().show(true);
        EXPECT_EQ(read(), "# zazu window\nzoom=1\nmovelist=1\n");
    }
    {
        TestWindow w;
        w.windowZoom().startZoom(path);
        EXPECT_TRUE(w.moveList().shown());
        w.moveList().show(false);
        EXPECT_EQ(read(), "# zazu window\nzoom=1\n");
    }
}

// The time of day the clocks read: seconds since local midnight to the millisecond, for any
// offset from UTC, across midnight; and the window's own reading agrees with the system's.
TEST(Window, TimeOfDay) {
    struct Case {
        std::int64_t utc;
        long nanos, offset;
        float expected;
    } cases[] = {
        {0, 0, 0, 0.0f},
        {86399, 999999999, 0, 86399.999f},           // the last millisecond of a day
        {86400 * 20000 + 3600, 500000000, 9 * 3600, 36000.5f},
        {86400 * 20000 + 3600, 1999999, -5 * 3600, 72000.001f},  // west of UTC: the day before
        {86400 * 20000 - 1, 0, 3600, 3599.0f},       // east: already the next day
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TimeOfDay::at(c.utc, c.nanos, c.offset), c.expected) << c.utc;

    app();
    TestWindow w;
    const float system = float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
    const float ours = w.timeOfDay();
    if (system > 1 && system < 86399) {
        EXPECT_NEAR(ours, system, 0.5);
    }
}

// ---- a jump along the move list ----------------------------------------------------------------

namespace {

// A two-person game of random legal moves (captures, drops, promotions, none taking a king),
// clicked as the person clicks them: the same in each window given the same seed.
void playRandomMoves(Zazu& game, int moves, unsigned seed) {
    std::mt19937 random(seed);
    auto click = [&](int button, int x, int y) {
        const QPointF at = gridPoint(x + 0.5, y + 0.5);
        game.onMouseDown(button, at.x(), at.y());
    };
    for (int k = 0; k < moves; ++k) {
        const GameModel& g = game.model();
        const bool top = g.sides().TEBAN == g.sides().UE_TEBAN;
        Position flags = g.position();
        調査_2歩フラグ設定(flags);
        std::vector<Move> legal;
        forEachMove(flags, top, [&](const Move& m) {
            const int taken = g.position().BAN(m.toX, m.toY);
            if (taken != OU && taken != -OU) legal.push_back(m);
        });
        ASSERT_FALSE(legal.empty());
        // Drops and captures more often than chance would play them.
        std::vector<Move> liked;
        for (const Move& m : legal)
            if (m.isDrop() || g.position().BAN(m.toX, m.toY) != KARA || m.promotes()) liked.push_back(m);
        const Move m = !liked.empty() && random() % 2 ? liked[random() % liked.size()] : legal[random() % legal.size()];
        const int before = g.moveNumber();
        click(1, originColumn(m), originRow(m, StandRows::Clicked));
        click(m.promotes() ? 2 : 1, m.toX, m.toY);
        ASSERT_EQ(g.moveNumber(), before + 1) << "move " << k + 1;
    }
}

// Everything of the game that a step changes, and the screen.
void expectSameGame(const LoadedIn<SteadyWindow>& a, const LoadedIn<SteadyWindow>& b) {
    const GameModel &ga = a.game.model(), &gb = b.game.model();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) EXPECT_EQ(ga.position().BAN(x, y), gb.position().BAN(x, y)) << x << "," << y;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(ga.position().SITA_MOCHI(k), gb.position().SITA_MOCHI(k)) << k;
        EXPECT_EQ(ga.position().UE_MOCHI(k), gb.position().UE_MOCHI(k)) << k;
    }
    EXPECT_EQ(ga.position().SITA_MOCHI_SU, gb.position().SITA_MOCHI_SU);
    EXPECT_EQ(ga.position().UE_MOCHI_SU, gb.position().UE_MOCHI_SU);
    EXPECT_EQ(ga.clocks().SITA_JIKAN, gb.clocks().SITA_JIKAN);
    EXPECT_EQ(ga.clocks().UE_JIKAN, gb.clocks().UE_JIKAN);
    EXPECT_EQ(ga.log().TEJUN_NO, gb.log().TEJUN_NO);
    ASSERT_EQ(ga.log().TEJUN_SU, gb.log().TEJUN_SU);
    for (int k = 1; k <= ga.log().TEJUN_SU; ++k) EXPECT_TRUE(ga.log().entry(std::size_t(k)) == gb.log().entry(std::size_t(k)));
    EXPECT_EQ(ga.moveNumber(), gb.moveNumber());
    const Sides &sa = ga.sides(), &sb = gb.sides();
    EXPECT_EQ(std::tuple(sa.TEBAN, sa.TEBAN_SENTE, sa.TEBAN_GOTE, sa.SITA_TEBAN, sa.UE_TEBAN, sa.SHOUSHA),
              std::tuple(sb.TEBAN, sb.TEBAN_SENTE, sb.TEBAN_GOTE, sb.SITA_TEBAN, sb.UE_TEBAN, sb.SHOUSHA));
    EXPECT_EQ(a.game.state().input.SENTAKU, b.game.state().input.SENTAKU);
    EXPECT_EQ(a.game.state().input.SAIKAI_MACHI, b.game.state().input.SAIKAI_MACHI);
    EXPECT_EQ(a.window.timerEnabled(), b.window.timerEnabled());
    EXPECT_EQ(a.window.boxes, b.window.boxes);
    EXPECT_EQ(a.window.moveList().current(), b.window.moveList().current());
    EXPECT_TRUE(a.window.surface().image() == b.window.surface().image());
}

}  // namespace

// A click on a far row of the move list leaves the game, its clocks and log, and the screen as
// that many single steps (戻 or 進, each drawn) leave them, across captures, drops and
// promotions, back and forth, from a piece picked up, and refused as 進 is with no game in
// progress; and the screen is the same again at another zoom.
TEST(MoveList, AJumpIsAsManySteps) {
    app();
    LoadedIn<SteadyWindow> jumping, stepping;
    for (auto* w : {&jumping, &stepping}) {
        if (!w->window.isChecked("KEIKA")) w->game.onMenu("KEIKA");
        if (!w->window.isChecked("SIDOU")) w->game.onMenu("SIDOU");
        w->window.moveList().show(true);
        w->game.onMenu("START");
        playRandomMoves(w->game, 150, 7);
    }
    expectSameGame(jumping, stepping);
    ASSERT_EQ(jumping.game.model().log().TEJUN_SU, 150);
    auto steps = [&](int row) {
        Zazu& g = stepping.game;
        while (g.model().log().TEJUN_NO != row) {
            const int before = g.model().log().TEJUN_NO;
            g.onMenu(before > row ? "REPLAY" : "AFTER");
            if (g.model().log().TEJUN_NO == before) break;  // refused
        }
    };
    struct Jump {
        const char* what;
        std::function<void(LoadedIn<SteadyWindow>&)> before;
        int row;
    } jumps[] = {
        {"to the first row", nullptr, 1},
        {"to the last", nullptr, 150},
        {"back two", nullptr, 148},
        {"forward two", nullptr, 150},
        {"back one", nullptr, 149},
        {"back to the middle with a piece picked up",
         [](LoadedIn<SteadyWindow>& w) {
             w.game.onMenu("AFTER");
             const QPointF at = gridPoint(5.5, w.game.model().sides().TEBAN == w.game.model().sides().UE_TEBAN ? 1.5 : 8.5);
             w.game.onMouseDown(1, at.x(), at.y());
         },
         70},
        {"forward one", nullptr, 71},
        {"forward far", nullptr, 139},
        {"back far", nullptr, 3},
        {"forward with no game in progress", [](LoadedIn<SteadyWindow>& w) { w.game.onMenu("CANCEL"); }, 90},
        {"forward once a game is on again", [](LoadedIn<SteadyWindow>& w) { w.game.onMenu("START"); }, 90},
        {"back once more", nullptr, 2},
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.what);
        for (auto* w : {&jumping, &stepping})
            if (j.before) j.before(*w);
        jumping.game.onMoveListClick(j.row);
        steps(j.row);
        expectSameGame(jumping, stepping);
    }
    EXPECT_EQ(jumping.game.model().log().TEJUN_NO, 2);
    for (auto* w : {&jumping, &stepping}) w->window.windowZoom().setZoom(2);
    EXPECT_TRUE(jumping.window.surface().image() == stepping.window.surface().image());
}

// ---- input during the computer's turn -----------------------------------------------------------

namespace {
void postClick(QWidget* w, QPointF at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(w, new QMouseEvent(t, at, w->mapToGlobal(at), Qt::LeftButton,
                                                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                       Qt::NoModifier));
}

// The person acts during the computer's pause: a move on the board, a click on the move list's
// first row and Ctrl+L, all queued by the window system while the built-in search holds the
// event thread.
struct ActsDuringThePause : TestWindow {
    void waitSeconds(double) override {
        postClick(&surface(), cellCentrePx(3, 6));
        postClick(&surface(), cellCentrePx(3, 5));
        QListWidget* list = moveList().widget();
        postClick(list->viewport(), list->visualItemRect(list->item(0)).center());
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier, "\x0c"));
    }
};
}  // namespace

// What the person did while the computer's turn ran is dropped once it ends, at LEVEL1-3 as at
// the engine's levels: none of it is played later on a board the person has not seen.
TEST(Window, InputDuringTheComputersTurnIsDropped) {
    app();
    LoadedIn<ActsDuringThePause> w;
    QtWindow& win = w.window;
    win.show();
    QApplication::setActiveWindow(&win);  // where the window's keys go
    win.moveList().show(true);
    w.game.onMenu("SENTE");
    pressAt(win, cellCentrePx(7, 6));
    pressAt(win, cellCentrePx(7, 5));
    QCoreApplication::processEvents();
    const GameState& g = w.game.state();
    EXPECT_EQ(w.game.model().log().TEJUN_NO, 2);
    EXPECT_EQ(w.game.model().log().TEJUN_SU, 2);
    EXPECT_EQ(w.game.model().position().BAN(3, 6), -HU);
    EXPECT_EQ(g.input.SENTAKU, 0);
    EXPECT_EQ(w.game.model().sides().TEBAN, w.game.model().sides().SITA_TEBAN);
    EXPECT_TRUE(win.moveList().shown());
    EXPECT_EQ(win.moveList().current(), 2);

    // Once the turn is over, the same input reaches the game as usual.
    const QPointF row1 = win.moveList().widget()->visualItemRect(win.moveList().widget()->item(0)).center();
    postClick(win.moveList().widget()->viewport(), row1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.game.model().log().TEJUN_NO, 1);
    QCoreApplication::postEvent(&win, new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier, "\x0c"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(win.moveList().shown());
}

namespace {
std::string fileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
}  // namespace

// The window's own file keeps what it does not know: a change of one key rewrites that key's line
// or adds one, and every other line stays; another program's file is never written.
TEST(ConfFile, OneKeyChangedTheRestKept) {
    app();
    const std::string path = "keys.conf";
    const struct {
        const char* before;  // nullptr: no file
        const char* after;   // once level=engine3 is remembered; nullptr: left as it was
    } cases[] = {
        {nullptr, "# zazu window\nlevel=engine3\n"},
        {"", "# zazu window\nlevel=engine3\n"},
        {"# zazu window\nzoom=2\nlanguage=ja\n", "# zazu window\nzoom=2\nlanguage=ja\nlevel=engine3\n"},
        {"# zazu window\nlevel=level1\nzoom=2\n", "# zazu window\nlevel=engine3\nzoom=2\n"},
        {"# zazu window\nlevel=a\n# mine\nlevel=b\n", "# zazu window\nlevel=engine3\n# mine\n"},
        {"# zazu window\r\nzoom=3\r\nlevels=9\r\n", "# zazu window\nzoom=3\nlevels=9\nlevel=engine3\n"},
        {"[General]\nzoom=2\n", nullptr},
        {"\x89PNG\r\n\x1a\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(no file)");
        ::unlink(path.c_str());
        if (c.before) writeBytes(path, c.before);
        std::string why;
        EXPECT_EQ(rememberInConfFile(path, "level", "engine3", why), c.after != nullptr) << why;
        EXPECT_EQ(fileBytes(path), c.after ? c.after : c.before);
        if (c.after) {
            EXPECT_EQ(readConfFile(path).get("level"), "engine3");
        }
    }
    // The zoom's lines are written the same way: the level and a later key stay.
    writeBytes(path, "# zazu window\nlevel=engine3\nzoom=2\nmovelist=1\nlanguage=ja\n");
    std::string why;
    ASSERT_TRUE(writeZoomFile(path, 1.5, false, why)) << why;
    EXPECT_EQ(fileBytes(path), "# zazu window\nlevel=engine3\nzoom=1.5\nlanguage=ja\n");
    EXPECT_EQ(readZoomFile(path).zoom, 1.5);
}

// The level chosen last is there again at the next start, from the window's own file and not
// the game's settings; an engine step needs the engine, and without it the start's LEVEL3 stands
// with no box; a name the game does not know is passed over the same way.
TEST(Level, RememberedAcrossARestart) {
    app();
    const std::string path = "level.conf";
    ::unlink(path.c_str());
    writeBytes(path, "# zazu window\nzoom=1\nlanguage=ja\n");
    EngineSetup engine;
    engine.argv = {"/bin/sh", ZAZU_SOURCE_DIR "/tests/engine/fake_engine.sh", "good"};
    engine.variantFile = ZAZU_SOURCE_DIR "/assets/engine/zazu-variant.ini";
    engine.found = true;
    const std::string top = kEngineItems[kEngineSteps];
    const std::string topName = kEngineLadder[kEngineSteps - 1].name;
    struct Started {
        TestWindow window;
        SilentSound sound;
        Zazu game{window, sound};
        Started(const std::string& file, const EngineSetup& engine) {
            window.windowZoom().startZoom(file);
            window.setEvents(&game);
            game.useEngine(engine);
            game.windowLoad();
        }
        std::string checkedLevels() const {
            std::string s;
            for (int n = 1; n <= 3; ++n)
                if (window.isChecked(kLevelItems[n])) s += std::string(s.empty() ? "" : " ") + kLevelItems[n];
            for (int k = 1; k <= kEngineSteps; ++k)
                if (window.isChecked(kEngineItems[k])) s += std::string(s.empty() ? "" : " ") + kEngineItems[k];
            return s;
        }
    };
    std::string ini;
    {
        Started s(path, engine);
        EXPECT_EQ(s.checkedLevels(), "LEVEL3");  // nothing kept yet
        ini = fileBytes("Ravarozazu.ini");
        ASSERT_TRUE(s.window.triggerMenu(top));
        EXPECT_EQ(fileBytes(path), "# zazu window\nzoom=1\nlanguage=ja\nlevel=" + topName + "\n");
    }
    {
        Started s(path, engine);
        EXPECT_EQ(s.checkedLevels(), top);
        EXPECT_EQ(s.game.state().opt.ENGINE_LEVEL, kEngineSteps);
        ASSERT_TRUE(s.window.triggerMenu("LEVEL1"));
    }
    {
        Started s(path, engine);
        EXPECT_EQ(s.checkedLevels(), "LEVEL1");
        EXPECT_EQ(s.game.state().opt.COM_LEVEL, 1);
        EXPECT_EQ(s.game.state().opt.ENGINE_LEVEL, 0);
        ASSERT_TRUE(s.window.triggerMenu(top));
        EXPECT_TRUE(s.window.boxes.empty());
    }
    {
        Started s(path, EngineSetup{});
        EXPECT_EQ(s.checkedLevels(), "LEVEL3");
        EXPECT_EQ(s.game.state().opt.ENGINE_LEVEL, 0);
        EXPECT_TRUE(s.window.boxes.empty()) << s.window.boxes.front();
        // The choice stays kept for a start with the engine.
        EXPECT_EQ(readConfFile(path).get("level"), topName);
    }
    writeBytes(path, "# zazu window\nlevel=level9\n");
    {
        Started s(path, engine);
        EXPECT_EQ(s.checkedLevels(), "LEVEL3");
    }
    EXPECT_EQ(fileBytes("Ravarozazu.ini"), ini);
}

// ---- the keys --------------------------------------------------------------------------------

namespace {
void press(QObject* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent ev(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(to, &ev);
    QCoreApplication::processEvents();
}
}  // namespace

// Left and Right step as 戻 and 進, End goes to the last logged move, Home is 最初 (after which
// the list, and so End, has nothing), Ctrl+R resigns.
TEST(Keys, StepThroughTheGameAndResign) {
    app();
    LoadedIn<TestWindow> w;
    QtWindow& win = w.window;
    win.show();
    QApplication::setActiveWindow(&win);
    win.moveList().show(true);
    w.game.onMenu("START");
    for (auto [x, y] : {std::pair{7, 6}, {7, 5}, {3, 3}, {3, 4}, {7, 5}, {7, 4}}) pressAt(win, cellCentrePx(x, y));
    const MoveLog& log = w.game.model().log();
    ASSERT_EQ(log.TEJUN_NO, 3);
    const struct {
        int key;
        int cursor;
    } steps[] = {{Qt::Key_Left, 2}, {Qt::Key_Left, 1}, {Qt::Key_Right, 2}, {Qt::Key_End, 3}, {Qt::Key_Left, 2}};
    for (const auto& s : steps) {
        press(&win, s.key);
        EXPECT_EQ(log.TEJUN_NO, s.cursor) << s.key;
        EXPECT_EQ(win.moveList().current(), s.cursor) << s.key;
    }
    press(&win, Qt::Key_Home);
    EXPECT_EQ(w.game.model().sides().TEBAN, NASHI);
    EXPECT_TRUE(win.moveList().rows().empty());
    const std::size_t boxes = w.window.boxes.size();
    press(&win, Qt::Key_End);
    EXPECT_EQ(log.TEJUN_NO, 0);
    EXPECT_EQ(w.window.boxes.size(), boxes);  // nothing to step to, nothing said

    // Ctrl+R, with the menu closed: 先手, to move, resigns.
    w.game.onMenu("START");
    press(&win, Qt::Key_R, Qt::ControlModifier, "\x12");
    ASSERT_GE(w.window.boxes.size(), 2u);
    EXPECT_EQ(w.window.boxes[w.window.boxes.size() - 2], "終了: 後手の勝ちです");
    EXPECT_EQ(w.window.boxes.back(), "再ゲーム: 続けますか？");
}

// Escape reaches the game whatever has the focus: a field of the record panel, the menu bar, or
// nothing once a menu was closed with Escape, which leaves the keyboard where it was (the stepping
// keys reach the window again). The stepping keys stay a field's own.
TEST(Keys, EscapeQuitsWhateverHasTheFocus) {
    app();
    struct Keys : WindowEvents {
        std::vector<int> keys;
        void onMenu(const std::string&) override {}
        void onMouseDown(int, double, double) override {}
        void onKey(int code) override { keys.push_back(code); }
        void onClose() override {}
        void onTimer() override {}
        void onFileClick(const std::string&) override {}
        void onReturnClick() override {}
        void onMoveListClick(int) override {}
    } events;
    TestWindow win;
    win.setEvents(&events);
    win.show();
    QApplication::setActiveWindow(&win);

    // A menu of the bar opened and closed with Escape: the bar does not keep the keyboard.
    QAction* taikyoku = win.menuBar()->actions().front();
    win.menuBar()->setActiveAction(taikyoku);
    QCoreApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    press(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(win.menuBar()->hasFocus());
    EXPECT_TRUE(events.keys.empty());  // the Escape that closed the menu was the menu's
    QWidget* focus = QApplication::focusWidget();
    QObject* target = focus ? static_cast<QObject*>(focus) : &win;
    press(target, Qt::Key_Left);
    press(target, Qt::Key_Escape);
    EXPECT_EQ(events.keys, (std::vector<int>{kKeyLeft, 27}));

    // The menu bar holding the keyboard: its arrows go through the bar; Escape is the game's.
    events.keys.clear();
    press(win.menuBar(), Qt::Key_Escape);
    EXPECT_EQ(events.keys, std::vector<int>{27});

    // A field of the record panel: the arrows move its cursor; Escape quits.
    events.keys.clear();
    win.setPanelFields(true);
    QLineEdit* field = win.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setText("abc");
    field->setFocus();
    press(field, Qt::Key_Left);
    press(field, Qt::Key_Home);
    press(field, Qt::Key_Escape);
    EXPECT_EQ(events.keys, std::vector<int>{27});
    EXPECT_EQ(field->cursorPosition(), 0);
    win.setPanelFields(false);
}
