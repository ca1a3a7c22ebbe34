// Stepping through the move log: 戻 takes the last move back, 進 makes the next one again, 最初
// returns to the start position. Each step redraws only what it changes.
#include "game/zazu.h"
#include "rules/logged_move.h"
#include "rules/rules.h"

namespace zazu {

namespace {
// The side that made logged move k, by the sign of the piece it placed.
int moverOf(const MoveLog& log, int k, const Sides& s) {
    return log.entry(std::size_t(k)).TEJUN_ATO_KOMA > 0 ? s.UE_TEBAN : s.SITA_TEBAN;
}
int otherSide(int side, const Sides& s) { return side == s.UE_TEBAN ? s.SITA_TEBAN : s.UE_TEBAN; }
}  // namespace

void Zazu::REPLAY_Click() {
    closeFilePanel(win);
    g.input.SAIKAI_MACHI = 1;
    const int n = history.log.TEJUN_NO;
    if (n < 1) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("できません", "戻る", BoxKind::Ok);
        return;
    }
    g.input.SENTAKU = 0;
    win.stopTimer();
    screen.描画_将棋盤桝();
    const MoveLog& L = history.log;
    const auto k = std::size_t(n);
    const MoveEntry& e = L.entry(k);
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
    const int before = e.TEJUN_MAE_KOMA, taken = e.TEJUN_TORI_KOMA;
    takeBackLoggedMove(g.pos, e.move(), taken);
    if (fx >= 1 && fx <= 9) {
        screen.描画_絵(before, fx, fy);
        screen.描画_桝輪郭(IRO_MIDORI, fx, fy);
    }
    clocks.setBoth(L.entry(k).TEJUN_UE_JIKAN_MAE, L.entry(k).TEJUN_SITA_JIKAN_MAE);
    screen.描画_自持盤();
    screen.描画_敵持盤();
    screen.描画_絵(KARA, tx, ty);
    screen.描画_桝輪郭(IRO_MIDORI, tx, ty);
    if (taken != KARA) {
        screen.描画_絵(taken, tx, ty);
        screen.描画_桝輪郭(IRO_MIDORI, tx, ty);
    }
    pieceSound();
    screen.消去_移動結果(before > 0 ? g.sides.UE_TEBAN : g.sides.SITA_TEBAN);
    // The side to move is the one that did not make the last move still on the board, or, back
    // at the log's start, the one that made its first move. A log need not alternate.
    if (g.sides.TEBAN != NASHI)
        g.sides.TEBAN = i16(n > 1 ? otherSide(moverOf(L, n - 1, g.sides), g.sides) : moverOf(L, n, g.sides));
    history.log.TEJUN_NO = n - 1;
    g.TESUU = g.TESUU - 1;
    screen.描画_手数(g.TESUU, IRO_SHIRO);
}

void Zazu::AFTER_Click() {
    closeFilePanel(win);
    if (g.sides.TEBAN == NASHI) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("「対局」で始めて下さい", "開始", BoxKind::Ok);
        return;
    }
    g.input.SAIKAI_MACHI = 1;
    if (history.log.TEJUN_NO >= history.log.TEJUN_SU) {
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
    history.log.TEJUN_NO = history.log.TEJUN_NO + 1;
    const auto k = std::size_t(history.log.TEJUN_NO);
    g.TESUU = g.TESUU + 1;
    screen.描画_手数(g.TESUU, IRO_SHIRO);
    const MoveLog& L = history.log;
    const MoveEntry& e = L.entry(k);
    const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y, after = e.TEJUN_ATO_KOMA;
    // Made again from the start of the game, the first move tells which side moved first: a game
    // the computer opened is replayed with the top side as 先手.
    Sides& s = g.sides;
    if (k == 1 && g.TESUU == 1 && (after > 0) != (s.UE_TEBAN == s.TEBAN_SENTE)) std::swap(s.SITA_TEBAN, s.UE_TEBAN);
    applyLoggedMove(g.pos, e.move(), e.TEJUN_TORI_KOMA);
    if (fx >= 1 && fx <= 9) {
        screen.描画_絵(KARA, fx, fy);
        screen.描画_桝輪郭(IRO_MIDORI, fx, fy);
    }
    clocks.setBoth(L.entry(k).TEJUN_UE_JIKAN_ATO, L.entry(k).TEJUN_SITA_JIKAN_ATO);
    screen.描画_絵(KARA, fx, fy);
    screen.描画_桝輪郭(IRO_MIDORI, fx, fy);
    screen.描画_絵(after, tx, ty);
    screen.描画_桝輪郭(IRO_MIDORI, tx, ty);
    screen.描画_自持盤();
    screen.描画_敵持盤();
    pieceSound();
    screen.描画_移動結果(after > 0 ? g.sides.UE_TEBAN : g.sides.SITA_TEBAN, tx, ty, after, IRO_SHIRO);
    // The side that did not make this move is to move, even where the log has two moves of one
    // side in a row.
    g.sides.TEBAN = i16(otherSide(moverOf(L, int(k), s), s));
    screen.描画_手数(g.TESUU, IRO_SHIRO);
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
    turnRound(g.pos);
    画面_再描画();
    screen.描画_手数(g.TESUU, IRO_SHIRO);
    if (g.opt.HANDE_SETTEI) {
        g.opt.HANDE_LEVEL = i16(-g.opt.HANDE_LEVEL);
        screen.描画_ハンデレベル(g.opt.HANDE_LEVEL);
    }
    play(sound.oto.OTO_KOMAOTO);
    g.sides.TEBAN = i16(-g.sides.TEBAN);
    history.log.TEJUN_NO = 0;
    history.log.TEJUN_SU = 0;
}

}  // namespace zazu
