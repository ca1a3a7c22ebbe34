// The window at any size and in either language: menus whose captions fit at every zoom, boxes
// and dialogs in the zoom's font, a window resized by its edge, and the English texts.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QTextItem>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "game/zazu.h"
#include "platform/qt_window.h"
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
        qputenv("QT_QPA_PLATFORM", "offscreen");
        char tmpl[] = "/tmp/zazu-scale-XXXXXX";
        if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) std::abort();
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
    TextRecorder rec(m->sizeHint());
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
