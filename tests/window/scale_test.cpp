// The window at any size and in either language: menus whose captions fit at every zoom, boxes
// and dialogs in the zoom's font, a window resized by its edge, and the English texts.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QTextItem>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "game/zazu.h"
#include "platform/picture_cache.h"
#include "platform/qt_window.h"
#include "platform/zoom_file.h"
#include "records/text_files.h"
#include "game/screen.h"
#include "platform/window_zoom.h"
#include "sound/silent_sound.h"
#include "texts/texts.h"

using namespace zazu;

namespace {

QApplication* app() {
    static int argc = 1;
    static char name[] = "scale_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        // The game reads and writes its settings in the working folder: a fresh one, removed
        // when the test ends.
        static char tmpl[] = "/tmp/zazu-scale-XXXXXX";
        if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(tmpl, ignored);
        });
        // A 3840 x 2160 screen, where every zoom fits.
        const std::string screen = std::string(tmpl) + "/screen.json";
        if (FILE* f = std::fopen(screen.c_str(), "w")) {
            std::fputs("{\"screens\": [{\"name\": \"uhd\", \"x\": 0, \"y\": 0, \"width\": 3840, \"height\": 2160, "
                       "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}",
                       f);
            std::fclose(f);
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str());
        return new QApplication(argc, argv);
    }();
    return a;
}

// A paint device that keeps the texts drawn on it, as the style drew them (elided or not).
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    // The pieces of text drawn, by their baseline and left end.
    std::map<int, std::map<double, QString>> pieces;
    // Each baseline's pieces joined from left to right: one line of text each.
    QStringList lines() const {
        QStringList out;
        for (const auto& [y, row] : pieces) {
            QString l;
            for (const auto& [x, t] : row) l += t;
            out << l;
        }
        return out;
    }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / 960;
            case PdmHeightMM: return size_.height() * 254 / 960;
            case PdmNumColors: return 0x7fffffff;
            case PdmDepth: return 32;
            case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(std::map<int, std::map<double, QString>>& pieces) : QPaintEngine(AllFeatures), pieces_(pieces) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QPointF p = state->transform().map(at);
            pieces_[int(std::lround(p.y()))][p.x()] += item.text();
        }
        Type type() const override { return User; }

    private:
        std::map<int, std::map<double, QString>>& pieces_;
    };
    QSize size_;
    mutable Engine engine_{pieces};
};

// The lines of text a menu draws, top to bottom.
QStringList drawnLines(QMenu* m) {
    m->ensurePolished();
    m->adjustSize();
    // A menu taller than the screen is cut at the screen's foot: it is drawn here whole, every
    // item where the menu lays it out.
    QRect whole = m->rect();
    for (QAction* a : m->actions()) whole |= m->actionGeometry(a);
    m->resize(whole.size());
    TextRecorder rec(whole.size());
    m->render(&rec);
    return rec.lines();
}

// The caption an item should show: its text without the mnemonic's &, before any tab.
QString caption(const QAction* a) {
    QString t = a->text();
    t = t.left(t.indexOf('\t') < 0 ? t.size() : t.indexOf('\t'));
    return t.remove('&');
}

// Every item of every menu draws its whole caption.
void expectEveryCaptionWhole(QtWindow& w, const std::string& where) {
    int items = 0;
    for (QMenu* m : w.findChildren<QMenu*>()) {
        if (m->title().isEmpty()) continue;  // the bar's own overflow menu
        const QStringList texts = drawnLines(m);
        for (const QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            ++items;
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& l) { return l.startsWith(caption(a)); }))
                <<  where << ": " << m->title().toStdString() << " → "
                                                    << caption(a).toStdString() << " drawn as: "
                                                    << texts.join(" | ").toStdString();
        }
        for (const QString& t : texts) EXPECT_FALSE(t.contains(QChar(0x2026))) << where << ": " << t.toStdString();
    }
    EXPECT_GT(items, 40) << where;
}

struct LoadedWindow {
    QtWindow window;
    SilentSound sound;
    Zazu game{window, sound};
    LoadedWindow() {
        window.setEvents(&game);
        game.windowLoad();
    }
};

}  // namespace

TEST(Scale, EveryMenuCaptionIsWholeAtEveryZoomInBothLanguages) {
    app();
    LoadedWindow w;
    for (bool english : {false, true}) {
        ASSERT_TRUE(w.window.useLanguage(english ? Language::English : Language::Japanese));
        for (double z : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0}) {
            w.window.windowZoom().setZoom(z);
            expectEveryCaptionWhole(w.window, std::string(english ? "English" : "Japanese") + " at " + std::to_string(z));
        }
    }
    ASSERT_TRUE(w.window.useLanguage(Language::Japanese));
}

namespace {

// Runs `look` on the modal dialog the next call opens, then closes it.
void onNextDialog(std::function<void(QWidget*)> look) {
    QTimer::singleShot(0, [look] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        look(d);
        if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
    });
}

double points(const QWidget* w) { return w->font().pointSizeF(); }

}  // namespace

