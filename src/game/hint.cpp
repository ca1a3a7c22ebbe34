// The hint: the engine's best move for the side to move, its origin (board square or stand
// cell) and destination outlined in a colour of their own until the next click on the window.
#include "game/hint.h"

#include "game/zazu.h"

namespace zazu {

namespace {
constexpr int IRO_HINT = 11;  // light cyan: no other outline on the board uses it
}

void Zazu::HINT_Click() {
    closeFilePanel(win);
    const Sides& s = model_.sides();
    if (s.TEBAN == NASHI || g.opt.KIFU_MODE != 0) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox("対局中にだけ使えます", "ヒント", BoxKind::Ok);
        return;
    }
    if (!players.engine->setup().found) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(engineMissingText(players.engine->setup()), "ヒント", BoxKind::Ok);
        return;
    }
    hint_.erase();
    // A picked or shown piece loses its highlight as with a click beside the board; it stays picked.
    const InputState& in = g.input;
    if (in.IDOU_KOMA >= 10 || in.IDOU_KOMA <= -10) {
        screen.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);
        screen.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    }
    PlayerAnswer a;
    {
        // The hint is worked out for the position as it stands: nothing the person does
        // meanwhile reaches the game.
        const InputHold hold(*this);
        a = model_.ask(*players.hint, s.TEBAN == s.UE_TEBAN, nullptr, [this] { win.keepAlive(); });
    }
    if (a.status != PlayerAnswer::Moved) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(a.status == PlayerAnswer::NoMove ? "指せる手がありません" : a.error, "ヒント", BoxKind::Ok);
        return;
    }
    const Move& m = a.move;
    // A drop is shown on the stand cell of its kind, where the person would click it.
    const int ox = originColumn(m), oy = originRow(m, StandRows::Clicked);
    hint_.show(ox, oy, m.toX, m.toY);
    win.repaintNow();
}

void HintOutlines::show(int ox, int oy, int tx, int ty) {
    cells_[0] = ox, cells_[1] = oy, cells_[2] = tx, cells_[3] = ty;
    shown_ = true;
    screen_.描画_桝輪郭(IRO_HINT, ox, oy);
    screen_.描画_桝輪郭(IRO_HINT, tx, ty);
}

void HintOutlines::erase() {
    if (!shown_) return;
    shown_ = false;
    screen_.描画_桝輪郭(IRO_MIDORI, cells_[0], cells_[1]);
    screen_.描画_桝輪郭(IRO_MIDORI, cells_[2], cells_[3]);
}

}  // namespace zazu
