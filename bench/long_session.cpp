// A long two-person game in the real window, shown (under Xvfb when DISPLAY names one, else off
// screen): the golds of both sides step forward and back, two clicks a move, each move painted
// before the next. Prints, as "KEY VALUE" lines for tools/measure/measure.sh:
//   rss_start_mb, rss_MOVES_mb     resident memory at the start and after each mark of moves
//   move_median_ms, move_max_ms    the time of a move (its two clicks and their paint)
//   slowest_move                   the move that took move_max_ms
//   moves_over_20ms                how many moves took longer than 20 ms
//   zoom_in_start_ms, zoom_out_start_ms   a change of zoom to 200 % and back at the start,
//   zoom_in_ms, zoom_out_ms               and the same after the last move
//   jump_first_ms, jump_last_ms    then, with the move list shown, a click on its first row
//                                  (MOVES - 1 steps back) and on its last (as many forward)
//   jump_200_back_ms, jump_200_forward_ms   a click 200 rows up from the last, and back
//   jump_1_back_ms, jump_1_forward_ms       a click on the row above, and back: one step, the
//                                           floor under a jump
// The zoom is chosen through its menu item, as the player chooses it. Games are not kept
// (writing them is measured apart), and message boxes are answered at once. Reports figures;
// never fails on time.
//   build/bench/long_session [MOVES [MARK...]]   (default 10000 moves, marks 1000 and 10000)
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/zazu.h"
#include "platform/move_list_pane.h"
#include "platform/qt_window.h"
#include "sound/silent_sound.h"

using namespace zazu;

namespace {

class LongWindow : public QtWindow {
public:
    Answer messageBox(const std::string&, const std::string&, BoxKind kind) override {
        return kind == BoxKind::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::string keptGamesFolder() const override { return ""; }
    [[noreturn]] void quit() override { std::exit(0); }
};

double rssMb() {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            f >> kb;
            return kb / 1024;
        }
        f.ignore(1 << 12, '\n');
    }
    return -1;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Everything the window has to do now, its paints included.
void settle(QWidget& window) {
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

void click(QWidget& surface, int x, int y) {
    const QPointF at((BAN_X0 + (x + 0.5) * MASU_W) / 15.0, (BAN_Y0 + (y + 0.5) * MASU_H) / 15.0);
    QMouseEvent ev(QEvent::MouseButtonPress, at, surface.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(&surface, &ev);
}

// The zoom menu's item for `percent`, chosen as a click on it would (enabled first: a small
// screen may not offer every step).
double chooseZoom(QtWindow& window, int percent) {
    QAction* item = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QString("%1%").arg(percent)) item = a;
    if (!item) return -1;
    const auto t0 = Clock::now();
    item->setEnabled(true);
    item->trigger();
    settle(window);
    return msSince(t0);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    std::vector<int> marks;
    for (int i = 2; i < argc; ++i) marks.push_back(std::atoi(argv[i]));
    if (marks.empty()) marks = {1000, 10000};
    QApplication app(argc, argv);
    LongWindow window;
    SilentSound sound;
    Zazu game(window, sound);
    window.setEvents(&game);
    game.windowLoad();
    window.show();
    settle(window);
    QWidget& surface = *window.centralWidget();
    std::printf("rss_start_mb %.1f\n", rssMb());
    std::printf("zoom_in_start_ms %.1f\n", chooseZoom(window, 200));
    std::printf("zoom_out_start_ms %.1f\n", chooseZoom(window, 100));
    std::fflush(stdout);

    window.triggerMenu("START");
    settle(window);
    // Each side's gold on the king's left steps forward, then back: a game that never ends.
    const int path[4][4] = {{4, 8, 4, 7}, {4, 1, 4, 2}, {4, 7, 4, 8}, {4, 2, 4, 1}};
    std::vector<double> times;
    times.reserve(std::size_t(moves));
    for (int m = 1; m <= moves; ++m) {
        const int* p = path[(m - 1) % 4];
        const auto t0 = Clock::now();
        click(surface, p[0], p[1]);
        click(surface, p[2], p[3]);
        settle(window);
        times.push_back(msSince(t0));
        if (game.model().moveNumber() != m) {
            std::fprintf(stderr, "long_session: move %d was not made\n", m);
            return 1;
        }
        if (std::find(marks.begin(), marks.end(), m) != marks.end()) {
            std::printf("rss_%d_mb %.1f\n", m, rssMb());
            std::fflush(stdout);
        }
    }
    const auto slowest = std::max_element(times.begin(), times.end());
    std::printf("slowest_move %ld\n", long(slowest - times.begin()) + 1);
    std::printf("move_max_ms %.2f\n", *slowest);
    std::printf("moves_over_20ms %ld\n", long(std::count_if(times.begin(), times.end(), [](double t) { return t > 20; })));
    std::sort(times.begin(), times.end());
    std::printf("move_median_ms %.2f\n", times[times.size() / 2]);
    std::printf("zoom_in_ms %.1f\n", chooseZoom(window, 200));
    std::printf("zoom_out_ms %.1f\n", chooseZoom(window, 100));
    std::fflush(stdout);

    window.moveList().show(true);
    settle(window);
    auto jump = [&](const char* name, int row) {
        const auto t0 = Clock::now();
        const bool clicked = window.moveList().clickRow(row);
        settle(window);
        const double ms = msSince(t0);
        if (!clicked || game.model().log().TEJUN_NO != row) {
            std::fprintf(stderr, "long_session: the click on row %d did not go there\n", row);
            std::exit(1);
        }
        std::printf("%s %.1f\n", name, ms);
        std::fflush(stdout);
    };
    if (moves > 1) {
        jump("jump_first_ms", 1);
        jump("jump_last_ms", moves);
    }
    if (moves > 200) {
        jump("jump_200_back_ms", moves - 200);
        jump("jump_200_forward_ms", moves);
    }
    if (moves > 1) {
        jump("jump_1_back_ms", moves - 1);
        jump("jump_1_forward_ms", moves);
    }
    return 0;
}
