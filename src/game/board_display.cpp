// The board, the stands, the coordinate labels, the background and the full redraw.
#include "game/zazu.h"

namespace zazu {

namespace {
// Fractions are allowed and shift a text within its cell: x = 1 is 1545, x = 1.1 is 1594.5.
double gridX(double x) { return BAN_X0 + x * MASU_W; }
double gridY(double y) { return BAN_Y0 + y * MASU_H; }
// Entry 0 is a filler so that a value from 1 to 9 is its own index.
const char* const kKanjiNumerals[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
}  // namespace

void Zazu::描画_絵(int code, double x, double y) { win.paintPicture(code, gridX(x), gridY(y)); }

// Neighbouring cells share an edge, so a picture painted in one can cover part of the next one's
// outline. That is why callers redraw outlines afterwards.
void Zazu::描画_桝輪郭(int colour, double x, double y) {
    win.drawBox(colour, gridX(x), gridY(y), gridX(x + 1), gridY(y + 1));
}

void Zazu::print(double x, double y, const std::string& text, int colour, double size) {
    if (text.empty()) return;
    win.printText(text, gridX(x), gridY(y), colour, size, fontBold);
}

void Zazu::描画_数値(double x, double y, int value, int colour, int form, double size) {
    // Form 0 prints digits: 7 becomes " 7 ". Any other form prints a kanji numeral and draws
    // nothing outside 1 to 9.
    if (form == 0) {
        // A number prints with its sign place (a blank when not negative) and one blank after.
        std::string s = value < 0 ? std::to_string(value) : " " + std::to_string(value);
        print(x, y, s + " ", colour, size);
    } else if (value >= 1 && value <= 9) {
        print(x, y, kKanjiNumerals[value], colour, size);
    }
}

void Zazu::描画_数値(double x, double y, const std::string& text, int colour, int form, double size) {
    // Ready-made text has no kanji form, so other forms draw nothing.
    if (form == 0) print(x, y, text, colour, size);
}

void Zazu::描画_盤() {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            描画_絵(g.pos.BAN(x, y), x, y);
            描画_桝輪郭(IRO_MIDORI, x, y);
        }
}

void Zazu::描画_将棋盤桝() {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) 描画_桝輪郭(IRO_MIDORI, x, y);
}

// Skips the 9 by 8 board, so the squares and pieces survive a change of background.
void Zazu::描画_背景(int code) {
    for (int x = -3; x <= 20; ++x)
        for (int y = -2; y <= 15; ++y)
            if (x < 1 || x > 9 || y < 1 || y > 8) 描画_絵(code, x, y);
}

void Zazu::描画_自持盤() {
    for (int i = 1; i <= 5; ++i) {
        const int r = i + 3;
        // Both cells are cleared first, so a piece or count that has dropped to zero disappears.
        描画_絵(KARA, 11, r);
        描画_絵(g.opt.HAIKEI_CODE, 12, r);
        描画_桝輪郭(IRO_MIDORI, 11, r);
        const int n = g.pos.SITA_MOCHI(i);
        if (n > 0) {
            // Negated because the bottom side's pieces carry negative codes; the top stand uses
            // the same table unnegated.
            描画_絵(-kHandKindCode[i], 11, r);
            描画_桝輪郭(IRO_MIDORI, 11, r);
            // The black copy goes first, 0.1 of a cell right and down, to serve as the red count's
            // shadow.
            描画_数値(12.1, r + 0.3, n, IRO_KURO, 0, 14);
            描画_数値(12, r + 0.2, n, IRO_AKA, 0, 14);
        }
    }
}

void Zazu::描画_敵持盤() {
    for (int i = 1; i <= 5; ++i) {
        // Mirrors the bottom stand: row 1 shows kind 5 and row 5 shows kind 1.
        const int k = 6 - i;
        描画_絵(KARA, -1, i);
        描画_絵(g.opt.HAIKEI_CODE, 0, i);
        描画_桝輪郭(IRO_MIDORI, -1, i);
        const int n = g.pos.UE_MOCHI(k);
        if (n > 0) {
            描画_絵(kHandKindCode[k], -1, i);
            描画_桝輪郭(IRO_MIDORI, -1, i);
            描画_数値(0.1, i + 0.3, n, IRO_KURO, 0, 14);
            描画_数値(0, i + 0.2, n, IRO_AKA, 0, 14);
        }
        // The count column touches board square (1, i); give it its outline back.
        描画_桝輪郭(IRO_MIDORI, 1, i);
    }
}

void Zazu::描画_桝_数値() {
    // Never switched back, so texts printed later through print() are bold too.
    fontBold = true;
    for (int x = 1; x <= 9; ++x) {
        描画_絵(g.opt.HAIKEI_CODE, x, 0);
        // Files are numbered from the right: column 1 is labelled 9, column 9 is labelled 1.
        描画_数値(x + 0.2, 0.5, 10 - x, IRO_KURO, 0, 16);
        描画_数値(x + 0.1, 0.4, 10 - x, IRO_KIIRO, 0, 16);
    }
    for (int y = 1; y <= 8; ++y) {
        描画_絵(g.opt.HAIKEI_CODE, 10, y);
        描画_数値(10.2, y + 0.4, y, IRO_KURO, 1, 12);
        描画_数値(10.1, y + 0.3, y, IRO_KIIRO, 1, 12);
        // The label cell in column 10 starts on the right edge of column 9, so that outline is
        // restored.
        描画_桝輪郭(IRO_MIDORI, 9, y);
    }
}

void Zazu::画面_再描画() {
    // The background goes first because it would cover the labels, stands, clocks and logo outside
    // the board. The labels precede the stands, so the counts print in bold from the first redraw.
    描画_背景(g.opt.HAIKEI_CODE);
    描画_桝_数値();
    描画_自持盤();
    描画_敵持盤();
    描画_盤();
    描画_所有時間(g.sides.UE_TEBAN, g.clocks.UE_JIKAN);
    描画_所有時間(g.sides.SITA_TEBAN, g.clocks.SITA_JIKAN);
    if (g.TAISEN_MODE == MODE_COM) 描画_レベル(g.opt.COM_LEVEL);
    if (g.opt.HANDE_SETTEI) 描画_ハンデレベル(g.opt.HANDE_LEVEL);
    描画_絵(E_LOGO, 11.5, 0);
}

}  // namespace zazu
