// The screen: the window's drawing surface seen as the board's grid, the drawing primitives, and
// the painters of the board, the stands, the labels, the texts and the panels.
#pragma once

#include <cmath>
#include <string>

#include "game/game_state.h"
#include "platform/platform.h"

namespace zazu {

// Screen grid: grid point (x, y) is window point (BAN_X0 + x * MASU_W, BAN_Y0 + y * MASU_H).
constexpr double BAN_X0 = 1050;
constexpr double BAN_Y0 = 100;
constexpr double MASU_W = 495;
constexpr double MASU_H = 615;

// Palette indices with a role on the board surface.
constexpr int IRO_KURO = 0;      // text shadows
constexpr int IRO_MIDORI = 2;    // window background, every cell outline
constexpr int IRO_AKA = 12;      // counts in hand, the picked cell
constexpr int IRO_KIIRO = 14;    // coordinate labels
constexpr int IRO_SHIRO = 15;    // move number, last-move panel

// Picture codes besides the piece codes and the backgrounds.
constexpr int E_LOGO = 1;

// Window point of grid point x (or y), and the grid cell of a window point.
inline double gridX(double x) { return BAN_X0 + x * MASU_W; }
inline double gridY(double y) { return BAN_Y0 + y * MASU_H; }
inline int cellX(double X) { return int(std::floor((X - BAN_X0) / MASU_W)); }
inline int cellY(double Y) { return int(std::floor((Y - BAN_Y0) / MASU_H)); }

// The kanji numerals 一..九 at indices 1..9 (index 0 is empty): the row labels and the rows of
// the last-move panels.
inline constexpr const char* kKanjiNumerals[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Notation text of a square's file digit (1..9), row numeral (1001..1009) or piece code.
std::string 文字列変換(int value);
// The fixed text of a handicap step (-10..10) or the move-number suffix (99); empty otherwise.
std::string 文字列表(int code);

class Screen {
public:
    // Reads the position for the board and the stands, the sides for the panels, and the options
    // for the background and the guidance.
    Screen(Platform& window, const Position& pos, const Sides& sides, const Options& opt)
        : win(window), pos_(pos), sides_(sides), opt_(opt) {}

    // Primitives (grid coordinates).
    void 描画_絵(int code, double x, double y);
    void paintBackground(double x, double y) { 描画_絵(opt_.HAIKEI_CODE, x, y); }
    void 描画_桝輪郭(int colour, double x, double y);
    void 描画_数値(double x, double y, int value, int colour, int form, double size);
    void 描画_数値(double x, double y, const std::string& text, int colour, int form, double size);
    // A text at a window point, in the window font as it stands.
    void printAt(const std::string& text, double X, double Y, int colour, double size);

    // Board, stands, labels, background.
    void 描画_盤();
    void 描画_将棋盤桝();
    void 描画_背景(int code);
    void 描画_自持盤();
    void 描画_敵持盤();
    void 描画_桝_数値();

    // Texts, move number, last-move panels, level and handicap.
    void 描画_文字列(double x, double y, int code, int colour, double size);
    void 描画_手数(int n, int colour);
    void 描画_移動駒種類(double x, double y, const std::string& text, int colour);
    void 消去_移動結果(int side);
    void 描画_移動結果(int side, int x, int y, int piece, int colour);
    void 描画_レベル(int n);
    void 描画_ハンデレベル(int step);

    // Move guidance: the board's outlines, then every square the piece may reach.
    void 描画_移動可能桝色(int x, int y, int colour, int piece);

private:
    void print(double x, double y, const std::string& text, int colour, double size);

    Platform& win;
    const Position& pos_;
    const Sides& sides_;
    const Options& opt_;
    bool fontBold_ = false;  // the window font's bold switch; once on it stays on
};

}  // namespace zazu
