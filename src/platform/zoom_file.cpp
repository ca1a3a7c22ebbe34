#include "platform/zoom_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "records/text_files.h"

namespace zazu {

namespace {
const char* const kHeader = "# zazu window";
constexpr std::size_t kMaxBytes = 4096;  // anything longer is not this file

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
    return isZoomStep(z);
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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        f.state = errno == ENOENT ? ZoomFile::Missing : ZoomFile::Foreign;
        return f;
    }
    std::string bytes;
    if (!S_ISREG(st.st_mode) || !readFilePrefix(path, kMaxBytes + 1, bytes) || bytes.size() > kMaxBytes) {
        f.state = ZoomFile::Foreign;
        return f;
    }
    if (bytes.empty()) {
        f.state = ZoomFile::Damaged;
        return f;
    }
    const std::vector<std::string> lines = splitLines(bytes, 64);
    if (lines.empty() || lines[0] != kHeader) {
        f.state = ZoomFile::Foreign;
        return f;
    }
    f.state = ZoomFile::Damaged;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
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
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", int(zoom));
    std::string value = buf;
    if (zoom != int(zoom)) value += ".5";  // every step is a whole or a half
    return writeFileReplacing(path, std::string(kHeader) + "\nzoom=" + value + "\n" + (moveList ? "movelist=1\n" : ""),
                              why);
}

}  // namespace zazu
