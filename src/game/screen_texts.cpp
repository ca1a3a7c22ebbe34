// Coded texts, the move number and the last-move panels.
#include "game/screen.h"
#include "texts/texts.h"

namespace zazu {

// The three ranges do not overlap: 1..9 are files, 1001..1009 rows, and piece codes start at 10 in
// size. The sign of a piece code is dropped, so both sides' pieces get the same name; an unknown
// value gives an empty text.
std::string 文字列変換(int value) {
    static const char* const digits[10] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    if (value >= 1 && value <= 9) return digits[value];
    // The added 1000 tells a row from a file: 3 gives ３, while 1003 gives 三.
    if (value >= 1001 && value <= 1009) return kKanjiNumerals[value - 1000];
    switch (absolute(value)) {
        case HU: return "歩";
        case TO: return "と";
        case KYOU: return "香";
        case NARIKYOU: return "香成";
        case KEI: return "桂";
        case NARIKEI: return "桂成";
        case GIN: return "銀";
        case NARIGIN: return "銀成";
        case KIN: return "金";
        case OU: return "王";
        default: return "";
    }
}

std::string 文字列表(int code) {
    static const char* const steps[21] = {
        ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:名人"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:８段"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:７段"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:６段"),
        ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:５段"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４段"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:３段"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:２段"),
        ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:初段"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:１級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:２級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:３級"),
        ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:５級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:６級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:７級"),
        ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:８級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:９級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:10級"), ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:11級"),
        ZAZU_TEXT("game", "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:12級")};
    // Step -10 is index 0, step 0 is index 10 (２級) and step 10 is index 20. The table and this
    // range must change together. Translation happens at each call, not when the static table is
    // built.
    if (code >= -10 && code <= 10) return translate("game", steps[code + 10]);
    if (code == 99) return translate("game", "手目");
    return "";
}

void Screen::描画_文字列(double x, double y, int code, int colour, double size) {
    const std::string text = 文字列表(code);
    if (text.empty()) return;
    // The offsets are in window units, added after the grid conversion: about a quarter of a cell
    // each way (120 of 495 across, 160 of 615 down).
    win.printText(text, gridX(x) + 120, gridY(y) + 160, colour, size, fontBold_);
}

void Screen::描画_手数(int n, int /*colour*/) {
    // Both cells are cleared, as the number starts in column 13 and its suffix runs on into column
    // 14.
    paintBackground(13, 4);
    paintBackground(14, 4);
    double shadowX = 13.3, numberX = 13.2;
    // Each further digit moves the start 0.1 of a cell left, keeping the number clear of the fixed
    // suffix: 7 starts at 13.2, 42 at 13.1 and 120 at 13.0.
    if (n >= 100) {
        shadowX = 13.1;
        numberX = 13.0;
    } else if (n >= 10) {
        shadowX = 13.2;
        numberX = 13.1;
    }
    描画_数値(shadowX, 4.4, n, IRO_KURO, 0, 12);
    描画_数値(numberX, 4.3, n, IRO_SHIRO, 0, 12);
    描画_文字列(13.9, 4.2, 99, IRO_KURO, 10);
    描画_文字列(13.8, 4.1, 99, IRO_SHIRO, 10);
}

void Screen::描画_移動駒種類(double x, double y, const std::string& text, int colour) {
    描画_数値(x, y, text, colour, 0, 12);
}

// The side is matched against the current sides, not a fixed code, to find its panel; a value that
// is neither side erases nothing.
void Screen::消去_移動結果(int side) {
    if (side == sides_.UE_TEBAN) {
        for (int x = -2; x <= 0; ++x) paintBackground(x, 8);
        // Cell (0, 8) borders board square (1, 8), so that square's outline is restored.
        描画_桝輪郭(IRO_MIDORI, 1, 8);
    } else if (side == sides_.SITA_TEBAN) {
        for (int x = 12; x <= 14; ++x) paintBackground(x, 3);
    }
}

void Screen::描画_移動結果(int side, int x, int y, int piece, int colour) {
    消去_移動結果(side);
    // Takes board columns and rows and turns them into notation: x = 3, y = 4 gives ７ and 四. The
    // piece is named by the code passed in, so a promoted code shows the promoted name.
    const std::string texts[3] = {文字列変換(10 - x), 文字列変換(y + 1000), 文字列変換(piece)};
    struct Place { double sx, sy, tx, ty; };
    if (side == sides_.UE_TEBAN) {
        // Each place holds the shadow's point, then the text's, 0.1 of a cell up and left; the
        // shadow is drawn first.
        static constexpr Place places[3] = {
            {-1.5, 8.5, -1.6, 8.4}, {-1.1, 8.5, -1.2, 8.4}, {-0.5, 8.5, -0.6, 8.4}};
        for (int i = 0; i < 3; ++i) {
            描画_移動駒種類(places[i].sx, places[i].sy, texts[i], IRO_KURO);
            描画_移動駒種類(places[i].tx, places[i].ty, texts[i], colour);
        }
        // The erasure restored this outline already, but the texts have been drawn beside it
        // since.
        描画_桝輪郭(IRO_MIDORI, 1, 8);
    } else if (side == sides_.SITA_TEBAN) {
        static constexpr Place places[3] = {
            {12.5, 3.5, 12.4, 3.4}, {12.9, 3.5, 12.8, 3.4}, {13.5, 3.5, 13.4, 3.4}};
        for (int i = 0; i < 3; ++i) {
            描画_移動駒種類(places[i].sx, places[i].sy, texts[i], IRO_KURO);
            描画_移動駒種類(places[i].tx, places[i].ty, texts[i], colour);
        }
    }
}

}  // namespace zazu
