// Piece codes, side ids and the plain records of a position that the rules work on.
// The words the names are made of (BAN, SITA/UE, MOCHI, NIFU, ...) are explained in src/GLOSSARY.md.
#pragma once

#include "rules/board.h"

namespace zazu {

// Piece codes: bottom side negative, top side positive; a promoted piece is its kind's
// magnitude plus one.
constexpr i16 KARA = 0;
constexpr i16 HU = 10;
constexpr i16 TO = 11;
constexpr i16 KYOU = 20;
constexpr i16 NARIKYOU = 21;
constexpr i16 KEI = 30;
constexpr i16 NARIKEI = 31;
constexpr i16 GIN = 100;
constexpr i16 NARIGIN = 101;
constexpr i16 KIN = 110;
constexpr i16 OU = 950;

// "None": no game in progress, no winner.
constexpr i16 NASHI = 0;
constexpr i16 MODE_NINGEN = 0;
constexpr i16 MODE_COM = 1;

// Stand columns, which are also the origin column of a drop.
constexpr int SITA_STAND_X = 11;
constexpr int UE_STAND_X = -1;

// The unpromoted code of hand kind 1..5 (pawn, lance, knight, silver, gold), top side's sign.
constexpr i16 kHandKindCode[6] = {0, HU, KYOU, KEI, GIN, KIN};

// Board, hands and two-pawn flags.
struct Position {
    BoardArray BAN;
    SmallArray<5> SITA_MOCHI;  // bottom side's pieces in hand by kind; index 0 unused
    SmallArray<5> UE_MOCHI;
    i16 SITA_MOCHI_SU = 0;
    i16 UE_MOCHI_SU = 0;
    SmallArray<9> SITA_NIFU;  // 1 where the column holds an unpromoted bottom pawn
    SmallArray<9> UE_NIFU;
};

// Which id (+1 / -1) belongs to whom, whose turn it is and who has won.
struct Sides {
    i16 TEBAN = NASHI;
    i16 TEBAN_SENTE = +1;
    i16 TEBAN_GOTE = -1;
    i16 SITA_TEBAN = -1;
    i16 UE_TEBAN = +1;
    i16 SHOUSHA = NASHI;
};

// The kings' squares. The influence survey sets both pairs; a bottom king move sets its pair.
struct KingSquares {
    i16 SITA_OU_X = 0;
    i16 SITA_OU_Y = 0;
    i16 UE_OU_X = 0;
    i16 UE_OU_Y = 0;
};

}  // namespace zazu