TEST(Scale, BoxesDialogsPanelAndMoveListUseTheZoomsFont) {
    app();
    LoadedWindow w;
    const double menu1 = w.window.zoomedFont().pointSizeF();
    ASSERT_GT(menu1, 0);
    for (double z : {1.0, 3.0}) {
        SCOPED_TRACE("zoom " + std::to_string(z));
        w.window.windowZoom().setZoom(z);
        EXPECT_DOUBLE_EQ(w.window.zoomedFont().pointSizeF(), menu1 * z);
        double box = 0, buttons = 0;
        onNextDialog([&](QWidget* d) {
            box = points(d);
            for (QPushButton* b : d->findChildren<QPushButton*>()) buttons = points(b);
        });
        w.window.messageBox("続けますか？", "再ゲーム", BoxKind::YesNo);
        EXPECT_DOUBLE_EQ(box, menu1 * z);
        EXPECT_DOUBLE_EQ(buttons, menu1 * z);
        double dialog = 0;
        QStringList labels;
        onNextDialog([&](QWidget* d) {
            dialog = points(d);
            for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
        });
        EXPECT_EQ(w.window.chooseKifFile(false), "");
        EXPECT_DOUBLE_EQ(dialog, menu1 * z);
        EXPECT_TRUE(labels.contains(QString::fromUtf8("ﾌｧｲﾙ名:"))) << labels.join(" ").toStdString();
        // The file panel's and the move list's fonts grow with the zoom from their own sizes.
        w.window.setPanelFields(true);
        const QLabel* label = w.window.surface().findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        static double label1 = points(label);
        EXPECT_DOUBLE_EQ(points(label), label1 * z);
        w.window.setPanelFields(false);
        const QWidget* list = w.window.surface().findChild<QWidget*>("MOVELIST");
        ASSERT_NE(list, nullptr);
        static double list1 = points(list);
        EXPECT_DOUBLE_EQ(points(list), list1 * z);
    }
}

TEST(Scale, EnglishReachesTheMenusTheBoxesThePanelAndTheDialogs) {
    app();
    LoadedWindow w;
    auto barCaptions = [&] {
        QStringList out;
        for (QAction* a : w.window.menuBar()->actions()) out << a->text();
        return out.join(" ");
    };
    const QString japanese = barCaptions();
    ASSERT_TRUE(w.window.useLanguage(Language::English));
    EXPECT_EQ(barCaptions().toStdString(), "Game Position Back Forward △ ▽ Record Options About");
    QStringList buttons;
    onNextDialog([&](QWidget* d) {
        for (QPushButton* b : d->findChildren<QPushButton*>()) buttons << b->text();
    });
    w.window.messageBox("x", "y", BoxKind::YesNo);
    buttons.sort();
    EXPECT_EQ(buttons.join(" ").toStdString(), "&No &Yes");
    w.window.setPanelFields(true);
    QStringList labels;
    for (QLabel* l : w.window.surface().findChildren<QLabel*>()) labels << l->text();
    labels.sort();
    EXPECT_EQ(labels.join("|").toStdString(), "Black :|File  :|Game  :|White :");
    w.window.setPanelFields(false);
    QStringList dialog;
    onNextDialog([&](QWidget* d) {
        dialog << d->windowTitle();
        for (QLabel* l : d->findChildren<QLabel*>()) dialog << l->text();
    });
    w.window.chooseKifFile(true);
    EXPECT_TRUE(dialog.contains("Export KIF") && dialog.contains("File name:")) << dialog.join("|").toStdString();
    // The game's texts follow: a box the game shows, and the move number's label on the board.
    ASSERT_TRUE(w.window.useLanguage(Language::Japanese));
    EXPECT_EQ(barCaptions(), japanese);
    EXPECT_EQ(translate("game", "続けますか？"), "続けますか？");
}

