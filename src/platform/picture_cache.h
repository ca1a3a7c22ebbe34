// The pictures the surface paints, by picture code: at 1x the committed pictures, above it the
// same pictures drawn at the scale by the drawing code (platform/art), each scale's made as they
// are first painted and kept: the 1x ones always, and those of the scales used last, a few, so
// that a window resized through every size keeps no more than these.
#pragma once

#include <QImage>
#include <QSizeF>
#include <future>
#include <map>
#include <vector>

namespace zazu {

class PictureCache {
public:
    // The picture of `code` at `scale` device pixels per 1x pixel, made the first time it is
    // wanted at that scale: a start draws only what its first screen shows. Above 1x the pieces
    // and the empty square are drawn together, all at once; each background and the logo alone.
    // Null for a code without a picture.
    const QImage* picture(int code, double scale);
    // Begins the pieces at `scale` on their own thread, unless that scale has them or pieces
    // are being drawn already: they are wanted on a zoom's first screen.
    void beginPieces(double scale);

    // The size of the 1x picture of `code` in twips.
    static QSizeF twips(int code);
    // Every picture at `scale`, by code, all at once.
    static std::map<int, QImage> drawAll(double scale);
    // One picture at `scale`, as picture() makes it when it is first painted; null for a code
    // without a picture.
    static QImage make(int code, double scale);
    // Makes the committed pictures (and the window's icons) readable as resources, ":/pictures/"
    // and ":/icons/"; they live in a static library, so they are registered by hand.
    static void registerResources();

    // How many scales above 1x are kept at most.
    static constexpr std::size_t kScalesKept = 4;
    // The scales whose pictures are kept now, 1x included when it has any.
    std::vector<double> scalesKept() const;

private:
    // The pictures of `scale`, which becomes the one used last; the scale used longest ago goes
    // when more than kScalesKept are kept.
    std::map<int, QImage>& pictures(double scale);
    std::map<double, std::map<int, QImage>> made_;  // by scale, then code
    std::vector<double> recent_;                     // scales above 1x, the one used last first
    std::future<std::vector<QImage>> pieces_;        // being drawn at piecesScale_
    double piecesScale_ = 0;
};

}  // namespace zazu
