/*
 * Hands out pictures by code and scale from a two-level map, making a missing one on demand. At
 * scale 1 they are read from the compiled-in resources; at other scales they are drawn on a
 * separate thread, whose result is waited for. beginPieces can start the piece set early, and
 * picture() then collects that result instead of drawing again. Asking for a picture also marks
 * its scale as the latest used, which decides what is dropped.
 */
#include "platform/picture_cache.h"

#include <algorithm>

#include <QString>
#include <utility>

#include "platform/art/art.h"

// Q_INIT_RESOURCE must not be expanded inside a namespace, so this function stands outside zazu.
static void registerPictures() { Q_INIT_RESOURCE(pictures); }

namespace zazu {

namespace {

struct PictureFile {
    int code;
    const char* file;
};
constexpr PictureFile kPictureFiles[] = {
    {0, "kara"},           {-10, "sita_hu"},       {-11, "sita_to"},      {-20, "sita_kyou"},
    {-21, "sita_narikyou"}, {-30, "sita_kei"},     {-31, "sita_narikei"}, {-100, "sita_gin"},
    {-101, "sita_narigin"}, {-110, "sita_kin"},    {-950, "sita_ou"},     {10, "ue_hu"},
    {11, "ue_to"},          {20, "ue_kyou"},       {21, "ue_narikyou"},   {30, "ue_kei"},
    {31, "ue_narikei"},     {100, "ue_gin"},       {101, "ue_narigin"},   {110, "ue_kin"},
    {950, "ue_ou"},         {1, "logo"},           {2, "haikei_midori"},  {3, "haikei_tatami"},
    {4, "haikei_take"},     {5, "haikei_uchu"},    {6, "haikei_renga"},
};
bool isTileOrLogo(int code) { return code >= 1 && code <= 6; }

// Pictures above 1x are drawn on a thread of their own. A thread's fonts are its own, so the
// pixels do not depend on what else the program drew before it (a character's outline varies a
// little with the font engine's history), and the event thread goes on meanwhile.
template <class Draw>
auto drawnApart(Draw draw) {
    // The async policy forces a new thread; a deferred task would run on the caller's thread
    // inside get().
    return std::async(std::launch::async, std::move(draw));
}
// Pictures drawn in the order of art::pictureNames(), by code, into `out`.
void byCode(const std::vector<QImage>& drawn, std::map<int, QImage>& out) {
    // Results are matched to names by index, so `drawn` may be shorter than the names but must
    // follow their order from the first. emplace leaves a picture already in `out` untouched.
    const std::vector<QString>& names = art::pictureNames();
    for (const auto& f : kPictureFiles)
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (names[i] == f.file) out.emplace(f.code, drawn[i]);
}

}  // namespace

void PictureCache::registerResources() { registerPictures(); }

// At 15 twips a pixel, the logo is 132 by 69 pixels, a background tile 34 by 41, and a piece or
// the empty square 33 by 41.
QSizeF PictureCache::twips(int code) {
    if (code == 1) return {1980, 1035};
    if (code >= 2 && code <= 6) return {510, 615};
    return {495, 615};
}

std::map<int, QImage> PictureCache::drawAll(double scale) {
    std::map<int, QImage> out;
    if (scale == 1) {
        for (const auto& f : kPictureFiles)
            if (QImage img = make(f.code, 1); !img.isNull()) out[f.code] = img;
        return out;
    }
    byCode(drawnApart([scale] { return art::drawPictures(scale); }).get(), out);
    return out;
}

std::map<int, QImage>& PictureCache::pictures(double scale) {
    // Scale 1 never enters recent_, so it is never dropped. With 2, 3, 4 and 5 kept, latest first,
    // asking for 6 drops 5, while asking for 4 only moves it to the front.
    if (scale != 1 && (recent_.empty() || recent_.front() != scale)) {
        recent_.erase(std::remove(recent_.begin(), recent_.end(), scale), recent_.end());
        recent_.insert(recent_.begin(), scale);
        while (recent_.size() > kScalesKept) {
            made_.erase(recent_.back());
            recent_.pop_back();
        }
    }
    return made_[scale];
}

std::vector<double> PictureCache::scalesKept() const {
    std::vector<double> out;
    for (const auto& [scale, pics] : made_) out.push_back(scale);
    return out;
}

const QImage* PictureCache::picture(int code, double scale) {
    std::map<int, QImage>& made = pictures(scale);
    auto it = made.find(code);
    if (it == made.end()) {
        const PictureFile* file = nullptr;
        for (const auto& f : kPictureFiles)
            if (f.code == code) file = &f;
        if (file && scale != 1 && !isTileOrLogo(code)) {
            // The pieces begun when the zoom was set, or drawn now.
            byCode(piecesScale_ == scale && pieces_.valid() ? pieces_.get()
                                                             : drawnApart([scale] { return art::drawPieces(scale); }).get(),
                   made);
            it = made.find(code);
            // A null image is stored when the set lacks this code, so the next request does not
            // draw the whole set again.
            if (it == made.end()) it = made.emplace(code, QImage()).first;
        } else {
            it = made.emplace(code, make(code, scale)).first;
        }
    }
    // The pointer leads into the map: adding other pictures leaves it valid, but it dangles once
    // its scale is dropped.
    return it->second.isNull() ? nullptr : &it->second;
}

void PictureCache::beginPieces(double scale) {
    const auto kept = made_.find(scale);
    // Code 0, the empty square, stands for the whole set, as the pieces are stored together with
    // it. find() is used so that this check neither creates an entry nor changes the order of use.
    if (scale != 1 && !pieces_.valid() && (kept == made_.end() || !kept->second.count(0))) {
        piecesScale_ = scale;
        pieces_ = drawnApart([scale] { return art::drawPieces(scale); });
    }
}

QImage PictureCache::make(int code, double scale) {
    for (const auto& f : kPictureFiles) {
        if (f.code != code) continue;
        if (scale != 1) {
            const QString name = f.file;
            return drawnApart([name, scale] { return art::drawPicture(name, scale); }).get();
        }
        // The committed 1x pictures, exactly as they are.
        registerPictures();
        QImage img(QString(":/pictures/%1.png").arg(f.file));
        // A picture that failed to load is returned null, which callers take as no picture.
        return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

}  // namespace zazu
