// The person's move: picking, re-picking, moving and dropping with the mouse, and the hand-over.
#include <cmath>

#include "game/zazu.h"
#include "influence/survey.h"
#include "influence/mate.h"
#include "rules/rules.h"

namespace zazu {

namespace {
constexpr int LEFT = 1;
constexpr int RIGHT = 2;
}  // namespace

void Zazu::onMouseDown(int button, double X, double Y) {
    if (inputHeld()) return;
    mouseDown(button, X, Y);
    refreshMoveList();
}

void Zazu::mouseDown(int button, double X, double Y) {
    InputState& in = g.input;
    Sides& s = g.sides;

    消去_ヒント();
    closeFilePanel(win);
    if (g.opt.KIFU_MODE == 1) {
        if (win.messageBox("棋譜を '進 'で進めて下さい", "棋譜", BoxKind::YesNo) == Answer::No) {
            play(sound.oto.OTO_KINSHI);
            初期設定();
        }
        return;
    }

    const int cx = cellX(X);
    const int cy = cellY(Y);

    if (s.TEBAN == NASHI) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("「対局」で始めて下さい", "開始", BoxKind::Ok);
        return;
    }

    // A paused turn restarts with the first click.
    if (g.TAISEN_MODE == MODE_NINGEN) {
        if (in.SAIKAI_MACHI == 1) {
            in.SAIKAI_MACHI = 0;
            clocks.times.KAISHI_JIKOKU = win.timeOfDay();
            if (clocks.shown()) win.startTimer();
            if (s.TEBAN == s.TEBAN_SENTE) win.messageBox("先手の番です", "対局", BoxKind::Ok);
            else if (s.TEBAN == s.TEBAN_GOTE) win.messageBox("後手の番です", "対局", BoxKind::Ok);
        }
    } else {
        if (s.TEBAN == s.UE_TEBAN) {
            in.SAIKAI_MACHI = 0;
            win.messageBox("OKですか？", "再開(COM)", BoxKind::Ok);
            com_ban();
        } else if (s.TEBAN == s.SITA_TEBAN && in.SAIKAI_MACHI == 1) {
            in.SAIKAI_MACHI = 0;
            clocks.times.KAISHI_JIKOKU = win.timeOfDay();
            if (clocks.shown()) win.startTimer();
            win.messageBox("MANの番です", "対局", BoxKind::Ok);
        }
    }

    if (cx >= 1 && cx <= 9 && cy >= 1 && cy <= 8) boardClick(button, cx, cy);
    else standClick(cx, cy);
}

// Which clock the hand-over after this move charges: the bottom side's (true) or the top's. It
// is the mover's, whichever of the two moved first.
bool Zazu::bottomSideCharged() const {
    if (g.TAISEN_MODE == MODE_COM) return true;
    return g.sides.TEBAN == g.sides.SITA_TEBAN;
}

