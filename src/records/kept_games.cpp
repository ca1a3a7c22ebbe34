#include "records/kept_games.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "records/kif.h"
#include "records/record_format.h"
#include "records/text_files.h"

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

void KeptGames::beginGame(const DateTime& began) {
    began_ = began;
    base_.clear();
    path_.clear();
    pruned_ = false;
}

bool KeptGames::isKeptName(const std::string& name) {
    long order = 0;
    return !baseOf(name, order).empty();
}

bool KeptGames::recordBytes(const GameRecord& game, std::string& bytes) {
    if (!samePlacement(game.start, initialStart()) || game.moves.size() > std::size_t(kMaxRecordMoves)) return false;
    // A king taken ends the game: a record holds it as the last move only.
    for (std::size_t i = 0; i + 1 < game.moves.size(); ++i)
        if (game.moves[i].taken == OU || game.moves[i].taken == -OU) return false;
    // Line 2 names the top side's player, line 3 the bottom side's, as 書込 writes them.
    const std::string header[3] = {game.title, game.topFirst ? game.sente : game.gote,
                                   game.topFirst ? game.gote : game.sente};
    std::string out;
    for (const std::string& h : header) {
        std::string encoded;
        if (!toCp932(writable(h), encoded)) return false;
        out += encoded + "\r\n";
    }
    MoveLog log;
    putMovesInLog(game.moves, log);
    for (int k = 1; k <= int(game.moves.size()); ++k) out += formatMoveLine(log, k) + "\r\n";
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

// Picks the game's name: its start time, and a number after it when a file of that time is
// there already. The file is made empty at once (never replacing one) so that no other game
// takes the name.
bool KeptGames::claimName(const std::string& suffix, std::string& why) {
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
        const std::string path = folder_ + "/" + base + suffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            why = std::strerror(errno);
            return false;
        }
        ::close(fd);
        base_ = base;
        path_ = path;
        return true;
    }
    why = "名前が残っていません";
    return false;
}

void KeptGames::removeOldGames() {
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    // Games by name: the start time, then the number after it.
    std::map<std::pair<std::string, long>, std::vector<std::string>> games;
    while (const dirent* e = ::readdir(dir)) {
        long order = 0;
        const std::string name = e->d_name;
        const std::string base = baseOf(name, order);
        if (base.empty() || base == base_) continue;
        games[{base.substr(0, 15), order}].push_back(name);
    }
    ::closedir(dir);
    std::size_t others = games.size();
    for (auto& [key, names] : games) {
        if (others + 1 <= std::size_t(keep_)) break;  // the current game counts as one
        for (const std::string& name : names) {
            const std::string path = folder_ + "/" + name;
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
        }
        --others;
    }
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
    if (base_.empty() && !claimName(suffix, why)) return failed(why);
    const std::string path = folder_ + "/" + base_ + suffix;
    if (!writeFileReplacing(path, bytes, why)) return failed(why);
    // A game kept as a record that cannot be one any more (its last move took a king) moves to
    // the KIF file of the same name; the record goes once the KIF file is in place.
    if (path != path_) {
        ::unlink(path_.c_str());
        path_ = path;
    }
    if (!pruned_) {
        pruned_ = true;
        removeOldGames();
    }
    return true;
}

}  // namespace zazu
