// Stepping through the move log: 戻 takes the last move back, 進 makes the next one again, 最初
// returns to the start position. The model makes each step; each redraws only what it changes.
#include "game/zazu.h"
#include "rules/rules.h"

namespace zazu {

void Zazu::REPLAY_Click() {
    closeFilePanel(win);
    g.input.SAIKAI_MACHI = 1;
    const int n = model_.log().TEJUN_NO;
    if (n < 1) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("できません", "戻る", BoxKind::Ok);
        return;
    }
    g.input.SENTAKU = 0;
    win.stopTimer();
    screen.描画_将棋盤桝();
    const MoveEntry e = model_.log().entry(std::size_t(n));
    model_.stepBack();
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
    const int before = e.TEJUN_MAE_KOMA, taken = e.TEJUN_TORI_KOMA;
    if (fx >= 1 && fx <= 9) {
        screen.描画_絵(before, fx, fy);
        screen.描画_桝輪郭(IRO_MIDORI, fx, fy);
    }
    clocks.showBoth();
    screen.描画_自持盤();
    screen.描画_敵持盤();
    screen.描画_絵(KARA, tx, ty);
    screen.描画_桝輪郭(IRO_MIDORI, tx, ty);
    if (taken != KARA) {
        screen.描画_絵(taken, tx, ty);
        screen.描画_桝輪郭(IRO_MIDORI, tx, ty);
    }
    pieceSound();
    const Sides& s = model_.sides();
    screen.消去_移動結果(before > 0 ? s.UE_TEBAN : s.SITA_TEBAN);
    screen.描画_手数(model_.moveNumber(), IRO_SHIRO);
}

void Zazu::AFTER_Click() {
    closeFilePanel(win);
    if (model_.sides().TEBAN == NASHI) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("「対局」で始めて下さい", "開始", BoxKind::Ok);
        return;
    }
    g.input.SAIKAI_MACHI = 1;
    const MoveLog& log = model_.log();
    if (log.TEJUN_NO >= log.TEJUN_SU) {
        if (g.opt.KIFU_MODE) {
            win.messageBox("終わり", "進む", BoxKind::Ok);
        } else {
            play(sound.oto.OTO_KINSHI);
            win.messageBox("できません", "進む", BoxKind::Ok);
        }
        return;
    }
    g.input.SENTAKU = 0;
    win.stopTimer();
    screen.描画_将棋盤桝();
    model_.stepForward();
    const MoveEntry& e = log.entry(std::size_t(log.TEJUN_NO));
    screen.描画_手数(model_.moveNumber(), IRO_SHIRO);
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y, after = e.TEJUN_ATO_KOMA;
    if (fx >= 1 && fx <= 9) {
        screen.描画_絵(KARA, fx, fy);
        screen.描画_桝輪郭(IRO_MIDORI, fx, fy);
    }
    clocks.showBoth();
    screen.描画_絵(KARA, fx, fy);
    screen.描画_桝輪郭(IRO_MIDORI, fx, fy);
    screen.描画_絵(after, tx, ty);
    screen.描画_桝輪郭(IRO_MIDORI, tx, ty);
    screen.描画_自持盤();
    screen.描画_敵持盤();
    pieceSound();
    const Sides& s = model_.sides();
    screen.描画_移動結果(after > 0 ? s.UE_TEBAN : s.SITA_TEBAN, tx, ty, after, IRO_SHIRO);
    screen.描画_手数(model_.moveNumber(), IRO_SHIRO);
}

void Zazu::CANCEL_Click() {
    初期設定();
    play(sound.oto.OTO_KOMAOTO);
}

void Zazu::REVERSE_Click() {
    if (g.opt.KIFU_MODE) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("棋譜ﾓｰﾄﾞではできません", "反転", BoxKind::Ok);
        return;
    }
    g.opt.HANTEN = 1;
    g.input.SENTAKU = 0;
    model_.reverse();
    画面_再描画();
    screen.描画_手数(model_.moveNumber(), IRO_SHIRO);
    if (g.opt.HANDE_SETTEI) {
        g.opt.HANDE_LEVEL = i16(-g.opt.HANDE_LEVEL);
        screen.描画_ハンデレベル(g.opt.HANDE_LEVEL);
    }
    play(sound.oto.OTO_KOMAOTO);
}

}  // namespace zazu