namespace {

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

// Events run until `done` or two seconds have passed.
bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

TEST(Resize, DraggingTheEdgeZoomsBetweenTheStepsAndEveryCellTakesItsClick) {
    app();
    LoadedWindow w;
    WindowZoom& zoom = w.window.windowZoom();
    ::unlink("zazu-resize.conf");
    zoom.startZoom("zazu-resize.conf");
    zoom.setZoom(1);
    w.window.show();
    ASSERT_TRUE(waitFor([&] { return w.window.isVisible(); }));
    for (double z : {1.25, 1.8, 2.2, 2.75, 3.6, 1.37}) {
        SCOPED_TRACE("zoom " + std::to_string(z));
        // The right edge dragged to the width of that zoom: the height follows.
        const QSize before = w.window.size();
        w.window.resize(int(std::lround(600 * z)), before.height());
        ASSERT_TRUE(waitFor([&] { return std::abs(zoom.zoom() - z) < 0.01; })) << zoom.zoom();
        EXPECT_EQ(w.window.size(), zoom.clientSize(zoom.zoom()));
        const Surface& s = w.window.surface();
        EXPECT_EQ(s.image().size(), QSize(int(std::lround(600 * zoom.zoom())), int(std::lround(534 * zoom.zoom()))));
        // A press at the centre of each board and stand cell names that cell.
        Clicks clicks;
        w.window.setEvents(&clicks);
        std::vector<std::pair<int, int>> cells;
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) cells.push_back({x, y});
        for (int r = 4; r <= 8; ++r) cells.push_back({11, r});
        for (int r = 1; r <= 5; ++r) cells.push_back({-1, r});
        for (auto [x, y] : cells) {
            const double l = s.toDevice(BAN_X0 + x * MASU_W), r = s.toDevice(BAN_X0 + (x + 1) * MASU_W);
            const double t = s.toDevice(BAN_Y0 + y * MASU_H), b = s.toDevice(BAN_Y0 + (y + 1) * MASU_H);
            const QPointF px((l + r) / 2, (t + b) / 2);
            QMouseEvent ev(QEvent::MouseButtonPress, px, w.window.surface().mapToGlobal(px), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&w.window.surface(), &ev);
        }
        w.window.setEvents(&w.game);
        ASSERT_EQ(clicks.at.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(int(std::floor((clicks.at[i].first - BAN_X0) / MASU_W)), cells[i].first) << i;
            EXPECT_EQ(int(std::floor((clicks.at[i].second - BAN_Y0) / MASU_H)), cells[i].second) << i;
        }
        // The bottom king is drawn at this zoom, not a step's picture enlarged: its square holds
        // the picture the drawing code makes at the zoom.
        const QImage king = PictureCache::make(-950, zoom.zoom());
        EXPECT_EQ(king.size(), QSize(int(std::ceil(33 * zoom.zoom() - 1e-9)), int(std::ceil(41 * zoom.zoom() - 1e-9))));
        const QPoint o(s.toDevice(BAN_X0 + 5 * MASU_W), s.toDevice(BAN_Y0 + 8 * MASU_H));
        const int lw = int(std::lround(zoom.zoom()));
        int differing = 0;
        for (int y = lw; y < king.height() - lw; ++y)
            for (int x = lw; x < king.width() - lw; ++x) differing += s.image().pixel(o + QPoint(x, y)) != king.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // The pictures of only a few sizes are kept, however many the edge went through.
        EXPECT_LE(s.pictures().scalesKept().size(), PictureCache::kScalesKept + 1);
    }
    // The last size is remembered; the steps stay on the keys: Ctrl++ goes to the next step up.
    std::string bytes;
    ASSERT_TRUE(readFilePrefix("zazu-resize.conf", 4096, bytes));
    EXPECT_NE(bytes.find("\nzoom=1.37\n"), std::string::npos) << bytes;
    EXPECT_EQ(readZoomFile("zazu-resize.conf").zoom, 1.37);
    zoom.zoomIn();
    EXPECT_EQ(zoom.zoom(), 1.5);
    EXPECT_EQ(w.window.size(), zoom.clientSize(1.5));
    w.window.hide();
}

TEST(Language, TheChoiceIsKeptInTheProgramsFileWithItsOtherLines) {
    app();
    std::string why;
    ASSERT_TRUE(writeFileReplacing("zazu-lang.conf", "# zazu window\nzoom=2\nlevel=engine3\n", why));
    {
        LoadedWindow w;
        w.window.startLanguage("zazu-lang.conf");
        EXPECT_EQ(w.window.language(), Language::Japanese);  // the first start: Japanese
        EXPECT_TRUE(w.window.isChecked("JAPANESE"));
        EXPECT_FALSE(w.window.isChecked("ENGLISH"));
        ASSERT_TRUE(w.window.triggerMenu("ENGLISH"));
        EXPECT_TRUE(w.window.isChecked("ENGLISH"));
        EXPECT_FALSE(w.window.isChecked("JAPANESE"));
    }
    std::string bytes;
    ASSERT_TRUE(readFilePrefix("zazu-lang.conf", 4096, bytes));
    EXPECT_EQ(bytes, "# zazu window\nzoom=2\nlevel=engine3\nlanguage=en\n");
    {
        LoadedWindow w;
        w.window.startLanguage("zazu-lang.conf");
        EXPECT_EQ(w.window.language(), Language::English);
        EXPECT_TRUE(w.window.isChecked("ENGLISH"));
        EXPECT_EQ(w.window.menuBar()->actions().front()->text().toStdString(), "Game");
        ASSERT_TRUE(w.window.triggerMenu("JAPANESE"));
        EXPECT_EQ(w.window.menuBar()->actions().front()->text(), QString::fromUtf8("対局"));
    }
    ASSERT_TRUE(readFilePrefix("zazu-lang.conf", 4096, bytes));
    EXPECT_EQ(bytes, "# zazu window\nzoom=2\nlevel=engine3\nlanguage=ja\n");
    // Another program's file is neither read nor written.
    ASSERT_TRUE(writeFileReplacing("zazu-other.conf", "someone else's\nlanguage=en\n", why));
    {
        LoadedWindow w;
        w.window.startLanguage("zazu-other.conf");
        EXPECT_EQ(w.window.language(), Language::Japanese);
        w.window.triggerMenu("ENGLISH");
    }
    ASSERT_TRUE(readFilePrefix("zazu-other.conf", 4096, bytes));
    EXPECT_EQ(bytes, "someone else's\nlanguage=en\n");
    useTranslator(nullptr);
}
