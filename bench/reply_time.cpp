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
#include "opponent/builtin_player.h"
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
    QWidget* s = &w.surface();
    QMouseEvent ev(QEvent::MouseButtonPress, at, s->mapToGlobal(at), b, b, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &ev);
}

// The person's move: the built-in player at LEVEL1.
bool personMove(const Position& pos, Move& out) {
    static BuiltInPlayer person(1);
    Position p = pos;
    KingSquares kings;
    Turn turn{p, kings, false};
    const PlayerAnswer a = person.play(turn);
    out = a.move;
    return a.status == PlayerAnswer::Moved;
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
            const GameModel& g = game.model();
            Move m;
            if (g.sides().TEBAN != g.sides().SITA_TEBAN || !personMove(g.position(), m)) break;
            const long before = g.moveNumber();
            click(win, 1, originColumn(m), originRow(m, StandRows::Clicked));
            const auto t0 = std::chrono::steady_clock::now();
            click(win, m.promotes() ? 2 : 1, m.toX, m.toY);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (g.moveNumber() != before + 2 || game.state().opt.ENGINE_LEVEL != step) break;  // the game ended, or the engine failed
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
