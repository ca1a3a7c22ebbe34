// The person's move: picking, re-picking, moving and dropping with the mouse, and the hand-over.
#include <cmath>

#include "game/zazu.h"
#include "rules/rules.h"
#include "texts/texts.h"

namespace zazu {

namespace {
constexpr int LEFT = 1;
constexpr int RIGHT = 2;
}  // namespace

void Zazu::onMouseDown(int button, double X, double Y) {
    if (input_.held()) return;
    mouseDown(button, X, Y);
    moveList_.refresh();
}

void Zazu::mouseDown(int button, double X, double Y) {
    InputState& in = g.input;
    const Sides& s = model_.sides();

    hint_.erase();
    closeFilePanel(win);
    if (g.opt.KIFU_MODE == 1) {
        if (win.messageBox(translate("game", "棋譜を '進 'で進めて下さい"), translate("game", "棋譜"), BoxKind::YesNo) == Answer::No) {
            play(sound.oto.OTO_KINSHI);
            初期設定();
        }
        return;
    }

    const int cx = cellX(X);
    const int cy = cellY(Y);

    if (s.TEBAN == NASHI) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(translate("game", "「対局」で始めて下さい"), translate("game", "開始"), BoxKind::Ok);
        return;
    }

    // A paused turn restarts with the first click.
    if (g.TAISEN_MODE == MODE_NINGEN) {
        if (in.SAIKAI_MACHI == 1) {
            in.SAIKAI_MACHI = 0;
            clocks.times.KAISHI_JIKOKU = win.timeOfDay();
            if (clocks.shown()) win.startTimer();
            if (s.TEBAN == s.TEBAN_SENTE) win.messageBox(translate("game", "先手の番です"), translate("game", "対局"), BoxKind::Ok);
            else if (s.TEBAN == s.TEBAN_GOTE) win.messageBox(translate("game", "後手の番です"), translate("game", "対局"), BoxKind::Ok);
        }
    } else {
        if (s.TEBAN == s.UE_TEBAN) {
            in.SAIKAI_MACHI = 0;
            win.messageBox(translate("game", "OKですか？"), translate("game", "再開(COM)"), BoxKind::Ok);
            com_ban();
        } else if (s.TEBAN == s.SITA_TEBAN && in.SAIKAI_MACHI == 1) {
            in.SAIKAI_MACHI = 0;
            clocks.times.KAISHI_JIKOKU = win.timeOfDay();
            if (clocks.shown()) win.startTimer();
            win.messageBox(translate("game", "MANの番です"), translate("game", "対局"), BoxKind::Ok);
        }
    }

    if (cx >= 1 && cx <= 9 && cy >= 1 && cy <= 8) boardClick(button, cx, cy);
    else standClick(cx, cy);
}

// Which clock the hand-over after this move charges: the bottom side's (true) or the top's. It
// is the mover's, whichever of the two moved first.
bool Zazu::bottomSideCharged() const {
    if (g.TAISEN_MODE == MODE_COM) return true;
    return model_.sides().TEBAN == model_.sides().SITA_TEBAN;
}

