#include "opponent/opponent.h"

namespace zazu {

namespace {

MoveChoice engineChoice(const MoveRequest& r) {
    MoveChoice c;
    const EngineAnswer a = engineTopSideMove(*r.engine, r.pos, r.engineStep, r.idle ? r.idle : [] {});
    // The turn is measured up to the answer, as the search's own runs of the tick measure it: an
    // engine that answers before the timer's first tick would otherwise be charged what the tick
    // last measured, the other side's turn.
    if (r.tick) r.tick();
    if (a.status == EngineAnswer::Failed) {
        c.failure = a.error;
        return c;
    }
    // A move has passed the rules (移動チェック and the promotion rules) before it comes back;
    // no move means the engine and the rules agree the top side cannot move.
    c.move.found = a.status == EngineAnswer::Move;
    if (c.move.found) {
        const EngineMove& m = a.move;
        c.move.fx = i16(m.fx), c.move.fy = i16(m.fy), c.move.tx = i16(m.tx), c.move.ty = i16(m.ty);
        c.move.before = i16(m.before), c.move.after = i16(m.after);
    }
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
