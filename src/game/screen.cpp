// The screen's primitives and its painters of the board, the stands, the coordinate labels, the
// background, the level, the handicap step and the guidance.
#include "game/screen.h"
#include "rules/rules.h"

namespace zazu {

void Screen::描画_絵(int code, double x, double y) { win.paintPicture(code, gridX(x), gridY(y)); }

// The box runs from grid point (x, y) to (x + 1, y + 1), so neighbouring cells share an edge, and
// painting one cell can touch the outline of the next.
void Screen::描画_桝輪郭(int colour, double x, double y) {
    win.drawBox(colour, gridX(x), gridY(y), gridX(x + 1), gridY(y + 1));
}

void Screen::print(double x, double y, const std::string& text, int colour, double size) {
    if (text.empty()) return;
    win.printText(text, gridX(x), gridY(y), colour, size, fontBold_);
}

void Screen::printAt(const std::string& text, double X, double Y, int colour, double size) {
    win.printText(text, X, Y, colour, size, fontBold_);
}

// Form 0 prints the number in figures; any other form prints a kanji numeral and draws nothing
// outside 1..9.
void Screen::描画_数値(double x, double y, int value, int colour, int form, double size) {
    if (form == 0) {
        // A number prints with its sign place (a blank when not negative) and one blank after.
        std::string s = value < 0 ? std::to_string(value) : " " + std::to_string(value);
        print(x, y, s + " ", colour, size);
    } else if (value >= 1 && value <= 9) {
        print(x, y, kKanjiNumerals[value], colour, size);
    }
}

// Text goes out as given, without the blanks the number overload adds; a form other than 0 draws
// nothing.
void Screen::描画_数値(double x, double y, const std::string& text, int colour, int form, double size) {
    if (form == 0) print(x, y, text, colour, size);
}

void Screen::描画_盤() {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            描画_絵(pos_.BAN(x, y), x, y);
            描画_桝輪郭(IRO_MIDORI, x, y);
        }
}

void Screen::描画_将棋盤桝() {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) 描画_桝輪郭(IRO_MIDORI, x, y);
}

// Covers columns -3..20 and rows -2..15 except the 9 by 8 board. The stands, labels and panels lie
// in that ring, so they have to be painted after this.
void Screen::描画_背景(int code) {
    for (int x = -3; x <= 20; ++x)
        for (int y = -2; y <= 15; ++y)
            if (x < 1 || x > 9 || y < 1 || y > 8) 描画_絵(code, x, y);
}

void Screen::描画_自持盤() {
    for (int i = 1; i <= 5; ++i) {
        // Goes by kind and asks for its row: kinds 1..5 stand in rows 4..8.
        const int r = standRow(i, false, StandRows::Clicked);
        // The piece cell and the count cell are blanked first, so a kind whose count has dropped
        // to 0 leaves neither picture nor number behind.
        描画_絵(KARA, 11, r);
        paintBackground(12, r);
        描画_桝輪郭(IRO_MIDORI, 11, r);
        const int n = pos_.SITA_MOCHI(i);
        if (n > 0) {
            // Bottom pieces have negative codes, hence the minus; the top stand uses the same
            // table unnegated.
            描画_絵(-kHandKindCode[i], 11, r);
            描画_桝輪郭(IRO_MIDORI, 11, r);
            描画_数値(12.1, r + 0.3, n, IRO_KURO, 0, 14);
            描画_数値(12, r + 0.2, n, IRO_AKA, 0, 14);
        }
    }
}

void Screen::描画_敵持盤() {
    for (int i = 1; i <= 5; ++i) {
        // Goes by row, unlike the bottom stand, as the kinds run the other way: row 1 holds kind 5
        // and row 5 holds kind 1.
        const int k = kindAtStandRow(i, true, StandRows::Clicked);
        描画_絵(KARA, -1, i);
        paintBackground(0, i);
        描画_桝輪郭(IRO_MIDORI, -1, i);
        const int n = pos_.UE_MOCHI(k);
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

void Screen::描画_桝_数値() {
    fontBold_ = true;
    for (int x = 1; x <= 9; ++x) {
        paintBackground(x, 0);
        // Files count from the right: column 1 is labelled 9 and column 9 is labelled 1. The dark
        // copy, 0.1 of a cell right and down, goes first so that the yellow one lies over it.
        描画_数値(x + 0.2, 0.5, 10 - x, IRO_KURO, 0, 16);
        描画_数値(x + 0.1, 0.4, 10 - x, IRO_KIIRO, 0, 16);
    }
    for (int y = 1; y <= 8; ++y) {
        paintBackground(10, y);
        描画_数値(10.2, y + 0.4, y, IRO_KURO, 1, 12);
        描画_数値(10.1, y + 0.3, y, IRO_KIIRO, 1, 12);
        // The background just painted in column 10 adjoins column 9, whose right edge is drawn
        // again here.
        描画_桝輪郭(IRO_MIDORI, 9, y);
    }
}

// Resetting the outlines first removes earlier guidance, even when guidance is switched off. It
// also wipes a red outline on a picked board square, so callers draw that one afterwards. Passing
// IRO_MIDORI as the colour takes guidance away.
void Screen::描画_移動可能桝色(int x, int y, int colour, int piece) {
    描画_将棋盤桝();
    if (opt_.SIDOU_ON == 0) return;
    for (int tx = 1; tx <= 9; ++tx)
        for (int ty = 1; ty <= 8; ++ty)
            if (移動チェック(pos_, x, y, tx, ty, piece) == 1) 描画_桝輪郭(colour, tx, ty);
}

void Screen::描画_レベル(int n) {
    描画_数値(-1.4, 0.2, "LEVEL", IRO_KURO, 0, 10);
    描画_数値(-1.5, 0.1, "LEVEL", IRO_SHIRO, 0, 10);
    // An engine step above 0 takes precedence, and n is then ignored.
    if (opt_.ENGINE_LEVEL > 0) {
        // An engine step shows as E1..E5 where a level shows its number.
        const std::string e = "E" + std::to_string(opt_.ENGINE_LEVEL);
        描画_数値(0.1, 0.1, e, IRO_KURO, 0, 12);
        描画_数値(0, 0, e, IRO_SHIRO, 0, 12);
        return;
    }
    描画_数値(0.1, 0.1, n, IRO_KURO, 0, 12);
    描画_数値(0, 0, n, IRO_SHIRO, 0, 12);
}

void Screen::描画_ハンデレベル(int step) {
    // All four cells are cleared because the step texts differ in length.
    for (int x = 11; x <= 14; ++x) paintBackground(x, 2);
    描画_文字列(11.1, 2.1, step, IRO_KURO, 10);
    描画_文字列(11, 2, step, IRO_SHIRO, 10);
}

}  // namespace zazu
