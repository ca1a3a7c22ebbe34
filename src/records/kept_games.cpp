#include "records/kept_games.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include "records/kif.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "texts/texts.h"

namespace zazu {

namespace {

const std::string kRecordSuffix = ".棋譜";
const std::string kKifSuffix = ".kif";

bool digits(const std::string& s, std::size_t from, std::size_t n) {
    if (from + n > s.size()) return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The name without its suffix, "" when it is not one of ours; `order` is the sequence number
// (1 for none).
std::string baseOf(const std::string& name, long& order) {
    std::string base;
    for (const std::string* suffix : {&kRecordSuffix, &kKifSuffix})
        if (name.size() > suffix->size() && name.compare(name.size() - suffix->size(), suffix->size(), *suffix) == 0)
            base = name.substr(0, name.size() - suffix->size());
    if (base.size() < 15 || !digits(base, 0, 8) || base[8] != '-' || !digits(base, 9, 6)) return "";
    order = 1;
    if (base.size() == 15) return base;
    // "-N": N from 2, no leading zero, at most six digits.
    if (base[15] != '-' || base.size() < 17 || base.size() > 22 || base[16] < '1' || !digits(base, 16, base.size() - 16))
        return "";
    order = std::stol(base.substr(16));
    return order >= 2 ? base : "";
}

// A header text as a record or KIF line can hold it: control characters become blanks and
// characters code page 932 lacks become "?".
std::string writable(const std::string& utf8) {
    std::string out = cp932Subset(utf8);
    for (char& c : out)
        if ((unsigned char)c < 0x20 || c == 0x7F) c = ' ';
    return out;
}

}  // namespace

KeptGames::KeptGames(std::string folder, Report report, int keep)
    : folder_(std::move(folder)), report_(std::move(report)), keep_(keep < 1 ? 1 : keep) {}

KeptGames::~KeptGames() { hold(-1); }

void KeptGames::hold(int fd) {
    if (held_ >= 0) ::close(held_);
    held_ = fd;
}

void KeptGames::beginGame(const DateTime& began) {
    began_ = began;
    base_.clear();
    path_.clear();
    pruned_ = false;
    hold(-1);
}

bool KeptGames::isKeptName(const std::string& name) {
    long order = 0;
    return !baseOf(name, order).empty();
}

bool KeptGames::recordBytes(const GameRecord& game, std::string& bytes) {
    if (!samePlacement(game.start, initialStart()) || game.moves.size() > std::size_t(kMaxRecordMoves)) return false;
    // A king taken ends the game: a record holds it as the last move only.
    for (std::size_t i = 0; i + 1 < game.moves.size(); ++i)
        if (game.moves[i].TEJUN_TORI_KOMA == OU || game.moves[i].TEJUN_TORI_KOMA == -OU) return false;
    // Line 2 names the top side's player, line 3 the bottom side's, as 書込 writes them.
    const std::string header[3] = {game.title, game.topFirst ? game.sente : game.gote,
                                   game.topFirst ? game.gote : game.sente};
    std::string out;
    for (const std::string& h : header) {
        std::string encoded;
        if (!toCp932(writable(h), encoded)) return false;
        out += encoded + "\r\n";
    }
    for (const MoveEntry& e : game.moves) out += formatMoveLine(e) + "\r\n";
    bytes = out;
    return true;
}

bool KeptGames::failed(const std::string& why) {
    if (!reported_ && report_) {
        reported_ = true;
        report_(fill(translate("reason", "対局の記録を書き込めませんでした（%1）"), {why}));
    }
    return false;
}

// Writes the game's first file under its name: its start time, and a number after it when a
// file of that time is there already. The file takes its name only whole, and never one that a
// file has: no other game takes the name, and a failed write (a full disk) leaves nothing.
bool KeptGames::writeFirst(const std::string& suffix, const std::string& bytes, int& held, std::string& why) {
    if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = fill(translate("reason", "%1 がフォルダではありません"), {folder_});
        return false;
    }
    const DateTime& d = began_;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", d.year % 10000, d.month % 100, d.day % 100,
                  d.hour % 100, d.minute % 100, d.second % 100);
    for (int n = 1; n <= 999999; ++n) {
        const std::string base = n == 1 ? std::string(stamp) : std::string(stamp) + "-" + std::to_string(n);
        const std::string other = folder_ + "/" + base + (suffix == kRecordSuffix ? kKifSuffix : kRecordSuffix);
        if (::lstat(other.c_str(), &st) == 0) continue;
        const std::string path = folder_ + "/" + base + suffix;
        bool taken = false;
        if (writeNewFile(path, bytes, why, taken, &held)) {
            base_ = base;
            path_ = path;
            return true;
        }
        if (!taken) return false;
    }
    why = translate("reason", "名前が残っていません");
    return false;
}

