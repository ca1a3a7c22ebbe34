// The computer's level and the handicap ladder, with their displays and refusals.
#include "flow/zazu.h"
#include "opponent/handicap.h"

namespace zazu {

// Keeps the computer's strength and the handicap in step across menu checks, options, board and
// drawn labels. A level click repaints the label's squares with the background first, because the
// drawing that レベル_設定 ends with erases nothing. The handicap path refuses before it touches the
// game, then changes one square a step, with HANDE_LEVEL recording how far the ladder has been
// climbed.
void Zazu::LEVEL_Click(int n) {
    for (int x = -2; x <= 0; ++x) 描画_絵(g.opt.HAIKEI_CODE, x, 0);
    レベル_設定(n);
}

// One number covers both ladders: 1 to 3 set COM_LEVEL and turn the engine off, 4 is engine step
// 1. Any other n clears the checks but leaves both stored levels as they were.
void Zazu::レベル_設定(int n) {
    win.setChecked("LEVEL1", false);
    win.setChecked("LEVEL2", false);
    win.setChecked("LEVEL3", false);
    for (int k = 1; k <= kEngineSteps; ++k) win.setChecked("ENGINE" + std::to_string(k), false);
    if (n >= 1 && n <= 3) {
        win.setChecked("LEVEL" + std::to_string(n), true);
        g.opt.COM_LEVEL = i16(n);
        g.opt.ENGINE_LEVEL = 0;
    } else if (n > 3 && n <= 3 + kEngineSteps) {
        // The engine's steps follow LEVEL3; COM_LEVEL stays for when the engine fails.
        win.setChecked("ENGINE" + std::to_string(n - 3), true);
        g.opt.ENGINE_LEVEL = i16(n - 3);
    }
    if (g.TAISEN_MODE == MODE_COM) 描画_レベル(g.opt.COM_LEVEL);
}

void Zazu::描画_レベル(int n) {
    描画_数値(-1.4, 0.2, "LEVEL", IRO_KURO, 0, 10);
    描画_数値(-1.5, 0.1, "LEVEL", IRO_SHIRO, 0, 10);
    // A stored engine step wins over n, so ENGINE_LEVEL must be set before this is called.
    if (g.opt.ENGINE_LEVEL > 0) {
        const std::string e = "E" + std::to_string(g.opt.ENGINE_LEVEL);
        描画_数値(0.1, 0.1, e, IRO_KURO, 0, 12);
        描画_数値(0, 0, e, IRO_SHIRO, 0, 12);
        return;
    }
    描画_数値(0.1, 0.1, n, IRO_KURO, 0, 12);
    描画_数値(0, 0, n, IRO_SHIRO, 0, 12);
}

void Zazu::描画_ハンデレベル(int step) {
    for (int x = 11; x <= 14; ++x) 描画_絵(g.opt.HAIKEI_CODE, x, 2);
    描画_文字列(11.1, 2.1, step, IRO_KURO, 10);
    描画_文字列(11, 2, step, IRO_SHIRO, 10);
}

void Zazu::描画_メッセージ(int reason) {
    const char* first = reason == 1 ? "棋譜ﾓｰﾄﾞではできません"
                        : reason == 2 ? "対局途中ではできません"
                        : reason == 3 ? "反転後ではできません"
                                      : "";
    win.messageBox(std::string(first) + "\r\r" + "局面→最初にして下さい", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ設定", BoxKind::Ok);
}

void Zazu::ハンデ設定(int d) {
    closeFilePanel();
    int reason = 0;
    if (g.opt.KIFU_MODE != 0) reason = 1;
    else if (g.log.TEJUN_NO > 0) reason = 2;
    else if (g.opt.HANTEN != 0) reason = 3;
    if (reason) {
        play(oto.OTO_KINSHI);
        描画_メッセージ(reason);
        return;
    }
    g.log.TEJUN_SU = 0;
    const int from = g.opt.HANDE_LEVEL;
    const int to = from + d;
    if (to >= -8 && to <= 8) {
        g.opt.HANDE_LEVEL = i16(to);
        描画_ハンデレベル(to);
        // Moving away from 0 takes the new step's piece off; moving toward 0 puts the left
        // step's piece back.
        const bool away = (to > 0 && to > from) || (to < 0 && to < from);
        // From 2 with d = -1, to is 1 and step 2's lance returns to (1, 1); from 0 with d = -1,
        // step -1's lance leaves (1, 8). Only one rung changes, so d must be 1 or -1.
        const int step = away ? to : from;
        const Rung& r = rungOf(step);
        g.pos.BAN.set(r.x, r.y, away ? KARA : r.code);
        描画_絵(g.pos.BAN(r.x, r.y), r.x, r.y);
        描画_桝輪郭(IRO_MIDORI, r.x, r.y);
        play(oto.OTO_KOMAOTO);
    }
    g.opt.HANDE_SETTEI = 1;
}

}  // namespace zazu
