#include "opponent/opponent.h"

namespace zazu {

ChosenMove chooseMove(const MoveRequest& r) {
    const std::function<void()>& tick = r.tick;
    return com_search(r.pos, r.maps, r.kings, r.ctx, r.level, r.NARI_KOMA, [&tick] {
        if (tick) tick();
    });
}

}  // namespace zazu
