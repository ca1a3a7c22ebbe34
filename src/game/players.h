// The players of the window's game (opponent/player.h): the person at the window, and the
// computer at a built-in level or at a step of the outside engine's ladder. The hint asks the
// engine at its full strength.
#pragma once

#include <memory>

#include "game/game_state.h"
#include "opponent/builtin_player.h"
#include "opponent/engine_player.h"
#include "opponent/player.h"

namespace zazu {

class GamePlayers {
public:
    // The built-in search works on the game's own maps, kings, search context and promotion
    // field, as the computer's turn of the design does: the script driver reads them after it.
    explicit GamePlayers(GameState& g) : builtIn(g.opt.COM_LEVEL, {g.maps, g.ctx, g.input.NARI_KOMA}) {}

    // The outside engine behind the engine's steps and the hint.
    void useEngine(EngineSetup setup) {
        engine = std::make_unique<EngineClient>(std::move(setup));
        engineLevel = std::make_unique<EnginePlayer>(*engine, kEngineLadder[0]);
        hint = std::make_unique<EnginePlayer>(*engine, kEngineLadder[kHintStep - 1]);
    }

    // The computer's player at the level chosen: the engine's step when one is chosen, else the
    // built-in search at COM_LEVEL.
    Player& computer(const Options& opt) {
        if (standIn) return *standIn;
        if (opt.ENGINE_LEVEL >= 1 && opt.ENGINE_LEVEL <= kEngineSteps) {
            engineLevel->setStep(kEngineLadder[opt.ENGINE_LEVEL - 1]);
            return *engineLevel;
        }
        builtIn.setLevel(opt.COM_LEVEL);
        return builtIn;
    }

    PersonPlayer person;
    BuiltInPlayer builtIn;
    std::unique_ptr<EngineClient> engine;
    std::unique_ptr<EnginePlayer> engineLevel;
    std::unique_ptr<EnginePlayer> hint;
    Player* standIn = nullptr;  // plays the computer's side at every level when given
};

}  // namespace zazu
