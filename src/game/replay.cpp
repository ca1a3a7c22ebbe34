#include "game/replay.h"

#include "game/record_files.h"
#include "rules/rules.h"
#include "texts/texts.h"

namespace zazu {

void Replay::REPLAY_Click() {
    closeFilePanel(win);
    g_.input.SAIKAI_MACHI = 1;
    const int n = model_.log().TEJUN_NO;
    if (n < 1) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(translate("game", "できません"), translate("game", "戻る"), BoxKind::Ok);
        return;
    }
    g_.input.SENTAKU = 0;
    win.stopTimer();
    screen_.描画_将棋盤桝();
    const MoveEntry e = model_.log().entry(std::size_t(n));
    model_.stepBack();
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
    const int before = e.TEJUN_MAE_KOMA, taken = e.TEJUN_TORI_KOMA;
    if (fx >= 1 && fx <= 9) {
        screen_.描画_絵(before, fx, fy);
        screen_.描画_桝輪郭(IRO_MIDORI, fx, fy);
    }
    clocks_.showBoth();
    screen_.描画_自持盤();
    screen_.描画_敵持盤();
    screen_.描画_絵(KARA, tx, ty);
    screen_.描画_桝輪郭(IRO_MIDORI, tx, ty);
    if (taken != KARA) {
        screen_.描画_絵(taken, tx, ty);
        screen_.描画_桝輪郭(IRO_MIDORI, tx, ty);
    }
    pieceSound();
    const Sides& s = model_.sides();
    screen_.消去_移動結果(before > 0 ? s.UE_TEBAN : s.SITA_TEBAN);
    screen_.描画_手数(model_.moveNumber(), IRO_SHIRO);
}

void Replay::AFTER_Click() {
    closeFilePanel(win);
    if (model_.sides().TEBAN == NASHI) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(translate("game", "「対局」で始めて下さい"), translate("game", "開始"), BoxKind::Ok);
        return;
    }
    g_.input.SAIKAI_MACHI = 1;
    const MoveLog& log = model_.log();
    if (log.TEJUN_NO >= log.TEJUN_SU) {
        if (g_.opt.KIFU_MODE) {
            win.messageBox(translate("game", "終わり"), translate("game", "進む"), BoxKind::Ok);
        } else {
            sound_.play(sound_.oto.OTO_KINSHI);
            win.messageBox(translate("game", "できません"), translate("game", "進む"), BoxKind::Ok);
        }
        return;
    }
    g_.input.SENTAKU = 0;
    win.stopTimer();
    screen_.描画_将棋盤桝();
    model_.stepForward();
    const MoveEntry& e = log.entry(std::size_t(log.TEJUN_NO));
    screen_.描画_手数(model_.moveNumber(), IRO_SHIRO);
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y, after = e.TEJUN_ATO_KOMA;
    if (fx >= 1 && fx <= 9) {
        screen_.描画_絵(KARA, fx, fy);
        screen_.描画_桝輪郭(IRO_MIDORI, fx, fy);
    }
    clocks_.showBoth();
    screen_.描画_絵(KARA, fx, fy);
    screen_.描画_桝輪郭(IRO_MIDORI, fx, fy);
    screen_.描画_絵(after, tx, ty);
    screen_.描画_桝輪郭(IRO_MIDORI, tx, ty);
    screen_.描画_自持盤();
    screen_.描画_敵持盤();
    pieceSound();
    const Sides& s = model_.sides();
    screen_.描画_移動結果(after > 0 ? s.UE_TEBAN : s.SITA_TEBAN, tx, ty, after, IRO_SHIRO);
    screen_.描画_手数(model_.moveNumber(), IRO_SHIRO);
}

void Replay::REVERSE_Click() {
    if (g_.opt.KIFU_MODE) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(translate("game", "棋譜ﾓｰﾄﾞではできません"), translate("game", "反転"), BoxKind::Ok);
        return;
    }
    g_.opt.HANTEN = 1;
    g_.input.SENTAKU = 0;
    model_.reverse();
    redraw_();
    screen_.描画_手数(model_.moveNumber(), IRO_SHIRO);
    if (g_.opt.HANDE_SETTEI) {
        g_.opt.HANDE_LEVEL = i16(-g_.opt.HANDE_LEVEL);
        screen_.描画_ハンデレベル(g_.opt.HANDE_LEVEL);
    }
    sound_.play(sound_.oto.OTO_KOMAOTO);
}

void Replay::goToRow(int row) {
    const MoveLog& log = model_.log();
    if (row < 1 || row > log.TEJUN_SU || row == log.TEJUN_NO) return;
    quiet_ = true;
    bool stepped = false;
    while (log.TEJUN_NO != row) {
        const int before = log.TEJUN_NO;
        if (row < before) REPLAY_Click();
        else AFTER_Click();
        if (log.TEJUN_NO == before) break;
        stepped = true;
    }
    quiet_ = false;
    if (stepped) sound_.play(sound_.oto.OTO_KOMAOTO);
}

}  // namespace zazu
