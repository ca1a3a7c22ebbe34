/*
 * Follows the model's moves with drawing and sound, by answering its notices. The board handlers
 * repaint just the stand or cell they are told of. The sound and pick handlers go by who moved, so
 * a move that is not a person's leaves the pick alone.
 */
#include "game/views.h"

namespace zazu {

void BoardView::moveRecorded(int, const Player&) { screen_.描画_手数(model_.moveNumber(), IRO_SHIRO); }

void BoardView::standChanged(bool top) {
    if (top) screen_.描画_敵持盤();
    else screen_.描画_自持盤();
}

void BoardView::cellEmptied(int x, int y) {
    screen_.描画_絵(KARA, x, y);
    screen_.描画_桝輪郭(IRO_MIDORI, x, y);
}

void BoardView::piecePlaced(int x, int y, int code) {
    screen_.描画_絵(code, x, y);
    screen_.描画_桝輪郭(IRO_MIDORI, x, y);
    screen_.描画_桝輪郭(IRO_MIDORI, x, y);
}

// A person's move sounds as it starts and any other once it is made, so the two handlers never
// both sound for one mover.
void MoveSounds::moveStarting(const Player& mover) {
    if (mover.kind() == PlayerKind::Person) sounds_.play(sounds_.oto.OTO_KOMAOTO);
}

void MoveSounds::moveMade(int, const Player& mover) {
    if (mover.kind() != PlayerKind::Person) sounds_.play(sounds_.oto.OTO_KOMAOTO);
}

// Needs the origin as clicked: boardClick turns a top stand row in MOTO_Y into a hand kind only
// after the move is played.
void PickedPiece::moveRecorded(int, const Player& mover) {
    if (mover.kind() != PlayerKind::Person) return;
    in_.SENTAKU = 0;
    screen_.描画_桝輪郭(IRO_MIDORI, in_.MOTO_X, in_.MOTO_Y);
    screen_.描画_桝輪郭(IRO_MIDORI, in_.SAKI_X, in_.SAKI_Y);
    screen_.描画_移動可能桝色(in_.MOTO_X, in_.MOTO_Y, IRO_MIDORI, in_.IDOU_KOMA);
}

}  // namespace zazu
