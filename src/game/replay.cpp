#include "game/replay.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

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
    const int from = log.TEJUN_NO;
    if (row < 1 || row > log.TEJUN_SU || row == from) return;
    quiet_ = true;
    const bool back = row < from;
    // Stepping back is never refused here, and stepping forward only with no game in progress,
    // at the first step: that refusal is 進's own, with nothing changed and no piece sound.
    const bool refused = !back && model_.sides().TEBAN == NASHI;
    if (!refused && std::abs(row - from) > 1) stepOverAllButLast(back ? row + 1 : row - 1);
    if (back) REPLAY_Click();
    else AFTER_Click();
    quiet_ = false;
    if (!refused) sound_.play(sound_.oto.OTO_KOMAOTO);
}

// The steps from the move shown to `to` are made on the model alone, with one notice; then each
// place they would have drawn gets what the last of them would have left there: every square
// they touched its piece now and its outline, each side's last-move panel the last move it made
// among them (forward) or nothing if it made one (back). The clocks, the stands, the outlines
// and the move number are the last step's to draw, and it follows at once.
void Replay::stepOverAllButLast(int to) {
    const MoveLog& log = model_.log();
    const int from = log.TEJUN_NO;
    const bool back = to < from;
    bool touched[10][9] = {};
    std::vector<std::pair<int, int>> standCells;  // the origins of drops made again
    int lastTop = 0, lastBottom = 0;              // the last entry of each side stepped over
    const int first = back ? to + 1 : from + 1, last = back ? from : to;
    for (int k = first; k <= last; ++k) {
        const MoveEntry& e = log.entry(std::size_t(k));
        const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
        if (fx >= 1 && fx <= 9 && fy >= 1 && fy <= 8) touched[fx][fy - 1] = true;
        else if (!back && std::find(standCells.begin(), standCells.end(), std::pair{fx, fy}) == standCells.end())
            standCells.push_back({fx, fy});
        if (tx >= 1 && tx <= 9 && ty >= 1 && ty <= 8) touched[tx][ty - 1] = true;
        // 戻 clears the panel of the side by the piece before, 進 fills it by the piece after.
        ((back ? e.TEJUN_MAE_KOMA > 0 : e.TEJUN_ATO_KOMA > 0) ? lastTop : lastBottom) = k;
    }
    model_.stepTo(to);
    for (const auto& [x, y] : standCells) {
        screen_.描画_絵(KARA, x, y);
        screen_.描画_桝輪郭(IRO_MIDORI, x, y);
    }
    const Position& pos = model_.position();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y)
            if (touched[x][y - 1]) {
                screen_.描画_絵(pos.BAN(x, y), x, y);
                screen_.描画_桝輪郭(IRO_MIDORI, x, y);
            }
    const Sides& s = model_.sides();
    for (const auto& [side, k] : {std::pair{s.UE_TEBAN, lastTop}, std::pair{s.SITA_TEBAN, lastBottom}}) {
        if (k == 0) continue;
        if (back) {
            screen_.消去_移動結果(side);
        } else {
            const MoveEntry& e = log.entry(std::size_t(k));
            screen_.描画_移動結果(side, e.TEJUN_SAKI_X, e.TEJUN_SAKI_Y, e.TEJUN_ATO_KOMA, IRO_SHIRO);
        }
    }
}

}  // namespace zazu
