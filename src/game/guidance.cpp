// Move guidance: outlining every square a picked or shown piece may reach.
#include "game/zazu.h"
#include "rules/rules.h"

namespace zazu {

// The board's cells are redrawn before SIDOU_ON is tested, so a call with guidance off still
// clears an earlier piece's outlines and adds none.
void Zazu::描画_移動可能桝色(int x, int y, int colour, int piece) {
    描画_将棋盤桝();
    if (g.opt.SIDOU_ON == 0) return;
    for (int tx = 1; tx <= 9; ++tx)
        for (int ty = 1; ty <= 8; ++ty)
            if (移動チェック(g.pos, x, y, tx, ty, piece) == 1) 描画_桝輪郭(colour, tx, ty);
}

// The menu's check mark decides the direction; SIDOU_ON and SIDOU_IRO are set to match it, and
// switching on draws nothing by itself.
void Zazu::SIDOU_Click() {
    if (win.isChecked("SIDOU")) {
        描画_将棋盤桝();
        for (int r = 1; r <= 5; ++r) 描画_桝輪郭(IRO_MIDORI, UE_STAND_X, r);
        for (int r = 4; r <= 8; ++r) 描画_桝輪郭(IRO_MIDORI, SITA_STAND_X, r);
        win.setChecked("SIDOU", false);
        g.opt.SIDOU_ON = 0;
        g.opt.SIDOU_IRO = IRO_MIDORI;
    } else {
        win.setChecked("SIDOU", true);
        g.opt.SIDOU_ON = 1;
        g.opt.SIDOU_IRO = IRO_SHIRO;
    }
    書込_環境設定ファイル();
}

}  // namespace zazu
