#include "records/text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

std::string cp932Subset(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1) return std::string(utf8.size(), '?');
    std::string out;
    char buf[1024];
    char* src = const_cast<char*>(utf8.data());
    size_t srcLeft = utf8.size();
    const char* kept = utf8.data();  // the input from here on is not in `out` yet
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1) || errno == E2BIG) continue;
        // src is at a character the code page lacks, or at bytes that are no character: the
        // text so far as it is, then "?" for that character (or for one stray byte).
        out.append(kept, size_t(src - kept));
        out += '?';
        const unsigned char c = (unsigned char)*src;
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (errno != EILSEQ || n > srcLeft || !isUtf8(std::string(src, n))) n = 1;
        src += n;
        srcLeft -= n;
        kept = src;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.append(kept, size_t(utf8.data() + utf8.size() - kept));
    iconv_close(cd);
    return out;
}

std::string fromCp932(const std::string& bytes) {
    std::string out;
    convert("UTF-8", "CP932", bytes, out, true);
    return out;
}

bool isUtf8(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = p[i];
        std::size_t len;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // overlong
            if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;  // overlong
            if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        if (n - i < len || p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

std::string shownFileName(const std::string& bytes) {
    if (isUtf8(bytes)) return bytes;
    std::string shown;
    std::size_t i = 0;
    for (;;) {
        const std::size_t dot = bytes.find('.', i);
        const std::string part = bytes.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        shown += isUtf8(part) ? part : fromCp932(part);
        if (dot == std::string::npos) return shown;
        shown += '.';
        i = dot + 1;
    }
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

namespace {

// Temporary files of a save are named ".zazu-save-PID-XXXXXX" (XXXXXX from mkstemp), so that a
// leftover of an interrupted save can be told from everything else in the folder, and its
// writer found.
const char* const kTempPrefix = ".zazu-save-";

bool isTempName(const char* name, pid_t& pid) {
    const std::size_t prefix = std::strlen(kTempPrefix);
    if (std::strncmp(name, kTempPrefix, prefix) != 0) return false;
    const char* p = name + prefix;
    long long value = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        if (digits == 9) return false;  // no pid is that long
        value = value * 10 + (*p - '0');
    }
    if (digits == 0 || p[0] != '-' || value <= 0 || (digits > 1 && name[prefix] == '0')) return false;
    ++p;
    for (int i = 0; i < 6; ++i, ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    if (*p != '\0') return false;
    pid = pid_t(value);
    return true;
}

// Removes the temporary files that saves into `dir` left behind when their program was killed.
// A file is removed only when all of these hold: its name is one of ours, it is a regular file
// of this user, the process named in it is gone, and no one holds the lock a writer keeps on its
// file while it writes (the lock also covers a writer whose pid this process cannot see).
void removeLeftovers(const std::string& dir) {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* d = ::fdopendir(dfd);
    if (d == nullptr) {
        ::close(dfd);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        pid_t pid = 0;
        if (!isTempName(e->d_name, pid) || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or someone else's
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            ::unlinkat(dfd, e->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(d);
}

// The file a save to `path` must replace: `path` itself, or the file its chain of symbolic links
// ends at (which need not exist yet). False, with errno set, on a loop or an unreadable link.
bool finalTarget(const std::string& path, std::string& target) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = at;
            return true;
        }
        std::vector<char> buf(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(at.c_str(), buf.data(), buf.size());
        if (n < 0) return false;
        if (std::size_t(n) >= buf.size()) {  // grew meanwhile
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string link(buf.data(), std::size_t(n));
        const std::size_t slash = at.rfind('/');
        at = link.front() == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
    }
    errno = ELOOP;
    return false;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

namespace {

// The usual permissions of a new file: what the process's umask leaves of 0666.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the bytes into a new temporary file of `dir` with `mode` (and, where allowed, the owner
// of `owner`), synced to disk when `sync` says so. The file is locked (flock, exclusive) for as
// long as `fd` stays open: a cleaner of leftovers, or of kept games once it has its name, leaves
// it alone. On failure nothing is left behind and `why` says what went wrong.
bool writeTemporary(const std::string& dir, const std::string& bytes, mode_t mode, const struct stat* owner, int& fd,
                    std::string& tmp, std::string& why, bool sync) {
    std::string tmpl = dir + "/" + kTempPrefix + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    tmp = name.data();
    ::flock(fd, LOCK_EX);
    auto fail = [&](int err) {
        why = std::strerror(err);
        ::unlink(tmp.c_str());
        ::close(fd);
        fd = -1;
        return false;
    };
    if (owner && (owner->st_uid != ::geteuid() || owner->st_gid != ::getegid())) {
        if (::fchown(fd, owner->st_uid, owner->st_gid) != 0) {
            // Only some users may give a file away; the replacement is then this user's.
        }
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += std::size_t(n);
    }
    if (sync && ::fsync(fd) != 0) return fail(errno);
    return true;
}

// The written file has its name: the folder is synced (when `sync` says so) so that the name
// lasts a crash, and the descriptor is handed over (`held`) or closed. The new content is in
// place either way, so a folder that cannot be synced is not a failed save.
void settle(const std::string& dir, int fd, int* held, bool sync) {
    if (sync) (void)syncFolder(dir);
    if (held) *held = fd;
    else ::close(fd);
}

}  // namespace

bool syncFolder(const std::string& folder) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

bool prepareReplacement(const std::string& path, const std::string& bytes, Replacement& out, std::string& why) {
    std::string target;
    if (!finalTarget(path, target)) {
        why = std::strerror(errno);
        return false;
    }
    const std::string dir = folderOf(target);
    removeLeftovers(dir);

    // The replacement keeps the mode (and, where allowed, the owner) of the file it replaces; a
    // new file gets the usual permissions, not mkstemp's owner-only ones.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Only the permission bits: set-id bits would not mean the same on a file of another owner.
    const mode_t mode = replacing ? old.st_mode & 0777 : newFileMode();
    int fd = -1;
    std::string tmp;
    if (!writeTemporary(dir, bytes, mode, replacing ? &old : nullptr, fd, tmp, why, false)) return false;
    out = {fd, tmp, target, dir};
    return true;
}

bool placeReplacement(const Replacement& r, std::string& why) {
    if (::fsync(r.fd) != 0 || ::rename(r.temporary.c_str(), r.target.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(r.temporary.c_str());
        return false;
    }
    (void)syncFolder(r.folder);
    return true;
}

bool writeFileReplacing(const std::string& path, const std::string& bytes, std::string& why, int* held) {
    Replacement r;
    if (!prepareReplacement(path, bytes, r, why)) return false;
    if (!placeReplacement(r, why)) {
        ::close(r.fd);
        return false;
    }
    settle(r.folder, r.fd, held, false);
    return true;
}

bool writeNewFile(const std::string& path, const std::string& bytes, std::string& why, bool& taken, int* held,
                  bool synced) {
    taken = false;
    const std::string dir = folderOf(path);
    removeLeftovers(dir);
    int fd = -1;
    std::string tmp;
    if (!writeTemporary(dir, bytes, newFileMode(), nullptr, fd, tmp, why, synced)) return false;
    auto giveUp = [&](int err) {
        taken = err == EEXIST;
        why = taken ? "" : std::strerror(err);
        ::unlink(tmp.c_str());
        ::close(fd);
        return false;
    };
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return giveUp(errno);
        // A file system that cannot rename without replacing: the name is claimed with an empty
        // file first, which the written file then replaces; an empty claim is removed again when
        // that fails.
        const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (claim < 0) return giveUp(errno);
        ::close(claim);
        if (::rename(tmp.c_str(), path.c_str()) != 0) {
            const int err = errno;
            ::unlink(path.c_str());
            return giveUp(err);
        }
    }
    settle(dir, fd, held, synced);
    return true;
}

}  // namespace zazu
