// The whole state of the game, owned by the window object: one record per concern.
#pragma once

#include <cstdint>

#include "influence/maps.h"
#include "opponent/search_context.h"
#include "records/move_log.h"
#include "rules/state.h"

namespace zazu {

// The person's input between clicks.
struct InputState {
    i16 SENTAKU = 0;       // 1 while a piece is picked
    i16 NARI_KOMA = 0;     // promoted code found by the promotion survey
    i16 SAIKAI_MACHI = 0;  // the next board click first restarts the turn
    i16 MOTO_X = 0, MOTO_Y = 0, SAKI_X = 0, SAKI_Y = 0;
    i16 IDOU_KOMA = 0;
};

struct Clocks {
    double SITA_JIKAN = 0;   // bottom side's total thinking time, seconds
    double UE_JIKAN = 0;     // top side's total
    float KAISHI_JIKOKU = 0; // time of day the current turn began
    double KEIKA_BYOU = 0;   // seconds elapsed in the current turn
    std::int32_t HYOUJI_BYOU = 0;  // whole second last shown (a turn may pass 32767 s)
};

struct Options {
    i16 COM_LEVEL = 3;
    i16 ENGINE_LEVEL = 0;  // 0: the built-in search at COM_LEVEL; 1..: the engine's ladder step
    i16 HANDE_LEVEL = 0;
    i16 HANDE_SETTEI = 0;
    i16 KIFU_MODE = 0;
    i16 HANTEN = 0;
    i16 HAIKEI_CODE = 0;  // background picture; unset until the settings decide
    i16 SIDOU_ON = 0;
    i16 SIDOU_IRO = 2;
};

struct GameState {
    Position pos;
    Sides sides;
    KingSquares kings;
    InfluenceMaps maps;
    SearchContext ctx;
    MoveLog log;
    Clocks clocks;
    InputState input;
    Options opt;
    i16 TAISEN_MODE = MODE_NINGEN;
    std::int32_t TESUU = 0;  // moves made, counted on across a reversal
};

}  // namespace zazu
