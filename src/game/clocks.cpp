// Each side's thinking time: the 50 ms tick, the hh:mm:ss texts, the clock display, the wait.
#include <cmath>

#include "game/clocks.h"
#include "game/controls.h"

namespace zazu {

double 調査_経過秒(double start, double now) { return start <= now ? now - start : 86400.0 - start + now; }

std::string 変換_数字から文字(long long n) {
    const std::string text = std::to_string(n);
    if (text.size() == 1) return "0" + text;
    if (text.size() == 2) return text;
    return "";
}

std::string 調査_時間秒追加結果(double seconds) {
    double h = 0;
    double s = seconds;
    if (s >= 3600) {
        h = std::floor(s / 3600);
        s = s - 3600 * h;
    }
    const double m = std::floor(s / 60);
    const double sec = s - 60 * m;
    return 変換_数字から文字((long long)h) + ":" + 変換_数字から文字((long long)m) + ":" +
           変換_数字から文字((long long)std::floor(sec));
}

namespace {
struct ClockPlace {
    double textX, textY, shadowX, shadowY;
    int firstCell;  // the three cleared cells of row 9 start here
};
constexpr ClockPlace kBottomClock{13, 9.2, 13.1, 9.3, 13};
constexpr ClockPlace kTopClock{-1.6, 9.2, -1.5, 9.3, -2};
}  // namespace

void Clocks::Timer1_Timer() {
    if (!win.timerEnabled()) return;
    const float now = win.timeOfDay();
    ClockTimes& c = times;
    c.KEIKA_BYOU = 調査_経過秒(c.KAISHI_JIKOKU, now);
    const auto whole = std::int32_t(std::floor(c.KEIKA_BYOU));
    // Until the turn's next whole second the ticks only bring KEIKA_BYOU up to date.
    win.timerQuietFor(double(whole) + 1 - c.KEIKA_BYOU);
    if (whole == c.HYOUJI_BYOU) return;
    c.HYOUJI_BYOU = whole;
    if (sides_.TEBAN == sides_.UE_TEBAN) 描画_所有時間(sides_.UE_TEBAN, totals_.UE_JIKAN + c.KEIKA_BYOU);
    else if (sides_.TEBAN == sides_.SITA_TEBAN) 描画_所有時間(sides_.SITA_TEBAN, totals_.SITA_JIKAN + c.KEIKA_BYOU);
    win.repaintNow();
}

// Brings KEIKA_BYOU up to the moment a move is made, before it is charged. While the timer runs
// its tick keeps the value current (and the clock on screen shows it); with the timer off, as
// with 経過時間 unchecked, nothing else measures the turn, so it is read from the clock here.
void Clocks::measureTurn() {
    if (win.timerEnabled()) return;
    const float now = win.timeOfDay();
    times.KEIKA_BYOU = 調査_経過秒(times.KAISHI_JIKOKU, now);
}

void Clocks::描画_所有時間(int side, double seconds) {
    if (!shown()) return;
    const std::string text = 調査_時間秒追加結果(seconds);
    消去_所有時間(side);
    const ClockPlace* p = side == sides_.SITA_TEBAN ? &kBottomClock : side == sides_.UE_TEBAN ? &kTopClock : nullptr;
    if (!p) return;
    screen_.描画_数値(p->shadowX, p->shadowY, text, IRO_KURO, 0, 12);
    screen_.描画_数値(p->textX, p->textY, text, IRO_SHIRO, 0, 12);
}

void Clocks::消去_所有時間(int side) {
    const ClockPlace* p = side == sides_.SITA_TEBAN ? &kBottomClock : side == sides_.UE_TEBAN ? &kTopClock : nullptr;
    if (!p) return;
    for (int i = 0; i < 3; ++i) screen_.paintBackground(p->firstCell + i, 9);
}

void Clocks::待ち時間(double seconds) { win.waitSeconds(seconds); }

bool Clocks::shown() const { return win.isChecked(kClockItem); }

void Clocks::showBoth() {
    描画_所有時間(sides_.UE_TEBAN, totals_.UE_JIKAN);
    描画_所有時間(sides_.SITA_TEBAN, totals_.SITA_JIKAN);
}

void Clocks::eraseBoth() {
    消去_所有時間(sides_.SITA_TEBAN);
    消去_所有時間(sides_.UE_TEBAN);
}

}  // namespace zazu
