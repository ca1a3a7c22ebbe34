// The computer's reply at each step of the engine's ladder, in the real window (off screen):
// the seconds from the person's second click (the one that makes the move) until the
// computer's move has been made and the turn is back with the person. Message boxes are
// answered at once. Reports figures; never fails on time.
//   build/bench/reply_time [MOVES [FIRST]]   (person moves per step, default 12; the steps from
//                                             FIRST on, default all)
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/zazu.h"
#include "opponent/search.h"
#include "influence/survey.h"
#include "platform/qt_window.h"
#include "rules/rules.h"
#include "sound/silent_sound.h"

using namespace zazu;

namespace {

class AutoWindow : public QtWindow {
public:
    Answer messageBox(const std::string&, const std::string&, BoxKind kind) override {
        return kind == BoxKind::YesNo ? Answer::No : Answer::Ok;
    }
    [[noreturn]] void quit() override { std::exit(0); }
};

void click(QtWindow& w, int button, int x, int y) {
    const QPointF at((BAN_X0 + (x + 0.5) * MASU_W) / 15.0, (BAN_Y0 + (y + 0.5) * MASU_H) / 15.0);
    const Qt::MouseButton b = button == 1 ? Qt::LeftButton : Qt::RightButton;
    QWidget* s = w.surfaceWidget();
    QMouseEvent ev(QEvent::MouseButtonPress, at, s->mapToGlobal(at), b, b, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &ev);
}

// The person's move: the built-in LEVEL1 search on the turned board.
bool personMove(const Position& pos, ChosenMove& out) {
    Position r = pos;
    turnRound(r);
    InfluenceMaps maps;
    KingSquares kings;
    SearchContext ctx;
    勢力調査(r.BAN, maps, kings);
    i16 nari = 0;
    out = com_search(r, maps, kings, ctx, 1, nari, [] {});
    return out.found;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 12;
    const int first = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    QApplication app(argc, argv);
    for (int step = first; step <= kEngineSteps; ++step) {
        AutoWindow win;
        SilentSound sound;
        Zazu game(win, sound);
        win.setEvents(&game);
        game.windowLoad();
        win.show();
        if (!game.engineSetup().found) {
            std::printf("the engine is not installed (%s)\n", kEnginePackage);
            return 0;
        }
        game.onMenu("ENGINE" + std::to_string(step));
        game.onMenu("SENTE");
        std::vector<double> times;
        for (int i = 0; i < moves; ++i) {
            const GameState& g = game.state();
            ChosenMove m;
            if (g.sides.TEBAN != g.sides.SITA_TEBAN || !personMove(g.pos, m)) break;
            const bool drop = m.fx == UE_STAND_X;
            const int fx = drop ? SITA_STAND_X : 10 - m.fx, fy = drop ? m.fy + 3 : 9 - m.fy;
            const int tx = 10 - m.tx, ty = 9 - m.ty;
            const long before = g.TESUU;
            click(win, 1, fx, fy);
            const auto t0 = std::chrono::steady_clock::now();
            click(win, m.after != m.before ? 2 : 1, tx, ty);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (g.TESUU != before + 2 || g.opt.ENGINE_LEVEL != step) break;  // the game ended, or the engine failed
            times.push_back(s);
        }
        std::sort(times.begin(), times.end());
        if (times.empty()) {
            std::printf("%s: no reply measured\n", kEngineLadder[step - 1].name);
            continue;
        }
        const double median = times.size() % 2 ? times[times.size() / 2]
                                               : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
        std::printf("%s: %zu replies, median %.2f s, max %.2f s\n", kEngineLadder[step - 1].name, times.size(),
                    median, times.back());
        std::fflush(stdout);
    }
    return 0;
}
