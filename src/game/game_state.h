// The window's records of a game in progress beside the game model (model/game_model.h), owned by
// the turn cycle (Zazu) and handed to the parts that read or write them: a part is given a
// reference to exactly the records it touches.
#pragma once

#include <cstdint>

#include "influence/maps.h"
#include "opponent/search_context.h"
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

// The modes and choices of a game: the computer's level, the handicap, the record and reversal
// modes (written by the turn cycle), the background and the guidance (written by the option
// menus, read by the screen).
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
    // The influence maps of the last survey, and the computer's search context: the built-in
    // player works on them (game/players.h), and the mate tests of the turn read the maps.
    InfluenceMaps maps;
    SearchContext ctx;
    InputState input;
    Options opt;
    i16 TAISEN_MODE = MODE_NINGEN;  // two people, or the person against the computer
};

}  // namespace zazu
