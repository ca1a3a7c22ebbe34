#include "platform/drawing_store.h"

#include <QRegion>
#include <algorithm>
#include <iterator>
#include <utility>

namespace zazu {

// Keeps the operation, and now and then forgets those that later pictures paint over
// entirely (a full redraw hides everything before it), so the list stays short.
void DrawingStore::keep(DrawOp op) {
    op.bounds &= surface_;
    if (op.bounds.isEmpty()) return;
    ops_.push_back(std::move(op));
    if (ops_.size() >= dropAt_) {
        dropHidden();
        dropAt_ = std::max<std::size_t>(4096, 2 * ops_.size());
    }
}

void DrawingStore::dropHidden() {
    QRegion covered;
    std::vector<DrawOp> kept;
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) {
        if ((QRegion(it->bounds) - covered).isEmpty()) continue;
        if (it->kind == DrawOp::Picture) covered += it->covers;
        kept.push_back(std::move(*it));
    }
    ops_.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

}  // namespace zazu
