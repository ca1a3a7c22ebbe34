#include "platform/drawing_store.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zazu {

namespace {
// The buckets follow the board's cells (495 x 615 twips from the point (1050, 100)), in
// hundredths of a twip.
constexpr int kCellW = 49500, kCellH = 61500, kGridX = 105000, kGridY = 10000;
int floorDiv(int a, int b) { return a / b - (a % b < 0); }
int columnOf(int x) { return floorDiv(x - kGridX, kCellW); }
int rowOf(int y) { return floorDiv(y - kGridY, kCellH); }

bool finite(const DrawOp& op) {
    return std::isfinite(op.X1) && std::isfinite(op.Y1) && std::isfinite(op.X2) && std::isfinite(op.Y2);
}
}  // namespace

DrawingStore::DrawingStore(QRect surface)
    : surface_(surface),
      columns_(columnOf(surface.right()) - columnOf(surface.left()) + 1),
      rows_(rowOf(surface.bottom()) - rowOf(surface.top()) + 1),
      buckets_(std::size_t(columns_ * rows_)) {}

QRect DrawingStore::buckets(const QRect& r) const {
    const int c0 = columnOf(surface_.left()), r0 = rowOf(surface_.top());
    const int left = std::clamp(columnOf(r.left()) - c0, 0, columns_ - 1);
    const int right = std::clamp(columnOf(r.right()) - c0, 0, columns_ - 1);
    const int top = std::clamp(rowOf(r.top()) - r0, 0, rows_ - 1);
    const int bottom = std::clamp(rowOf(r.bottom()) - r0, 0, rows_ - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void DrawingStore::keep(DrawOp op) {
    op.bounds &= surface_;
    if (op.bounds.isEmpty()) return;
    const auto index = std::uint32_t(entries_.size());
    if (op.kind == DrawOp::Picture) {
        // A picture at the same point, as large or smaller, lies wholly under this one at every
        // zoom: both begin at the same device pixel, and a picture's size in device pixels
        // follows its size in twips alone.
        if (finite(op)) {
            auto [it, added] = points_.try_emplace(Point{op.X1, op.Y1}, index);
            if (!added) {
                const DrawOp& older = entries_[it->second].op;
                if (older.X2 <= op.X2 && older.Y2 <= op.Y2) drop(it->second);
                it->second = index;
            }
        }
        // What this picture paints over is gone from what is beneath it.
        if (!op.covers.isEmpty()) cover(op.covers);
    } else if (op.kind == DrawOp::Box && finite(op)) {
        // The same rectangle outlined again: the same pixels at every zoom, so the older box is
        // hidden whatever its colour and whatever was drawn between the two.
        auto [it, added] = boxes_.try_emplace(BoxKey{op.X1, op.Y1, op.X2, op.Y2}, index);
        if (!added) {
            drop(it->second);
            it->second = index;
        }
    }
    Entry e;
    e.parts[0] = op.bounds;
    e.op = std::move(op);
    entries_.push_back(std::move(e));
    ++alive_;
    file(index);
    if (entries_.size() - alive_ >= std::max<std::size_t>(1024, alive_)) compact();
}

void DrawingStore::cover(const QRect& covers) {
    ++pictures_;
    const QRect b = buckets(covers);
    for (int row = b.top(); row <= b.bottom(); ++row)
        for (int column = b.left(); column <= b.right(); ++column) {
            std::vector<std::uint32_t>& in = bucket(column, row);
            for (std::size_t k = 0; k < in.size();) {
                Entry& e = entries_[in[k]];
                if (e.alive && e.seen != pictures_) {
                    e.seen = pictures_;
                    if (coveredAll(e, covers)) drop(in[k]);
                }
                // The bucket lets go of what is forgotten as it comes across it.
                if (!e.alive) {
                    in[k] = in.back();
                    in.pop_back();
                } else {
                    ++k;
                }
            }
        }
}

bool DrawingStore::coveredAll(Entry& e, const QRect& covers) {
    if (!e.op.bounds.intersects(covers)) return false;
    if (e.count == 0) {
        e.region -= covers;
        return e.region.isEmpty();
    }
    // Each part less the cover: what lies above and below it, and left and right of it between.
    std::array<QRect, 16> left;
    int n = 0;
    for (int i = 0; i < e.count; ++i) {
        const QRect& p = e.parts[std::size_t(i)];
        if (!p.intersects(covers)) {
            left[std::size_t(n++)] = p;
            continue;
        }
        const int top = std::max(p.top(), covers.top()), bottom = std::min(p.bottom(), covers.bottom());
        if (p.top() < top) left[std::size_t(n++)] = QRect(QPoint(p.left(), p.top()), QPoint(p.right(), top - 1));
        if (bottom < p.bottom()) left[std::size_t(n++)] = QRect(QPoint(p.left(), bottom + 1), QPoint(p.right(), p.bottom()));
        if (p.left() < covers.left()) left[std::size_t(n++)] = QRect(QPoint(p.left(), top), QPoint(covers.left() - 1, bottom));
        if (covers.right() < p.right()) left[std::size_t(n++)] = QRect(QPoint(covers.right() + 1, top), QPoint(p.right(), bottom));
    }
    if (n <= int(e.parts.size())) {
        std::copy(left.begin(), left.begin() + n, e.parts.begin());
        e.count = n;
        return n == 0;
    }
    for (int i = 0; i < n; ++i) e.region += left[std::size_t(i)];
    e.count = 0;
    return false;
}

// Forgets an entry; the buckets and the look-ups by place let go of it at the next compaction.
void DrawingStore::drop(std::uint32_t index) {
    Entry& e = entries_[index];
    if (!e.alive) return;
    e.alive = false;
    --alive_;
    e.region = QRegion();
    std::string().swap(e.op.text);
}

void DrawingStore::file(std::uint32_t index) {
    const QRect b = buckets(entries_[index].op.bounds);
    for (int row = b.top(); row <= b.bottom(); ++row)
        for (int column = b.left(); column <= b.right(); ++column) bucket(column, row).push_back(index);
}

// Drops the forgotten entries for good, once there are as many of them as of those kept (and a
// thousand at least): a pass over what is kept, which what the surface shows bounds.
void DrawingStore::compact() {
    std::vector<Entry> kept;
    kept.reserve(2 * alive_ + 1024);
    for (Entry& e : entries_)
        if (e.alive) kept.push_back(std::move(e));
    entries_ = std::move(kept);
    for (auto& b : buckets_) b.clear();
    boxes_.clear();
    points_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        file(i);
        const DrawOp& op = entries_[i].op;
        if (!finite(op)) continue;
        if (op.kind == DrawOp::Box) boxes_[BoxKey{op.X1, op.Y1, op.X2, op.Y2}] = i;
        else if (op.kind == DrawOp::Picture) points_[Point{op.X1, op.Y1}] = i;
    }
}

}  // namespace zazu
