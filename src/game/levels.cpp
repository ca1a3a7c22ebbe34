// The computer's level and the handicap ladder, with their displays and refusals.
#include "game/levels.h"

#include "game/controls.h"
#include "game/record_files.h"
#include "opponent/engine_player.h"
#include "opponent/handicap.h"
#include "texts/texts.h"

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

void Levels::LEVEL_Click(int n) {
    for (int x = -2; x <= 0; ++x) screen_.paintBackground(x, 0);
    レベル_設定(n);
    // Only the person's choice is kept: a fall-back to LEVEL3 after an engine's failure is not.
    if (const char* item = levelItem(n)) win.remember(kLevelKey, lowerCase(item));
}

void Levels::restoreLevel(bool engineFound) {
    const std::string kept = win.remembered(kLevelKey);
    if (kept.empty()) return;
    for (int n = 1; n <= 3 + kEngineSteps; ++n) {
        if (kept != lowerCase(levelItem(n))) continue;
        // Without the engine its steps cannot be played: quietly, the start's level stands.
        if (n > 3 && !engineFound) return;
        レベル_設定(n);
        return;
    }
}

void Levels::レベル_設定(int n) {
    for (int level = 1; level <= 3; ++level) win.setChecked(kLevelItems[level], false);
    for (int k = 1; k <= kEngineSteps; ++k) win.setChecked(kEngineItems[k], false);
    if (n >= 1 && n <= 3) {
        win.setChecked(kLevelItems[n], true);
        opt_.COM_LEVEL = i16(n);
        opt_.ENGINE_LEVEL = 0;
    } else if (n > 3 && n <= 3 + kEngineSteps) {
        // The engine's steps follow LEVEL3; COM_LEVEL stays for when the engine fails.
        win.setChecked(kEngineItems[n - 3], true);
        opt_.ENGINE_LEVEL = i16(n - 3);
        if (engineChosen_) engineChosen_();
    }
    if (mode_ == MODE_COM) screen_.描画_レベル(opt_.COM_LEVEL);
}

void Levels::描画_メッセージ(int reason) {
    const std::string first = reason == 1 ? translate("game", "棋譜ﾓｰﾄﾞではできません")
                              : reason == 2 ? translate("game", "対局途中ではできません")
                              : reason == 3 ? translate("game", "反転後ではできません")
                                            : "";
    win.messageBox(first + "\r\r" + translate("game", "局面→最初にして下さい"), translate("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ設定"),
                   BoxKind::Ok);
}

void Levels::stepHandicap(int d) {
    closeFilePanel(win);
    int reason = 0;
    if (opt_.KIFU_MODE != 0) reason = 1;
    else if (model_.log().TEJUN_NO > 0) reason = 2;
    else if (opt_.HANTEN != 0) reason = 3;
    if (reason) {
        sound_.play(sound_.oto.OTO_KINSHI);
        描画_メッセージ(reason);
        return;
    }
    model_.clearLog();
    const int from = opt_.HANDE_LEVEL;
    const int to = from + d;
    if (to >= -8 && to <= 8) {
        opt_.HANDE_LEVEL = i16(to);
        screen_.描画_ハンデレベル(to);
        // Moving away from 0 takes the new step's piece off; moving toward 0 puts the left
        // step's piece back.
        const bool away = (to > 0 && to > from) || (to < 0 && to < from);
        const int step = away ? to : from;
        const Rung& r = rungOf(step);
        model_.setSquare(r.x, r.y, away ? KARA : r.code);
        screen_.描画_絵(model_.position().BAN(r.x, r.y), r.x, r.y);
        screen_.描画_桝輪郭(IRO_MIDORI, r.x, r.y);
        sound_.play(sound_.oto.OTO_KOMAOTO);
    }
    opt_.HANDE_SETTEI = 1;
}

}  // namespace zazu
