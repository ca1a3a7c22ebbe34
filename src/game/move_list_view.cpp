#include "game/move_list_view.h"

#include <algorithm>

#include "records/move_list.h"

namespace zazu {

int MoveListView::rows() const {
    const MoveLog& log = model_.log();
    if (model_.sides().TEBAN == NASHI) return 0;
    return std::max(0, std::min(log.TEJUN_SU, log.capacity()));
}

void MoveListView::refresh() {
    const MoveLog& log = model_.log();
    const int count = rows();
    const int current = std::clamp(log.TEJUN_NO, 0, count);
    // The rows from the first entry written since the last look, and any the list does not hold.
    const int first = std::min({count + 1, dirtyFrom_, shownCount_ + 1});
    if (first > count && count == shownCount_ && current == shownCurrent_) return;
    dirtyFrom_ = MoveLog::kMaxMoves + 1;
    shownCount_ = count;
    shownCurrent_ = current;
    win_.setMoveList(first, moveListTexts(log, first, count), current);
}

}  // namespace zazu
