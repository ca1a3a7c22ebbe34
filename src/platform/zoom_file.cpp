#include "platform/zoom_file.h"

#include <cmath>
#include <cstdio>

#include "platform/conf_file.h"

namespace zazu {

namespace {
// "2.5" and the like, read without the locale (a comma locale must not change it).
bool parseZoom(const std::string& s, double& z) {
    if (s.empty() || s.size() > 8) return false;
    for (char c : s)
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    double whole = 0, frac = 0, unit = 1;
    bool point = false;
    for (char c : s) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (point) {
            unit /= 10;
            frac += (c - '0') * unit;
        } else {
            whole = whole * 10 + (c - '0');
        }
    }
    z = whole + frac;
    // A step, or any zoom between the first and the last that the window's edge gave, to
    // thousandths.
    return z >= zoomSteps().front() && z <= zoomSteps().back() && unit >= 0.001;
}
}  // namespace

const std::vector<double>& zoomSteps() {
    static const std::vector<double> steps = {1, 1.5, 2, 2.5, 3, 4};
    return steps;
}

bool isZoomStep(double z) {
    for (double s : zoomSteps())
        if (s == z) return true;
    return false;
}

ZoomFile readZoomFile(const std::string& path) {
    ZoomFile f;
    const ConfFile conf = readConfFile(path);
    if (conf.state != ConfFile::Ours) {
        f.state = conf.state == ConfFile::Missing ? ZoomFile::Missing : ZoomFile::Foreign;
        return f;
    }
    f.state = ZoomFile::Damaged;
    for (const std::string& l : conf.lines) {
        double z = 0;
        if (l.rfind("zoom=", 0) == 0 && parseZoom(l.substr(5), z)) {
            f.state = ZoomFile::Ours;
            f.zoom = z;
        } else if (l == "movelist=1" || l == "movelist=0") {
            f.moveList = l.back() == '1';
        }
    }
    return f;
}

bool writeZoomFile(const std::string& path, double zoom, std::string& why) {
    return writeZoomFile(path, zoom, false, why);
}

bool writeZoomFile(const std::string& path, double zoom, bool moveList, std::string& why) {
    // In thousandths, without the locale: "2", "2.5", "1.375".
    const long thousandths = std::lround(zoom * 1000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld.%03ld", thousandths / 1000, thousandths % 1000);
    std::string value = buf;
    while (value.back() == '0') value.pop_back();
    if (value.back() == '.') value.pop_back();
    // The other lines of our file stay; anything else is replaced (the window writes only where
    // it read a file of ours, or none).
    ConfFile conf = readConfFile(path);
    if (conf.state != ConfFile::Ours) conf = ConfFile{};
    conf.set("zoom", value);
    if (moveList) conf.set("movelist", "1");
    else conf.erase("movelist");
    return writeConfFile(path, conf, why);
}

}  // namespace zazu
