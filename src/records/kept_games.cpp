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

namespace zazu {

namespace {

const std::string kRecordSuffix = ".棋譜";
const std::string kKifSuffix = ".kif";
const std::string kInformationSuffix = ".対局情報";

bool digits(const std::string& s, std::size_t from, std::size_t n) {
    if (from + n > s.size()) return false;
    for (std::size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name without its suffix, "" when it is not one of ours; `order` is the sequence number
// (1 for none).
std::string baseOf(const std::string& name, long& order) {
    std::string base;
    for (const std::string* suffix : {&kRecordSuffix, &kKifSuffix, &kInformationSuffix})
        if (endsWith(name, *suffix)) base = name.substr(0, name.size() - suffix->size());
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
    information_.clear();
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
        report_("対局の記録を書き込めませんでした（" + why + "）");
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
        why = folder_ + " がフォルダではありません";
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
        // Nor the name of a game whose information file is left: it would read as this game's.
        if (::lstat((folder_ + "/" + base + kInformationSuffix).c_str(), &st) == 0) continue;
        const std::string path = folder_ + "/" + base + suffix;
        bool taken = false;
        if (writeNewFile(path, bytes, why, taken, &held)) {
            base_ = base;
            path_ = path;
            return true;
        }
        if (!taken) return false;
    }
    why = "名前が残っていません";
    return false;
}

namespace {

// One kept game in the folder: its files (a record and a KIF file of one name, for a moment), and
// the information file beside them.
struct OldGame {
    std::vector<std::string> names;
    std::vector<std::string> information;
    long long written = 0;  // the latest time one of its files was written (seconds)
    bool empty = true;      // every record and KIF file of it is empty (or it has none)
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
        g.written = std::max(g.written, (long long)st.st_mtime);
        if (endsWith(name, kInformationSuffix)) {
            g.information.push_back(name);
            continue;
        }
        g.names.push_back(name);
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
        bool gone = true;  // every record and KIF file of the game is removed
        for (const std::string& name : g->names) {
            // Removed only under its lock, and only the file looked at: none that a program is
            // writing, none written meanwhile. (Opened for writing where it can be: some network
            // file systems lock only such descriptors.)
            int fd = ::openat(dfd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat opened {}, named {};
            const bool removed =
                ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                !fresh((long long)opened.st_mtime) && (!g->empty || opened.st_size == 0) &&
                ::fstatat(dfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
                named.st_ino == opened.st_ino && ::unlinkat(dfd, name.c_str(), 0) == 0;
            gone = gone && removed;
            ::close(fd);
        }
        // The information goes once its game has gone (or when it has none), never before.
        if (!gone) continue;
        for (const std::string& name : g->information) {
            struct stat st {};
            if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                !fresh((long long)st.st_mtime))
                ::unlinkat(dfd, name.c_str(), 0);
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
    // Beside a record file, what it cannot say; written only when that changes, and gone once it
    // is nothing or the game is a KIF file, which says all of it.
    const std::string information = asRecord ? informationText(game) : "";
    if (information != information_) {
        const std::string infoPath = folder_ + "/" + base_ + kInformationSuffix;
        if (information.empty()) {
            ::unlink(infoPath.c_str());
        } else if (!writeFileReplacing(infoPath, information, why)) {
            return failed(why);
        }
        information_ = information;
    }
    if (!pruned_) {
        pruned_ = true;
        removeOldGames();
    }
    return true;
}


// --- the information beside a record file -------------------------------------------------------

namespace {

const char* const kInformationHeading = "# zazu: 対局情報（棋譜ファイルに書けないこと）";

struct EndName {
    GameEnd end;
    const char* name;
};
constexpr EndName kEndNames[] = {{GameEnd::KingTaken, "king-taken"},
                                 {GameEnd::Mated, "mated"},
                                 {GameEnd::Resigned, "resigned"},
                                 {GameEnd::NoMove, "no-move"}};

std::string dateText(const DateTime& d) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

bool readDate(const std::string& text, DateTime& d) {
    DateTime r;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &r.year, &r.month, &r.day, &r.hour, &r.minute,
                    &r.second, &extra) != 6)
        return false;
    if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour < 0 || r.hour > 23 ||
        r.minute < 0 || r.minute > 59 || r.second < 0 || r.second > 60)
        return false;
    d = r;
    return true;
}

// A player's name on one line: no control character, not too long.
bool plainName(const std::string& s) {
    std::size_t characters = 0;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F) return false;
        characters += (c & 0xC0) != 0x80;
    }
    return characters <= kMaxHeaderCharacters;
}

std::string lineSafe(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if ((unsigned char)c < 0x20 || c == 0x7F) c = ' ';
    return out;
}

}  // namespace

std::string KeptGames::informationPath(const std::string& recordPath) {
    if (!endsWith(recordPath, kRecordSuffix)) return "";
    return recordPath.substr(0, recordPath.size() - kRecordSuffix.size()) + kInformationSuffix;
}

std::string KeptGames::informationText(const GameRecord& game) {
    if (game.result.end == GameEnd::None && !game.ended.known()) return "";
    std::string lines;
    auto line = [&](const std::string& l) { lines += l + "\r\n"; };
    if (game.ended.known()) line("ended " + dateText(game.ended));
    for (const EndName& e : kEndNames)
        if (game.result.end == e.end) {
            line(std::string("end ") + e.name);
            line(std::string("winner ") + (game.result.topWon ? "top" : "bottom"));
            line("spent " + std::to_string((long long)std::max(0.0, game.result.spent)));
        }
    if (!game.senteKnown.empty()) line("sente " + lineSafe(game.senteKnown));
    if (!game.goteKnown.empty()) line("gote " + lineSafe(game.goteKnown));
    if (lines.empty()) return "";
    return std::string(kInformationHeading) + "\r\n" + (game.began.known() ? "began " + dateText(game.began) + "\r\n" : "") +
           lines;
}

bool KeptGames::readInformation(const std::string& bytes, GameRecord& game) {
    GameRecord r = game;
    r.result = {};
    std::size_t at = 0;
    bool first = true;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string l = bytes.substr(at, end - at);
        at = end + 1;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (first) {
            // Only a file that says what it is.
            if (l != kInformationHeading) return false;
            first = false;
            continue;
        }
        if (l.empty()) continue;
        const std::size_t blank = l.find(' ');
        const std::string key = l.substr(0, blank), value = blank == std::string::npos ? "" : l.substr(blank + 1);
        if (key == "began" || key == "ended") {
            if (!readDate(value, key == "began" ? r.began : r.ended)) return false;
        } else if (key == "end") {
            const EndName* found = nullptr;
            for (const EndName& e : kEndNames)
                if (value == e.name) found = &e;
            if (!found) return false;
            r.result.end = found->end;
        } else if (key == "winner") {
            if (value != "top" && value != "bottom") return false;
            r.result.topWon = value == "top";
        } else if (key == "spent") {
            if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
                return false;
            r.result.spent = double(std::stol(value));
        } else if (key == "sente" || key == "gote") {
            if (!plainName(value)) return false;
            (key == "sente" ? r.senteKnown : r.goteKnown) = value;
        }
        // Anything else is left for a later version to say.
    }
    if (first) return false;
    game = r;
    return true;
}

