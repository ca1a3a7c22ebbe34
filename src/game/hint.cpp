// The hint: the engine's best move for the side to move, its origin (board square or stand
// cell) and destination outlined in a colour of their own until the next click on the window.
#include "game/zazu.h"

namespace zazu {

namespace {
constexpr int IRO_HINT = 11;  // light cyan: no other outline on the board uses it
}

void Zazu::HINT_Click() {
    closeFilePanel(win);
    const Sides& s = g.sides;
    if (s.TEBAN == NASHI || g.opt.KIFU_MODE != 0) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("対局中にだけ使えます", "ヒント", BoxKind::Ok);
        return;
    }
    if (!engine->setup().found) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(engineMissingText(engine->setup()), "ヒント", BoxKind::Ok);
        return;
    }
    消去_ヒント();
    // A picked or shown piece loses its highlight as with a click beside the board; it stays picked.
    const InputState& in = g.input;
    if (in.IDOU_KOMA >= 10 || in.IDOU_KOMA <= -10) {
        screen.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);
        screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    }
    const bool top = s.TEBAN == s.UE_TEBAN;
    const EngineAnswer a = engine->chooseMove(g.pos, top, kHintStep, [this] { win.keepAlive(); });
    if (a.status != EngineAnswer::Move) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(a.status == EngineAnswer::NoMove ? "指せる手がありません" : a.error, "ヒント", BoxKind::Ok);
        return;
    }
    const EngineMove& m = a.move;
    // A drop is shown on the stand cell of its kind: rows 4..8 of the bottom stand, 5..1 of the top.
    int ox = m.fx, oy = m.fy;
    if (m.fx == UE_STAND_X) oy = 6 - m.fy;
    hintCells_[0] = ox, hintCells_[1] = oy, hintCells_[2] = m.tx, hintCells_[3] = m.ty;
    hintShown_ = true;
    screen.描画_桝輪郭(IRO_HINT, ox, oy);
    screen.描画_桝輪郭(IRO_HINT, m.tx, m.ty);
    win.repaintNow();
}

void Zazu::消去_ヒント() {
    if (!hintShown_) return;
    hintShown_ = false;
    screen.描画_桝輪郭(IRO_MIDORI, hintCells_[0], hintCells_[1]);
    screen.描画_桝輪郭(IRO_MIDORI, hintCells_[2], hintCells_[3]);
}

}  // namespace zazu
