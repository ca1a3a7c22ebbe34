// What was drawn on the surface, in twips, so that the surface can be drawn again at another
// zoom: the drawing operations in the order they were made, less those that later ones paint
// over entirely.
#pragma once

#include <QRect>
#include <cstddef>
#include <string>
#include <vector>

namespace zazu {

struct DrawOp {
    enum Kind { Picture, Box, Text } kind;
    int value;  // picture code or colour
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
    explicit DrawingStore(QRect surface) : surface_(surface) {}

    // Keeps the operation, just drawn.
    void keep(DrawOp op);
    // The operations kept, oldest first: drawn in this order they give the surface.
    const std::vector<DrawOp>& ops() const { return ops_; }
    std::size_t size() const { return ops_.size(); }

private:
    void dropHidden();

    QRect surface_;
    std::vector<DrawOp> ops_;
    std::size_t dropAt_ = 4096;
};

}  // namespace zazu
