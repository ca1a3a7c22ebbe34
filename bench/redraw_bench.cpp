// The full redraw of the window's surface, off screen, at several zooms; and drawing the
// pictures for a new zoom.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "game/controls.h"
#include "game/zazu.h"
#include "platform/picture_cache.h"
#include "platform/qt_window.h"
#include "platform/window_zoom.h"
#include "sound/silent_sound.h"

namespace {

void application() {
    static int argc = 1;
    static char name[] = "redraw_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// Argument: the zoom in tenths.
void BM_FullRedraw(benchmark::State& state) {
    application();
    zazu::QtWindow window;
    zazu::SilentSound sound;
    zazu::Zazu game(window, sound);
    window.setEvents(&game);
    window.windowZoom().setZoom(state.range(0) / 10.0);
    game.windowLoad();
    // Pieces in both hands, on the tatami background.
    zazu::GameRecord start;
    start.start.SITA_MOCHI.set(1, 3);
    start.start.UE_MOCHI.set(4, 1);
    game.model().load(start);
    game.onMenu(zazu::kTatamiItem);
    for (auto _ : state) game.redrawScreen();
}

// Every picture drawn at the zoom's own size (what a change of zoom draws once).
void BM_DrawPictures(benchmark::State& state) {
    application();
    const double scale = state.range(0) / 10.0;
    for (auto _ : state) benchmark::DoNotOptimize(zazu::PictureCache::drawAll(scale));
}

// A change of zoom as a whole: the pictures (already drawn once), the surface drawn again from
// what it keeps, the controls and the window's size.
void BM_ChangeZoom(benchmark::State& state) {
    application();
    zazu::QtWindow window;
    zazu::SilentSound sound;
    zazu::Zazu game(window, sound);
    window.setEvents(&game);
    game.windowLoad();
    window.windowZoom().setZoom(state.range(0) / 10.0);
    window.windowZoom().setZoom(1);
    for (auto _ : state) {
        window.windowZoom().setZoom(state.range(0) / 10.0);
        window.windowZoom().setZoom(1);
    }
}

}  // namespace

BENCHMARK(BM_FullRedraw)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPictures)->Arg(15)->Arg(20)->Arg(25)->Arg(30)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeZoom)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
