// The computer's level and the handicap ladder, with their displays and refusals.
#include "game/controls.h"
#include "game/zazu.h"
#include "opponent/handicap.h"

namespace zazu {

namespace {

// The key of the level chosen last in the window's own file; its value is the level's control
// name in lower case ("level3", "engine7"), as the match tool names it.
constexpr const char* kLevelKey = "level";

const char* levelItem(int n) {
    if (n >= 1 && n <= 3) return kLevelItems[n];
    if (n > 3 && n <= 3 + kEngineSteps) return kEngineItems[n - 3];
    return nullptr;
}

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

void Zazu::LEVEL_Click(int n) {
    for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 0);
    レベル_設定(n);
    // Only the person's choice is kept: a fall-back to LEVEL3 after an engine's failure is not.
    if (const char* item = levelItem(n)) win.remember(kLevelKey, lowerCase(item));
}

void Zazu::restoreLevel() {
    const std::string kept = win.remembered(kLevelKey);
    if (kept.empty()) return;
    for (int n = 1; n <= 3 + kEngineSteps; ++n) {
        if (kept != lowerCase(levelItem(n))) continue;
        // Without the engine its steps cannot be played: quietly, the start's level stands.
        if (n > 3 && !engine->setup().found) return;
        レベル_設定(n);
        return;
    }
}

void Zazu::レベル_設定(int n) {
    for (int level = 1; level <= 3; ++level) win.setChecked(kLevelItems[level], false);
    for (int k = 1; k <= kEngineSteps; ++k) win.setChecked(kEngineItems[k], false);
    if (n >= 1 && n <= 3) {
        win.setChecked(kLevelItems[n], true);
        g.opt.COM_LEVEL = i16(n);
        g.opt.ENGINE_LEVEL = 0;
    } else if (n > 3 && n <= 3 + kEngineSteps) {
        // The engine's steps follow LEVEL3; COM_LEVEL stays for when the engine fails.
        win.setChecked(kEngineItems[n - 3], true);
        g.opt.ENGINE_LEVEL = i16(n - 3);
    }
    if (g.TAISEN_MODE == MODE_COM) screen.描画_レベル(g.opt.COM_LEVEL);
}

void Zazu::描画_メッセージ(int reason) {
    const char* first = reason == 1 ? "棋譜ﾓｰﾄﾞではできません"
                        : reason == 2 ? "対局途中ではできません"
                        : reason == 3 ? "反転後ではできません"
                                      : "";
    win.messageBox(std::string(first) + "\r\r" + "局面→最初にして下さい", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ設定", BoxKind::Ok);
}

void Zazu::ハンデ設定(int d) {
    closeFilePanel(win);
    int reason = 0;
    if (g.opt.KIFU_MODE != 0) reason = 1;
    else if (history.log.TEJUN_NO > 0) reason = 2;
    else if (g.opt.HANTEN != 0) reason = 3;
    if (reason) {
        play(sound.oto.OTO_KINSHI);
        描画_メッセージ(reason);
        return;
    }
    history.log.TEJUN_SU = 0;
    const int from = g.opt.HANDE_LEVEL;
    const int to = from + d;
    if (to >= -8 && to <= 8) {
        g.opt.HANDE_LEVEL = i16(to);
        screen.描画_ハンデレベル(to);
        // Moving away from 0 takes the new step's piece off; moving toward 0 puts the left
        // step's piece back.
        const bool away = (to > 0 && to > from) || (to < 0 && to < from);
        const int step = away ? to : from;
        const Rung& r = rungOf(step);
        g.pos.BAN.set(r.x, r.y, away ? KARA : r.code);
        screen.描画_絵(g.pos.BAN(r.x, r.y), r.x, r.y);
        screen.描画_桝輪郭(IRO_MIDORI, r.x, r.y);
        play(sound.oto.OTO_KOMAOTO);
    }
    g.opt.HANDE_SETTEI = 1;
}

}  // namespace zazu