namespace {

// One kept game in the folder: its files (a record and a KIF file of one name, for a moment).
struct OldGame {
    std::vector<std::string> names;
    long long written = 0;  // the latest time one of its files was written (seconds)
    bool empty = true;      // every file of it is empty
};

}  // namespace

void KeptGames::removeOldGames() {
    const int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return;
    }
    std::map<std::string, OldGame> games;  // by name without the suffix
    while (const dirent* e = ::readdir(dir)) {
        long order = 0;
        const std::string name = e->d_name;
        const std::string base = baseOf(name, order);
        if (base.empty() || base == base_) continue;
        // Only regular files are games: a folder or a link of such a name is not counted or touched.
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        OldGame& g = games[base];
        g.names.push_back(name);
        g.written = std::max(g.written, (long long)st.st_mtime);
        g.empty = g.empty && st.st_size == 0;
    }
    const long long now = (long long)::time(nullptr);
    auto fresh = [&](long long t) { return t >= now - kFreshSeconds && t <= now + kFreshSeconds; };
    // Oldest first: those written under a clock far ahead of this one, then by the time written.
    std::vector<const OldGame*> order;
    for (const auto& [base, g] : games) order.push_back(&g);
    auto age = [&](const OldGame* g) { return std::make_pair(g->written <= now + kFreshSeconds, g->written); };
    std::stable_sort(order.begin(), order.end(), [&](const OldGame* a, const OldGame* b) { return age(a) < age(b); });
    // Counted from the oldest, the games beyond the newest `keep_` (the current game one of
    // them) go, and every empty file, unless fresh.
    std::size_t left = 1;  // the current game
    for (const OldGame* g : order) left += !g->empty;
    for (const OldGame* g : order) {
        bool remove = true;
        if (!g->empty) remove = left-- > std::size_t(keep_);
        if (!remove || fresh(g->written)) continue;
        for (const std::string& name : g->names) {
            // Removed only under its lock, and only the file looked at: none that a program is
            // writing, none written meanwhile. (Opened for writing where it can be: some network
            // file systems lock only such descriptors.)
            int fd = ::openat(dfd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat opened {}, named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                !fresh((long long)opened.st_mtime) && (!g->empty || opened.st_size == 0) &&
                ::fstatat(dfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
                named.st_ino == opened.st_ino)
                ::unlinkat(dfd, name.c_str(), 0);
            ::close(fd);
        }
    }
    ::closedir(dir);
}

bool KeptGames::keep(const GameRecord& game) {
    std::string bytes, why;
    bool asRecord = recordBytes(game, bytes);
    if (!asRecord) {
        GameRecord shown = game;
        shown.title = writable(game.title), shown.sente = writable(game.sente), shown.gote = writable(game.gote);
        if (!writeKif(shown, bytes, why)) return failed(why);
    }
    const std::string& suffix = asRecord ? kRecordSuffix : kKifSuffix;
    int fd = -1;
    if (base_.empty()) {
        if (!writeFirst(suffix, bytes, fd, why)) return failed(why);
    } else {
        const std::string path = folder_ + "/" + base_ + suffix;
        if (!writeFileReplacing(path, bytes, why, &fd)) return failed(why);
        // A game kept as a record that cannot be one any more (its last move took a king) moves
        // to the KIF file of the same name; the record goes once the KIF file is in place.
        if (path != path_) {
            ::unlink(path_.c_str());
            path_ = path;
        }
    }
    // The lock moves to the file just written before the old one's is let go: the game's file
    // is locked all the time.
    hold(fd);
    if (!pruned_) {
        pruned_ = true;
        removeOldGames();
    }
    return true;
}

}  // namespace zazu
