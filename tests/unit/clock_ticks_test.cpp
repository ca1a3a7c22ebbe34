// The clock's ticks delivered only when they can change what is shown (platform/clock_ticks.h),
// against a plain 50 ms timer: the same game on a simulated clock charges the same times, writes
// the same clock fields in the log and draws the same, with a tick or two a second instead of 20.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "game/zazu.h"
#include "platform/clock_ticks.h"
#include "screen_cells.h"

using namespace zazu;
using namespace zazu::testing;

namespace {

using Time = ClockTicks::Time;
using Seconds = std::chrono::duration<double>;

// A window on a simulated clock whose 50 ms timer either ticks at every step (`lazy` false) or as
// the real window ticks it. Time passes only through pass() (and the game's own waits), and the
// person takes `answerSeconds` to answer each box.
class SimulatedWindow : public FakePlatform {
public:
    explicit SimulatedWindow(bool lazy, double startOfDay) : lazy_(lazy), startOfDay_(startOfDay) {}

    WindowEvents* events = nullptr;
    double answerSeconds = 0;
    int ticks = 0;                 // ticks delivered
    std::vector<std::string> drawn;  // every text printed, with its place

    // Time passes, the timer ticking as it would meanwhile.
    void pass(double seconds) {
        const Time end = now_ + std::chrono::duration_cast<Time::duration>(Seconds(seconds));
        for (;;) {
            std::optional<Time> step;
            if (!running()) break;
            const Time next = lazy_ ? ticks_.nextWake() : plainStep_ + ClockTicks::kStep;
            if (next > end) break;
            now_ = next;
            if (lazy_) step = ticks_.due(now_);
            else step = plainStep_ = next;
            if (step) tick(*step);
        }
        now_ = end;
    }
    // The person's click, key or menu command reaches the game.
    template <class F>
    void input(F&& f) {
        if (lazy_) catchUp();
        f();
        ticks_.wake();
    }

    void startTimer() override {
        ticks_.start(now_);
        plainStep_ = now_;
        plain_ = true;
    }
    void stopTimer() override {
        ticks_.stop();
        plain_ = false;
    }
    bool timerEnabled() const override { return running(); }
    void timerQuietFor(double seconds) override {
        if (lazy_) ticks_.quietFor(seconds, inTick_ ? step_ : now_);
    }
    float timeOfDay() override { return float(dayTime(inTick_ ? step_ : now_)); }
    void waitSeconds(double s) override { now_ += std::chrono::duration_cast<Time::duration>(Seconds(s)); }
    void printText(const std::string& text, double X, double Y, int colour, double, bool) override {
        drawn.push_back(text + " " + std::to_string(X) + "," + std::to_string(Y) + " " + std::to_string(colour));
    }
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override {
        const Answer a = FakePlatform::messageBox(text, title, kind);
        pass(answerSeconds);
        if (lazy_) catchUp();
        return a;
    }

private:
    bool running() const { return lazy_ ? ticks_.running() : plain_; }
    double dayTime(Time t) const { return std::fmod(startOfDay_ + Seconds(t - Time{}).count(), 86400.0); }
    void tick(Time step) {
        inTick_ = true;
        step_ = step;
        ++ticks;
        events->onTimer();
        inTick_ = false;
    }
    void catchUp() {
        if (const auto step = ticks_.catchUp(now_)) tick(*step);
    }

