// 局面 → 局面をコピー and 局面を貼り付け: the position on the board as the engine's position string
// (the notation the engine is sent, with both hands and the side to move), through the clipboard.
#include "game/record_files.h"
#include "game/zazu.h"
#include "opponent/engine_notation.h"
#include "texts/texts.h"

namespace zazu {

namespace {
// The texts of these commands.
const char* const kCopyTitle = ZAZU_TEXT("game", "局面をコピー");
const char* const kCopied = ZAZU_TEXT("game", "局面をクリップボードにコピーしました");
const char* const kPasteTitle = ZAZU_TEXT("game", "局面を貼り付け");
const char* const kPasted = ZAZU_TEXT("game", "局面を貼り付けました");
}  // namespace

std::string Zazu::positionString() const {
    const Sides& s = model_.sides();
    return toEngineFen(model_.position(), s.TEBAN != NASHI && s.TEBAN == s.UE_TEBAN);
}

void Zazu::COPY_POSITION_Click() {
    closeFilePanel(win);
    win.setClipboardText(positionString());
    win.messageBox(translate("game", kCopied), translate("game", kCopyTitle), BoxKind::Ok);
}

// The pasted position is set up as a game between two people paused on it, its side to move as
// 先手, as a position stepped to in a game: a click on the board goes on from it, a start command
// goes on from it with the side to move (against the computer, the computer moves at once when it
// is its turn), and the hint answers for it. The game on the board before is left, as a record
// read leaves it.
void Zazu::PASTE_POSITION_Click() {
    closeFilePanel(win);
    FenPosition pasted;
    std::string why;
    if (!readPositionString(win.clipboardText(), pasted, why)) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(why, translate("game", kPasteTitle), BoxKind::Ok);
        return;
    }
    初期設定();
    model_.setUp(pasted.pos, pasted.topToMove);
    model_.survey(g.maps);  // the kings' squares of the new position
    g.TAISEN_MODE = MODE_NINGEN;
    g.input.SAIKAI_MACHI = 1;
    画面_再描画();
    win.messageBox(translate("game", kPasted), translate("game", kPasteTitle), BoxKind::Ok);
}

}  // namespace zazu
