// The clocks: the running turn's time, the 50 ms tick and the display of each side's thinking
// time (the totals are the game model's).
#pragma once

#include <cstdint>
#include <string>

#include "game/model/game_model.h"
#include "game/screen.h"
#include "platform/platform.h"

namespace zazu {

// Seconds from `start` to `now`, two times of day; past midnight the day wraps.
double 調査_経過秒(double start, double now);
// hh:mm:ss of a number of seconds.
std::string 調査_時間秒追加結果(double seconds);
// n as two digits ("07", "42"); empty when it takes more than two characters.
std::string 変換_数字から文字(long long n);

// The current turn's time.
struct ClockTimes {
    float KAISHI_JIKOKU = 0; // time of day the current turn began
    double KEIKA_BYOU = 0;   // seconds elapsed in the current turn
    std::int32_t HYOUJI_BYOU = 0;  // whole second last shown (a turn may pass 32767 s)
};

class Clocks {
public:
    // Reads the window's timer and time of day, draws on the screen, reads the sides to know
    // whose clock runs and where it is shown, and the totals to show.
    Clocks(Platform& window, Screen& screen, const Sides& sides, const ClockTotals& totals)
        : win(window), screen_(screen), sides_(sides), totals_(totals) {}

    ClockTimes times;

    void Timer1_Timer();
    void 描画_所有時間(int side, double seconds);
    void 消去_所有時間(int side);
    void 待ち時間(double seconds);
    // Brings KEIKA_BYOU up to the moment a move is made, before it is charged.
    void measureTurn();
    // The current turn begins now.
    void startTurn() { times.KAISHI_JIKOKU = win.timeOfDay(); }
    // Whether the clocks are shown (経過時間 is checked).
    bool shown() const;
    // Both totals, the top side's first.
    void showBoth();
    void eraseBoth();

private:
    Platform& win;
    Screen& screen_;
    const Sides& sides_;
    const ClockTotals& totals_;
};

}  // namespace zazu