void Zazu::boardClick(int button, int cx, int cy) {
    InputState& in = g.input;
    Sides& s = g.sides;
    const int sideToMove = s.TEBAN;

    if (in.SENTAKU == 0) {
        if (g.pos.BAN(cx, cy) == KARA) return;
        in.MOTO_X = i16(cx);
        in.MOTO_Y = i16(cy);
        in.IDOU_KOMA = g.pos.BAN(cx, cy);
        screen.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, g.opt.SIDOU_IRO, in.IDOU_KOMA);
        if ((sideToMove == s.SITA_TEBAN && in.IDOU_KOMA <= -10) || (sideToMove == s.UE_TEBAN && in.IDOU_KOMA >= 10)) {
            in.SENTAKU = 1;
            screen.描画_桝輪郭(IRO_AKA, cx, cy);
        } else {
            screen.描画_桝輪郭(g.opt.SIDOU_IRO, cx, cy);
        }
        return;
    }

    in.SAKI_X = i16(cx);
    in.SAKI_Y = i16(cy);
    const int there = g.pos.BAN(cx, cy);
    if ((there <= -10 && sideToMove == s.SITA_TEBAN) || (there >= 10 && sideToMove == s.UE_TEBAN)) {
        screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
        in.MOTO_X = in.SAKI_X;
        in.MOTO_Y = in.SAKI_Y;
        in.IDOU_KOMA = i16(there);
        screen.描画_移動可能桝色(in.SAKI_X, in.SAKI_Y, g.opt.SIDOU_IRO, in.IDOU_KOMA);
        screen.描画_桝輪郭(IRO_AKA, in.SAKI_X, in.SAKI_Y);
        return;
    }

    if (移動チェック(g.pos, in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA) == 0) {
        play(sound.oto.OTO_KINSHI);
        in.SENTAKU = 0;
        screen.描画_将棋盤桝();
        screen.描画_自持盤();
        screen.描画_敵持盤();
        return;
    }

    if (refusedAtMoveLimit()) return;

    if (移動後チェック(in.SAKI_Y, in.IDOU_KOMA) == 0 && button == LEFT) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("マウスの右をクリックして下さい", "成り", BoxKind::Ok);
        return;
    }

    // Log the move with the clock totals it will leave; the piece after is settled below.
    ClockTimes& c = clocks.times;
    clocks.measureTurn();
    const bool chargeBottom = bottomSideCharged();
    history.手順保存(in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA, in.IDOU_KOMA, c.SITA_JIKAN,
             chargeBottom ? c.SITA_JIKAN + c.KEIKA_BYOU : c.SITA_JIKAN, c.UE_JIKAN,
             chargeBottom ? c.UE_JIKAN : c.UE_JIKAN + c.KEIKA_BYOU);
    g.TESUU = g.TESUU + 1;
    screen.描画_手数(g.TESUU, IRO_SHIRO);

    if (調査_駒成(in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA, in.NARI_KOMA) == 1 && button == RIGHT)
        in.IDOU_KOMA = in.NARI_KOMA;
    history.log.entry(std::size_t(history.log.TEJUN_NO)).TEJUN_ATO_KOMA = in.IDOU_KOMA;

    in.SENTAKU = 0;
    screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    screen.描画_桝輪郭(IRO_MIDORI, in.SAKI_X, in.SAKI_Y);
    screen.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);

    if (in.MOTO_X < 0) in.MOTO_Y = i16(6 - in.MOTO_Y);  // the top stand's row becomes the hand kind
    const int captured = g.pos.BAN(in.SAKI_X, in.SAKI_Y);
    play(sound.oto.OTO_KOMAOTO);
    駒移動(in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA);
    win.repaintNow();
    screen.描画_移動結果(in.IDOU_KOMA >= 10 ? s.UE_TEBAN : s.SITA_TEBAN, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA, IRO_SHIRO);
    keepGame();

    if (g.TAISEN_MODE == MODE_COM) {
        win.stopTimer();
        c.SITA_JIKAN += c.KEIKA_BYOU;
        勢力調査(g.pos.BAN, g.maps, g.kings);
        const int mated = 詰めかCOM(g.pos, g.maps, g.kings);
        if (mated == 1 || captured == OU) {
            終了("あなた");
            return;
        }
        if (s.SHOUSHA == NASHI) {
            s.TEBAN = s.UE_TEBAN;
            com_ban();
        }
        return;
    }

    // The winner is named by whether it moved first, not by where it sits on the screen.
    if (s.SHOUSHA == s.TEBAN_SENTE) 終了("先手");
    else if (s.SHOUSHA == s.TEBAN_GOTE) 終了("後手");
    if (s.TEBAN == s.TEBAN_SENTE || s.TEBAN == s.TEBAN_GOTE) {
        (chargeBottom ? c.SITA_JIKAN : c.UE_JIKAN) += c.KEIKA_BYOU;
        s.TEBAN = s.TEBAN == s.TEBAN_SENTE ? s.TEBAN_GOTE : s.TEBAN_SENTE;
    }
    c.KAISHI_JIKOKU = win.timeOfDay();
}

bool Zazu::refusedAtMoveLimit() {
    if (!history.full()) return false;
    play(sound.oto.OTO_KINSHI);
    win.stopTimer();
    g.input.SENTAKU = 0;
    screen.描画_将棋盤桝();
    screen.描画_自持盤();
    screen.描画_敵持盤();
    win.messageBox("手数が上限の " + std::to_string(MoveLog::kMaxMoves) +
                       " 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）",
                   "対局", BoxKind::Ok);
    return true;
}

void Zazu::standClick(int cx, int cy) {
    InputState& in = g.input;
    Sides& s = g.sides;
    if (in.IDOU_KOMA >= 10 || in.IDOU_KOMA <= -10) {
        screen.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);
        screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    }
    // A stand cell with a piece on it picks that piece for a drop when its side is to move, and
    // only shows it otherwise. Bottom stand rows 4..8 hold kinds 1..5; top stand rows 1..5 kinds 5..1.
    const bool bottom = cx == SITA_STAND_X && cy >= 3 && cy <= 8;
    const bool top = cx == UE_STAND_X && cy >= 1 && cy <= 5;
    if (!bottom && !top) return;
    const int k = bottom ? cy - 3 : 6 - cy;
    if ((bottom ? g.pos.SITA_MOCHI(k) : g.pos.UE_MOCHI(k)) <= 0) return;
    調査_2歩フラグ設定(g.pos);
    in.MOTO_X = i16(cx);
    in.MOTO_Y = i16(cy);
    in.IDOU_KOMA = i16(bottom ? -kHandKindCode[k] : kHandKindCode[k]);
    if (s.TEBAN == (bottom ? s.SITA_TEBAN : s.UE_TEBAN)) {
        in.SENTAKU = 1;
        screen.描画_桝輪郭(IRO_AKA, cx, cy);
    } else {
        in.SENTAKU = 0;
        screen.描画_桝輪郭(g.opt.SIDOU_IRO, cx, cy);
    }
    screen.描画_移動可能桝色(cx, cy, g.opt.SIDOU_IRO, in.IDOU_KOMA);
}

}  // namespace zazu
