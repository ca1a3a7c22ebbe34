// The full redraw of the window's surface, off screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "game/zazu.h"
#include "platform/qt_window.h"
#include "sound/silent_sound.h"

namespace {

void BM_FullRedraw(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "redraw_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    zazu::QtWindow window;
    zazu::SilentSound sound;
    zazu::Zazu game(window, sound);
    window.setEvents(&game);
    game.windowLoad();
    game.g.opt.HAIKEI_CODE = zazu::HAIKEI_TATAMI;
    game.g.pos.SITA_MOCHI.set(1, 3);
    game.g.pos.UE_MOCHI.set(4, 1);
    for (auto _ : state) game.画面_再描画();
}

}  // namespace

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);
