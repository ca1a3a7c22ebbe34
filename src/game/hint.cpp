#include "game/hint.h"

#include "game/record_files.h"

namespace zazu {

namespace {
constexpr int IRO_HINT = 11;  // light cyan: no other outline on the board uses it
}

void Hint::HINT_Click() {
    closeFilePanel(win);
    const Sides& s = model_.sides();
    if (s.TEBAN == NASHI || g_.opt.KIFU_MODE != 0) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox("対局中にだけ使えます", "ヒント", BoxKind::Ok);
        return;
    }
    if (!players_.engine->setup().found) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(engineMissingText(players_.engine->setup()), "ヒント", BoxKind::Ok);
        return;
    }
    erase();
    // A picked or shown piece loses its highlight as with a click beside the board; it stays picked.
    const InputState& in = g_.input;
    if (in.IDOU_KOMA >= 10 || in.IDOU_KOMA <= -10) {
        screen_.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);
        screen_.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    }
    PlayerAnswer a;
    {
        // The hint is worked out for the position as it stands: nothing the person does
        // meanwhile reaches the game.
        const InputGate::Hold hold(input_);
        a = model_.ask(*players_.hint, s.TEBAN == s.UE_TEBAN, nullptr, [this] { win.keepAlive(); });
    }
    if (a.status != PlayerAnswer::Moved) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(a.status == PlayerAnswer::NoMove ? "指せる手がありません" : a.error, "ヒント", BoxKind::Ok);
        return;
    }
    // A drop is shown on the stand cell of its kind, where the person would click it.
    const Move& m = a.move;
    cells_[0] = originColumn(m), cells_[1] = originRow(m, StandRows::Clicked), cells_[2] = m.toX, cells_[3] = m.toY;
    shown_ = true;
    screen_.描画_桝輪郭(IRO_HINT, cells_[0], cells_[1]);
    screen_.描画_桝輪郭(IRO_HINT, cells_[2], cells_[3]);
    win.repaintNow();
}

void Hint::erase() {
    if (!shown_) return;
    shown_ = false;
    screen_.描画_桝輪郭(IRO_MIDORI, cells_[0], cells_[1]);
    screen_.描画_桝輪郭(IRO_MIDORI, cells_[2], cells_[3]);
}

}  // namespace zazu
