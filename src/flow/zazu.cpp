#include "flow/zazu.h"

#include "platform/menu_table.h"
#include "rules/rules.h"

namespace zazu {

Zazu::Zazu(Platform& window) : win(window) {
    // Items without a handler yet are shown but cannot be chosen.
    for (const auto& e : kMenuTable)
        if (e.kind == MenuKind::Item || e.kind == MenuKind::BarItem) win.setEnabled(e.name, handles(e.name));
}

bool Zazu::handles(const std::string& event) { return event == "OWARI"; }

void Zazu::windowLoad() {
    起動定数();
    初期設定();
    if (win.windowTop() != -60) win.placeWindow(-10, -10, 9000, 8000);
}

void Zazu::起動定数() {
    g.opt.KIFU_MODE = 0;
    g.opt.SIDOU_ON = 0;
    g.log.TEJUN_SU = 0;
    g.opt.COM_LEVEL = 3;
    win.setChecked("LEVEL3", true);
    g.sides.TEBAN_SENTE = +1;
    g.sides.TEBAN_GOTE = -1;
    g.sides.UE_TEBAN = g.sides.TEBAN_SENTE;
    g.sides.SITA_TEBAN = g.sides.TEBAN_GOTE;
}

void Zazu::初期設定() {
    g.input.SENTAKU = 0;
    g.opt.HANDE_LEVEL = 0;
    g.opt.HANDE_SETTEI = 0;
    g.TAISEN_MODE = NASHI;
    g.sides.SHOUSHA = NASHI;
    g.sides.TEBAN = NASHI;
    g.log.TEJUN_NO = 0;
    g.TESUU = 0;
    g.opt.HANTEN = 0;
    win.stopTimer();
    g.clocks.UE_JIKAN = 0;
    g.clocks.SITA_JIKAN = 0;
    g.clocks.HYOUJI_BYOU = 0;
    g.input.SAIKAI_MACHI = 0;
    g.opt.KIFU_MODE = 0;
    初期配置(g.pos);
    画面_再描画();
}

namespace {
// Paints a move's changes as they happen, through the window object's primitives.
struct MovePainter {
    Zazu& z;
    void topStand() { z.描画_敵持盤(); }
    void bottomStand() { z.描画_自持盤(); }
    void emptyCell(int x, int y) {
        z.描画_絵(KARA, x, y);
        z.描画_桝輪郭(IRO_MIDORI, x, y);
    }
    void pieceCell(int x, int y, int piece) {
        z.描画_絵(piece, x, y);
        z.描画_桝輪郭(IRO_MIDORI, x, y);
        z.描画_桝輪郭(IRO_MIDORI, x, y);
    }
};
}  // namespace

void Zazu::駒移動(int fx, int fy, int tx, int ty, int piece) {
    MovePainter p{*this};
    zazu::駒移動(g.pos, g.sides, g.kings, fx, fy, tx, ty, piece, p);
}

void Zazu::onMenu(const std::string& name) {
    if (name == "OWARI") quitProgram();
}

void Zazu::onMouseDown(int, double, double) {}

void Zazu::onKey(int code) {
    if (code == 27) quitProgram();
}

void Zazu::onClose() { quitProgram(); }

void Zazu::onTimer() {}

void Zazu::quitProgram() { win.quit(); }

}  // namespace zazu
