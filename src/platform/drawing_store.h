// What was drawn on the surface, in twips, so that the surface can be drawn again at another
// zoom: the drawing operations in the order they were made, less those that later ones paint
// over entirely at every zoom. So what is kept is bounded by what the surface shows, not by how
// long the game has been drawing.
#pragma once

#include <QRect>
#include <QRegion>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zazu {

struct DrawOp {
    enum Kind { Picture, Box, Text } kind;
    int value;  // picture code or colour
    // A box's corners; a picture's top-left corner and the corner its 1x size reaches; a
    // text's top-left corner (X1, Y1).
    double X1, Y1, X2, Y2;
    std::string text;
    double size;
    bool bold;
    QRect bounds;  // hundredths of a twip: all it may touch at any zoom
    QRect covers;  // hundredths of a twip: what it surely paints over at every zoom (a picture)
};

class DrawingStore {
public:
    // The surface, in hundredths of a twip: what lies outside it is never kept.
    explicit DrawingStore(QRect surface);

    // Keeps the operation, just drawn, and forgets those it hides at every zoom: an operation
    // all of whose bounds later pictures cover; a picture at the same point and no larger than
    // this one; a box of the same rectangle as this one (a box's pixels at any zoom follow from
    // its rectangle alone, whatever its colour). The work is that of the operations beneath
    // this one, never a pass over all that is kept.
    void keep(DrawOp op);
    // Each operation kept, oldest first: drawn in this order they give the surface.
    template <class Draw>
    void forEach(Draw draw) const {
        for (const Entry& e : entries_)
            if (e.alive) draw(e.op);
    }
    std::size_t size() const { return alive_; }

private:
    struct Entry {
        DrawOp op;
        // What no later picture covers of op.bounds: a few rectangles apart, or a region once
        // there are more.
        std::array<QRect, 4> parts;
        int count = 1;  // of parts; 0 with the region in use
        QRegion region;
        bool alive = true;
        std::uint32_t seen = 0;  // the last picture that looked at it
    };
    using BoxKey = std::array<double, 4>;
    using Point = std::array<double, 2>;
    struct Hash {
        template <std::size_t N>
        std::size_t operator()(const std::array<double, N>& a) const {
            std::size_t h = 0;
            for (double v : a) h = h * 1000003u ^ std::hash<double>()(v);
            return h;
        }
    };

    // The grid of buckets over the surface, one a cell of the board, each listing the entries
    // whose bounds meet it: the columns and rows of those `r` meets.
    QRect buckets(const QRect& r) const;
    std::vector<std::uint32_t>& bucket(int column, int row) { return buckets_[std::size_t(row * columns_ + column)]; }
    void cover(const QRect& covers);
    // Takes `covers` from what of the entry is uncovered; true when nothing is left.
    static bool coveredAll(Entry& e, const QRect& covers);
    void drop(std::uint32_t index);
    void file(std::uint32_t index);
    void compact();

    QRect surface_;
    int columns_, rows_;
    std::vector<Entry> entries_;  // in the order drawn; the dropped ones until the next compaction
    std::size_t alive_ = 0;
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::unordered_map<BoxKey, std::uint32_t, Hash> boxes_;  // the newest box of each rectangle
    std::unordered_map<Point, std::uint32_t, Hash> points_;  // the newest picture at each point
    std::uint32_t pictures_ = 0;  // pictures kept so far, to mark the entries each looked at
};

}  // namespace zazu
