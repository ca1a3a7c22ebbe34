#include "opponent/opponent.h"

namespace zazu {

namespace {

MoveChoice engineChoice(const MoveRequest& r) {
    MoveChoice c;
    const EngineAnswer a = engineTopSideMove(*r.engine, r.pos, r.engineStep, r.idle ? r.idle : [] {});
    if (a.status == EngineAnswer::Failed) {
        c.failure = a.error;
        return c;
    }
    // A move has passed the rules (移動チェック and the promotion rules) before it comes back;
    // no move means the engine and the rules agree the top side cannot move.
    c.move.found = a.status == EngineAnswer::Move;
    if (c.move.found) c.move.move = a.move;
    return c;
}

}  // namespace

MoveChoice chooseMove(const MoveRequest& r) {
    if (r.engineStep > 0 && r.engine) return engineChoice(r);
    const std::function<void()>& tick = r.tick;
    return {com_search(r.pos, r.maps, r.kings, r.ctx, r.level, r.NARI_KOMA, [&tick] {
                if (tick) tick();
            }),
            ""};
}

}  // namespace zazu
