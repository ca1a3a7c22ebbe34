#include "records/text_files.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace zazu {

namespace {

// One conversion through iconv. With `lossy`, bytes that cannot be converted become U+FFFD
// (only used toward UTF-8); without it the whole conversion fails.
bool convert(const char* to, const char* from, const std::string& in, std::string& out, bool lossy) {
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return false;
    std::string result;
    char buf[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        result.append(buf, size_t(dst - buf));
        if (r != size_t(-1)) continue;
        if (errno == E2BIG) continue;
        if (!lossy) {
            ok = false;
            break;
        }
        // An invalid or cut-off sequence: one replacement character for its first byte, then
        // go on with the next byte.
        result += "\xEF\xBF\xBD";
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (ok) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        result.append(buf, size_t(dst - buf));
    }
    iconv_close(cd);
    if (ok) out = result;
    return ok;
}

}  // namespace

bool toCp932(const std::string& utf8, std::string& out) { return convert("CP932", "UTF-8", utf8, out, false); }

std::string fromCp932(const std::string& bytes) {
    std::string out;
    convert("UTF-8", "CP932", bytes, out, true);
    return out;
}

std::vector<std::string> splitLines(const std::string& bytes, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size() && lines.size() < maxLines) {
        std::size_t j = i;
        while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n') ++j;
        lines.push_back(bytes.substr(i, j - i));
        if (j < bytes.size() && bytes[j] == '\r') {
            ++j;
            if (j < bytes.size() && bytes[j] == '\n') ++j;
        } else if (j < bytes.size()) {
            ++j;  // a lone LF
        }
        i = j;
    }
    return lines;
}

bool readFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[4096];
    while (data.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buf, maxBytes - data.size());
        const std::size_t got = std::fread(buf, 1, want, f);
        data.append(buf, got);
        if (got < want) break;
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
    out = data;
    return true;
}

bool writeFileReplacing(const std::string& path, const std::string& bytes, std::string& why) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string tmpl = dir + "/.zazu-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const std::string tmp(name.data());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // A new file gets the usual permissions, not mkstemp's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(tmp.c_str(), 0666 & ~mask);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace zazu