    bool lazy_;
    double startOfDay_;
    Time now_{};
    ClockTicks ticks_;
    bool plain_ = false;
    Time plainStep_{};
    bool inTick_ = false;
    Time step_{};
};

struct SimulatedGame {
    SimulatedWindow win;
    RecordingSound snd;
    Zazu game{win, snd};
    SimulatedGame(bool lazy, double startOfDay) : win(lazy, startOfDay) {
        win.events = &game;
        win.checked["KEIKA"] = true;
        game.startWithoutSettings();
    }
    void click(int x, int y) {
        win.input([&] { clickCell(game, x, y); });
    }
    void menu(const char* name) {
        win.input([&] { game.onMenu(name); });
    }
};

// Two people play across midnight, with thoughts of odd lengths (a move within the first second
// of a turn, one over a minute), 戻 and the turn begun again by a click whose box takes seconds
// to answer, the move then made by that same click; then a game against the computer.
void play(SimulatedGame& s) {
    SimulatedWindow& w = s.win;
    w.answerSeconds = 0.83;
    s.menu("START");
    w.pass(3.37);
    s.click(7, 6);
    w.pass(0.412);
    s.click(7, 5);
    w.pass(0.61);  // the top side moves within a second of its turn
    s.click(3, 3);
    s.click(3, 4);
    w.pass(61.93);
    s.click(2, 6);
    w.pass(1.26);
    s.click(2, 5);
    w.pass(2.5);
    s.menu("REPLAY");
    w.pass(4.2);
    // Back to the start; a click begins the turn again and picks a pawn, 戻 is refused there and
    // leaves it picked, and the next click begins the turn again and moves it at once.
    s.menu("REPLAY");
    s.menu("REPLAY");
    s.menu("REPLAY");
    w.pass(1.1);
    s.click(7, 6);  // the turn begins again (its box answered after 0.83 s) and the pawn is picked
    w.pass(5.05);
    s.menu("REPLAY");  // refused at the start: the pawn stays picked
    w.answerSeconds = 2.37;
    w.pass(0.77);
    s.click(7, 5);  // begins the turn again, the box takes 2.37 s, and the move is made
    w.pass(7.7);
    s.click(3, 3);
    s.click(3, 4);
    // Against the computer: its pause, search and reply inside the person's click.
    s.menu("CANCEL");
    w.answerSeconds = 1.5;
    s.menu("SENTE");
    w.pass(12.34);
    s.click(8, 6);
    w.pass(0.2);
    s.click(8, 5);
    w.pass(9.87);
    s.click(1, 6);
    w.pass(3.05);
    s.click(1, 5);
    w.pass(2.2);
}

}  // namespace

// Each tick the game is given is one the 50 ms timer gives, at the same step: what is charged to
// each side, the log's clock fields and everything drawn are the same, with a tick or two a second
// while a person thinks instead of twenty.
TEST(ClockTicks, TheTickAtASecondBoundaryChargesWhatThe50MsTickCharged) {
    for (const double startOfDay : {36000.0, 86380.0}) {
        SCOPED_TRACE(startOfDay);
        SimulatedGame plain(false, startOfDay), lazy(true, startOfDay);
        play(plain);
        play(lazy);
        const MoveLog &a = plain.game.model().log(), &b = lazy.game.model().log();
        ASSERT_EQ(a.TEJUN_SU, b.TEJUN_SU);
        ASSERT_GE(a.TEJUN_SU, 4);
        for (int k = 1; k <= a.TEJUN_SU; ++k) {
            const MoveEntry &e = a.entry(std::size_t(k)), &f = b.entry(std::size_t(k));
            SCOPED_TRACE(k);
            EXPECT_EQ(e.TEJUN_SITA_JIKAN_MAE, f.TEJUN_SITA_JIKAN_MAE);
            EXPECT_EQ(e.TEJUN_SITA_JIKAN_ATO, f.TEJUN_SITA_JIKAN_ATO);
            EXPECT_EQ(e.TEJUN_UE_JIKAN_MAE, f.TEJUN_UE_JIKAN_MAE);
            EXPECT_EQ(e.TEJUN_UE_JIKAN_ATO, f.TEJUN_UE_JIKAN_ATO);
        }
        EXPECT_EQ(plain.game.model().clocks().SITA_JIKAN, lazy.game.model().clocks().SITA_JIKAN);
        EXPECT_EQ(plain.game.model().clocks().UE_JIKAN, lazy.game.model().clocks().UE_JIKAN);
        EXPECT_EQ(plain.win.drawn, lazy.win.drawn);
        EXPECT_EQ(plain.win.boxes, lazy.win.boxes);
        // About two minutes of play: the plain timer ticks some 2 400 times.
        // Some two minutes of play: the plain timer ticks twenty times a second, the other fewer
        // than two.
        EXPECT_GT(plain.win.ticks, 2000);
        EXPECT_LT(lazy.win.ticks * 10, plain.win.ticks);
    }
}