void Zazu::boardClick(int button, int cx, int cy) {
    InputState& in = g.input;
    const Sides& s = model_.sides();
    const Position& pos = model_.position();
    const int sideToMove = s.TEBAN;

    if (in.SENTAKU == 0) {
        if (pos.BAN(cx, cy) == KARA) return;
        in.MOTO_X = i16(cx);
        in.MOTO_Y = i16(cy);
        in.IDOU_KOMA = pos.BAN(cx, cy);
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
    const int there = pos.BAN(cx, cy);
    if ((there <= -10 && sideToMove == s.SITA_TEBAN) || (there >= 10 && sideToMove == s.UE_TEBAN)) {
        screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
        in.MOTO_X = in.SAKI_X;
        in.MOTO_Y = in.SAKI_Y;
        in.IDOU_KOMA = i16(there);
        screen.描画_移動可能桝色(in.SAKI_X, in.SAKI_Y, g.opt.SIDOU_IRO, in.IDOU_KOMA);
        screen.描画_桝輪郭(IRO_AKA, in.SAKI_X, in.SAKI_Y);
        return;
    }

    if (移動チェック(pos, in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA) == 0) {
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
        win.messageBox(translate("game", "マウスの右をクリックして下さい"), translate("game", "成り"), BoxKind::Ok);
        return;
    }

    // The move, promoted by the right button where it may be, takes the road of every move: it is
    // logged with the clock totals it will leave and the stand row clicked for a drop, counted,
    // and made, while the views follow (the move number, the pick put down, the piece sound, the
    // board).
    const int before = in.IDOU_KOMA;
    if (調査_駒成(in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA, in.NARI_KOMA) == 1 && button == RIGHT)
        in.IDOU_KOMA = in.NARI_KOMA;
    const Move m = moveOfColumns(in.MOTO_X, in.MOTO_Y, in.SAKI_X, in.SAKI_Y, before, in.IDOU_KOMA, StandRows::Clicked);
    clocks.measureTurn();
    const double spent = clocks.times.KEIKA_BYOU;
    const bool chargeBottom = bottomSideCharged();
    const int captured = model_.play(m, players.person, model_.charging(chargeBottom, spent));
    in.MOTO_Y = i16(originRow(m, StandRows::Kinds));  // the top stand's row becomes the hand kind
    win.repaintNow();
    screen.描画_移動結果(in.IDOU_KOMA >= 10 ? s.UE_TEBAN : s.SITA_TEBAN, in.SAKI_X, in.SAKI_Y, in.IDOU_KOMA, IRO_SHIRO);
    keepGame();

    if (g.TAISEN_MODE == MODE_COM) {
        win.stopTimer();
        model_.charge(true, clocks.times.KEIKA_BYOU);
        model_.survey(g.maps);
        const bool mated = model_.topKingMated(g.maps);
        if (mated || captured == OU) {
            model_.finish(captured == OU ? GameEnd::KingTaken : GameEnd::Mated, false, win.dateTimeNow());
            終了(translate("game", "あなた"));
            return;
        }
        if (s.SHOUSHA == NASHI) {
            model_.setTurn(s.UE_TEBAN);
            com_ban();
        }
        return;
    }

    // The winner is named by whether it moved first, not by where it sits on the screen.
    if (s.SHOUSHA != NASHI) model_.finish(GameEnd::KingTaken, s.SHOUSHA == s.UE_TEBAN, win.dateTimeNow());
    if (s.SHOUSHA == s.TEBAN_SENTE) 終了(translate("game", "先手"));
    else if (s.SHOUSHA == s.TEBAN_GOTE) 終了(translate("game", "後手"));
    if (s.TEBAN == s.TEBAN_SENTE || s.TEBAN == s.TEBAN_GOTE) {
        model_.charge(chargeBottom, clocks.times.KEIKA_BYOU);
        model_.passTurn();
    }
    clocks.startTurn();
}

bool Zazu::refusedAtMoveLimit() {
    if (!model_.logFull()) return false;
    play(sound.oto.OTO_KINSHI);
    win.stopTimer();
    g.input.SENTAKU = 0;
    screen.描画_将棋盤桝();
    screen.描画_自持盤();
    screen.描画_敵持盤();
    win.messageBox(fill(translate("game", "手数が上限の %1 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）"),
                        {std::to_string(MoveLog::kMaxMoves)}),
                   translate("game", "対局"), BoxKind::Ok);
    return true;
}

void Zazu::standClick(int cx, int cy) {
    InputState& in = g.input;
    const Sides& s = model_.sides();
    if (in.IDOU_KOMA >= 10 || in.IDOU_KOMA <= -10) {
        screen.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);
        screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    }
    // A stand cell with a piece on it picks that piece for a drop when its side is to move, and
    // only shows it otherwise. Bottom stand rows 4..8 hold kinds 1..5; top stand rows 1..5 kinds 5..1.
    const bool bottom = cx == SITA_STAND_X && cy >= 3 && cy <= 8;
    const bool top = cx == UE_STAND_X && cy >= 1 && cy <= 5;
    if (!bottom && !top) return;
    const int k = kindAtStandRow(cy, top, StandRows::Clicked);
    if ((bottom ? model_.position().SITA_MOCHI(k) : model_.position().UE_MOCHI(k)) <= 0) return;
    model_.refreshTwoPawnFlags();
    in.MOTO_X = i16(cx);
    in.MOTO_Y = i16(cy);
    in.IDOU_KOMA = Move::drop(k, top, 0, 0).before;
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
