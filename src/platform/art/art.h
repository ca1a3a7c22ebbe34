// The drawing code of every picture the game paints on its board: the pieces, the empty square,
// the background tiles and the title logo. make_art writes the 1x pictures with it; the game
// links it to draw the same pictures at the pixel size of each zoom.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace art {

// The pictures' names (file stems), in a fixed order: the ten bottom-side pieces, the ten
// top-side pieces, kara, the five backgrounds and logo.
const std::vector<QString>& pictureNames();

// The size of a picture at `scale` device pixels per 1x pixel: the 1x size times the scale,
// rounded up, so that a picture always covers the cell it is painted on.
QSize pictureSize(const QString& name, double scale);

// Draws every picture at `scale` (1 gives exactly the committed 1x pictures), in the order of
// pictureNames(), as RGB32 images. An unknown scale below 1 is taken as 1.
std::vector<QImage> drawPictures(double scale);

// The pieces and kara at `scale`, the first 21 of pictureNames(), drawn together (as
// drawPictures draws them).
std::vector<QImage> drawPieces(double scale);

// One picture, drawn alone (a piece with all the others); a null image for an unknown name.
QImage drawPicture(const QString& name, double scale);

// The game lays background tiles every cell, so at 1x each tile's last column repeats its
// first. Reports on stderr and returns false where that does not hold.
bool checkSeamless(const QImage& tile, const char* name);

}  // namespace art