std::string KeptGames::newestGame(bool skipCurrent) const {
    const int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return "";
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return "";
    }
    struct Candidate {
        std::string name, base;
        long long seconds;
        long nanoseconds;
    };
    std::vector<Candidate> found;
    while (const dirent* e = ::readdir(dir)) {
        long order = 0;
        const std::string name = e->d_name;
        const std::string base = baseOf(name, order);
        if (base.empty() || endsWith(name, kInformationSuffix)) continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
            continue;
        if (skipCurrent && base == base_) continue;
        found.push_back({name, base, (long long)st.st_mtim.tv_sec, long(st.st_mtim.tv_nsec)});
    }
    // Newest first; of two written at once, the later name.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.seconds != b.seconds) return a.seconds > b.seconds;
        if (a.nanoseconds != b.nanoseconds) return a.nanoseconds > b.nanoseconds;
        return a.name > b.name;
    });
    std::string chosen;
    for (const Candidate& c : found) {
        // This store's own game is held by this store: its lock says nothing of another program.
        if (c.base != base_) {
            const int fd = ::openat(dfd, c.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            ::close(fd);
            if (!free) continue;  // another program is playing it
        }
        chosen = folder_ + "/" + c.name;
        break;
    }
    ::closedir(dir);
    return chosen;
}

}  // namespace zazu
