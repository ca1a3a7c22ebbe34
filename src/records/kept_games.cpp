#include "records/kept_games.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "records/kif.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "texts/texts.h"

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

// The disk syncs of the store, on a thread of their own, in the order they were asked for: a
// file's data, kSyncDelay after it was first asked for (a sync of a file already waiting takes in
// what was added since: the moves of a second are synced together), and whole files written
// again, which take their names only once they are on the disk, at once (and the syncs before
// them with them). A file system may hold the file's lock while it syncs, and a write to the file
// then waits: so it is rare. Each job holds
// descriptors of its own: a replacement those of its files, which stay open and locked until it
// is done; a sync one that shares no lock, so that a game's file is let go with its writer's
// descriptor.
class KeptGames::Syncer {
public:
    Syncer() {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            // No thread to be had: each job is done at once, on the caller's thread.
        }
    }
    ~Syncer() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Syncs the data of file `file` (open as `fd`) and then, when given, `folder`.
    void sync(int fd, std::uint64_t file, const std::string& folder) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (Job& j : jobs_)
            if (!j.place && j.file == file) {
                if (!folder.empty()) j.folder = folder;
                return;
            }
        Job j;
        j.file = file;
        // A descriptor of its own, which does not share the writer's lock: the lock goes with the
        // writer's descriptor, not once the sync is done.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        j.fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
        if (j.fd < 0) j.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (j.fd < 0) return;  // then only a power cut can take what was written
        j.folder = folder;
        j.due = std::chrono::steady_clock::now() + kSyncDelay;
        push(std::move(j), lock);
    }

    // Puts the replacement in place (placeReplacement), then closes `replaced` (the file it
    // replaces) and removes `removeAfter` when given. The job's number, for placed().
    std::uint64_t place(const Replacement& r, int replaced, const std::string& removeAfter) {
        std::unique_lock<std::mutex> lock(mutex_);
        Job j;
        j.place = true;
        j.replacement = r;
        j.replacement.fd = ::fcntl(r.fd, F_DUPFD_CLOEXEC, 0);
        j.replaced = replaced >= 0 ? ::fcntl(replaced, F_DUPFD_CLOEXEC, 0) : -1;
        j.removeAfter = removeAfter;
        hurry();
        if (j.replacement.fd < 0) {
            // No descriptor to spare: the job syncs through the name.
            j.replacement.fd = ::open(r.temporary.c_str(), O_RDONLY | O_CLOEXEC);
        }
        return push(std::move(j), lock);
    }

    // Waits for job `id` to be done; false when its file did not take its name.
    bool placed(std::uint64_t id) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return completed_ >= id; });
        return unplaced_.erase(id) == 0;
    }

    // Waits until every job asked for is done, each at once.
    void flush() {
        std::unique_lock<std::mutex> lock(mutex_);
        hurry();
        done_.wait(lock, [&] { return completed_ == next_; });
    }

    // What went wrong first since the last call, "" when nothing did.
    std::string takeError() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string why;
        why.swap(error_);
        return why;
    }

private:
    static constexpr std::chrono::milliseconds kSyncDelay{1000};

    struct Job {
        std::uint64_t id = 0;
        bool place = false;
        std::chrono::steady_clock::time_point due{};  // not done before
        // A sync: the file's number, a descriptor of it and the folder to sync after it.
        std::uint64_t file = 0;
        int fd = -1;
        std::string folder;
        // A replacement: its temporary file, the file it replaces and a file to remove after it.
        Replacement replacement;
        int replaced = -1;
        std::string removeAfter;
    };

    std::uint64_t push(Job j, std::unique_lock<std::mutex>& lock) {
        j.id = ++next_;
        const std::uint64_t id = j.id;
        jobs_.push_back(std::move(j));
        if (thread_.joinable()) wake_.notify_one();
        else work(lock, false);
        return id;
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        work(lock, true);
    }

    // Every job waiting is due now.
    void hurry() {
        const auto now = std::chrono::steady_clock::now();
        for (Job& j : jobs_) j.due = std::min(j.due, now);
        wake_.notify_all();
    }

    // Does the jobs, in order; with `wait`, each when it is due, and waits for more until stopped.
    void work(std::unique_lock<std::mutex>& lock, bool wait) {
        for (;;) {
            if (wait) wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopped, and every job done
            if (wait && !stop_ && std::chrono::steady_clock::now() < jobs_.front().due) {
                wake_.wait_until(lock, jobs_.front().due);
                continue;
            }
            Job j = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            std::string why;
            const bool ok = j.place ? runPlace(j, why) : runSync(j, why);
            lock.lock();
            if (!ok) {
                if (error_.empty()) error_ = why;
                if (j.place) unplaced_.insert(j.id);
            }
            completed_ = j.id;
            done_.notify_all();
        }
    }

    static bool runSync(Job& j, std::string& why) {
        const bool ok = ::fdatasync(j.fd) == 0;
        if (!ok) why = std::strerror(errno);
        ::close(j.fd);
        // A folder that cannot be synced is no failed write: the file is there either way.
        if (ok && !j.folder.empty()) (void)syncFolder(j.folder);
        return ok;
    }

    static bool runPlace(Job& j, std::string& why) {
        bool ok = j.replacement.fd >= 0;
        if (!ok) {
            why = std::strerror(EMFILE);
            ::unlink(j.replacement.temporary.c_str());
        } else {
            ok = placeReplacement(j.replacement, why);
            ::close(j.replacement.fd);
        }
        if (ok && !j.removeAfter.empty()) {
            ::unlink(j.removeAfter.c_str());
            (void)syncFolder(j.replacement.folder);
        }
        if (j.replaced >= 0) ::close(j.replaced);
        return ok;
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::uint64_t next_ = 0, completed_ = 0;
    std::set<std::uint64_t> unplaced_;
    std::string error_;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

KeptGames::KeptGames(std::string folder, Report report, int keep)
    : folder_(std::move(folder)), report_(std::move(report)), keep_(keep < 1 ? 1 : keep) {}

KeptGames::~KeptGames() {
    syncer_.reset();  // every sync done
    forgetFile();
}

KeptGames::Syncer& KeptGames::syncer() {
    if (!syncer_) syncer_ = std::make_unique<Syncer>();
    return *syncer_;
}

void KeptGames::hold(int fd) {
    if (held_ >= 0) ::close(held_);
    held_ = fd;
}

// The current file is left to the syncer: a replacement on its way still takes its name (its
// job holds the files it needs), and nothing more is written to it.
void KeptGames::forgetFile() {
    hold(-1);
    if (replaced_ >= 0) ::close(replaced_);
    replaced_ = -1;
    placing_ = 0;
    whole_ = false;
    written_ = GameRecord();
    ends_.clear();
    noted_.clear();
}

void KeptGames::beginGame(const DateTime& began) {
    began_ = began;
    base_.clear();
    path_.clear();
    information_.clear();
    informationStale_ = false;
    pruned_ = false;
    forgetFile();
}

void KeptGames::flush() {
    if (!syncer_) return;
    syncer_->flush();
    if (placing_) finishPlacing();
}

bool KeptGames::isKeptName(const std::string& name) {
    long order = 0;
    return !baseOf(name, order).empty();
}

namespace {

// Whether the record format can hold the game: the start position, a king taken only by the last
// move, no more moves than a log holds. The moves before `from` are known to take no king.
bool recordHolds(const GameRecord& game, std::size_t from = 0) {
    if (game.moves.size() > std::size_t(kMaxRecordMoves) || !samePlacement(game.start, initialStart())) return false;
    for (std::size_t i = from; i + 1 < game.moves.size(); ++i)
        if (game.moves[i].TEJUN_TORI_KOMA == OU || game.moves[i].TEJUN_TORI_KOMA == -OU) return false;
    return true;
}

// Whatever the file says of the game besides its moves is the same: a record file's three
// names (in the order the first mover gives) and its start; a KIF file's head, and its end.
bool sameHead(const GameRecord& a, const GameRecord& b, bool asRecord) {
    if (!(a.title == b.title && a.sente == b.sente && a.gote == b.gote && a.topFirst == b.topFirst &&
          samePlacement(a.start, b.start)))
        return false;
    return asRecord || (a.began == b.began && a.ended == b.ended && a.goteFirst == b.goteFirst && a.result == b.result &&
                        a.senteKnown == b.senteKnown && a.goteKnown == b.goteKnown);
}

// Where each of the `moves` lines before the last `after` lines of the bytes ends, after the one
// before them: the lines of the moves, at the end of every file this store writes but for a KIF
// file's end. Line ends are CR LF, and neither byte is ever the second byte of a character in
// code page 932.
std::vector<std::size_t> moveLineEnds(const std::string& bytes, std::size_t moves, std::size_t after) {
    std::vector<std::size_t> ends(moves + 1, 0);
    std::size_t k = moves + 1 + after;
    for (std::size_t i = bytes.size(); i > 0 && k > 0; --i)
        if (bytes[i - 1] == '\n' || i == bytes.size())
            if (--k <= moves) ends[k] = i;
    return ends;
}

// Writes all the bytes at `offset`; false with `why` when they cannot all be written.
bool writeAt(int fd, const std::string& bytes, std::size_t offset, std::string& why) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

bool KeptGames::recordBytes(const GameRecord& game, std::string& bytes) {
    if (!recordHolds(game)) return false;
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
bool KeptGames::ensureFolder(std::string& why) {
    if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = fill(translate("reason", "%1 がフォルダではありません"), {folder_});
        return false;
    }
    return true;
}

// The file is written without a sync: its name is there at once, and the syncer syncs it.
bool KeptGames::writeFirst(const std::string& suffix, const std::string& bytes, int& held, std::string& why) {
    struct stat st {};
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
        if (writeNewFile(path, bytes, why, taken, &held, false)) {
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

void KeptGames::reportSyncFailure() {
    if (!syncer_) return;
    const std::string why = syncer_->takeError();
    if (!why.empty()) failed(why);
}

// The whole file written again has taken its name, or it has not: then the file under the name
// is the one before, as it was, and the next keep() writes the whole file again.
bool KeptGames::finishPlacing() {
    const bool ok = syncer_->placed(placing_);
    placing_ = 0;
    if (ok) {
        ::close(replaced_);
    } else {
        hold(replaced_);
        path_ = replacedPath_;
        whole_ = false;
        ++fileId_;
    }
    replaced_ = -1;
    reportSyncFailure();
    return ok;
}

// The file under the current name is the one this store holds, at the length it wrote: nobody
// else replaced it, cut it or wrote after it meanwhile.
bool KeptGames::sameFileOnDisk() const {
    struct stat opened {}, named {};
    return held_ >= 0 && ::fstat(held_, &opened) == 0 && ::stat(path_.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && !ends_.empty() &&
           opened.st_size == off_t(ends_.back());
}

bool KeptGames::keep(const GameRecord& game) {
    reportSyncFailure();
    if (placing_) finishPlacing();
    if (whole_ && sameHead(game, written_, asRecord_) && sameFileOnDisk()) {
        const std::size_t m = written_.moves.size(), n = game.moves.size();
        // One pass over the moves, which costs a few nanoseconds a move.
        const std::size_t common = std::size_t(
            std::mismatch(written_.moves.begin(), written_.moves.begin() + std::ptrdiff_t(std::min(m, n)),
                          game.moves.begin())
                .first -
            written_.moves.begin());
        // The file holds this game already (a record file's information may have changed: a
        // game resigned ends without a move).
        if (common == m && common == n) return keepInformation(game, asRecord_);
        // The moves of a record file but its last take no king.
        const bool asRecord = recordHolds(game, asRecord_ && m > 0 ? std::min(common, m - 1) : 0);
        if (asRecord != asRecord_) return writeWhole(game, asRecord);
        bool tail = true;
        if (!asRecord) {
            // A KIF file's notes stand before its moves, its first move sets the view, and the
            // end of a finished game follows them.
            tail = common > 0 && game.result.end == GameEnd::None && (noted_.empty() || noted_.back() < common);
            for (std::size_t i = common; tail && i < n; ++i) tail = kifNoteLines(game, i).empty();
        }
        if (tail) return writeTail(game, common);
        return writeWhole(game, asRecord);
    }
    return writeWhole(game, recordHolds(game));
}

// The file keeps its first `common` moves and takes the game's lines after them: cut back to
// them (a move made again after 戻), then the new lines added, each write a step a kill leaves
// whole or cut at a line the readers leave out.
bool KeptGames::writeTail(const GameRecord& game, std::size_t common) {
    const std::size_t at = ends_[common], oldEnd = ends_.back();
    std::string add;
    std::vector<std::size_t> lengths;  // of the lines added, one by one
    for (std::size_t i = common; i < game.moves.size(); ++i) {
        if (asRecord_) {
            add += formatMoveLine(game.moves[i]) + "\r\n";
        } else {
            std::string line;
            if (!toCp932(kifMoveLine(game, i), line)) return writeWhole(game, false);
            add += line;
        }
        lengths.push_back(add.size());
    }
    const bool cut = common < written_.moves.size();
    std::string why;
    if (cut && ::ftruncate(held_, off_t(at)) != 0) return failed(std::strerror(errno));
    if (cut) {
        written_.moves.resize(common);
        ends_.resize(common + 1);
    }
    if (!writeAt(held_, add, at, why)) {
        // What was added goes again, so that the file ends with a whole line.
        if (::ftruncate(held_, off_t(cut ? at : oldEnd)) != 0) whole_ = false;
        return failed(why);
    }
    written_.moves.insert(written_.moves.end(), game.moves.begin() + std::ptrdiff_t(common), game.moves.end());
    for (std::size_t length : lengths) ends_.push_back(at + length);
    syncer().sync(held_, fileId_, "");
    return keepInformation(game, asRecord_);
}

// Beside a record file, what it cannot say; written only when that changes, and gone once it is
// nothing or the game is a KIF file, which says all of it. Written whole beside its name and put
// there at once, without a sync, as a game's first file is: a reader finds it as soon as this
// returns, and the syncer syncs it with its folder.
bool KeptGames::keepInformation(const GameRecord& game, bool asRecord) {
    const std::string information = asRecord ? informationText(game) : "";
    if (information == information_ && !informationStale_) return true;
    const std::string path = folder_ + "/" + base_ + kInformationSuffix;
    informationStale_ = true;  // until it is done
    if (information.empty()) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failed(std::strerror(errno));
    } else {
        Replacement r;
        std::string why;
        if (!prepareReplacement(path, information, r, why)) return failed(why);
        if (::rename(r.temporary.c_str(), r.target.c_str()) != 0) {
            why = std::strerror(errno);
            ::unlink(r.temporary.c_str());
            ::close(r.fd);
            return failed(why);
        }
        // Numbers of their own for the syncer, apart from the game's files'.
        syncer().sync(r.fd, kInformationFiles | ++informationFiles_, folder_);
        ::close(r.fd);
    }
    information_ = information;
    informationStale_ = false;
    return true;
}

// The whole file: the game's first file, or one that replaces the file of the game in one step
// once it is on the disk (a record file that can be one no more moves to the KIF file of its
// name, and the record goes then).
bool KeptGames::writeWhole(const GameRecord& game, bool asRecord) {
    std::string bytes, why;
    if (base_.empty() && !ensureFolder(why)) return failed(why);
    GameRecord shown = game;
    if (asRecord) {
        asRecord = recordBytes(game, bytes);
    }
    if (!asRecord) {
        shown.title = writable(game.title), shown.sente = writable(game.sente), shown.gote = writable(game.gote);
        if (!writeKif(shown, bytes, why)) return failed(why);
    }
    const std::string& suffix = asRecord ? kRecordSuffix : kKifSuffix;
    if (base_.empty()) {
        int fd = -1;
        if (!writeFirst(suffix, bytes, fd, why)) return failed(why);
        hold(fd);
        ++fileId_;
        syncer().sync(held_, fileId_, folder_);
    } else {
        const std::string path = folder_ + "/" + base_ + suffix;
        Replacement r;
        if (!prepareReplacement(path, bytes, r, why)) return failed(why);
        // The file under the name stays there, and locked, until the new one takes its place;
        // from now on the new one is written to.
        replaced_ = held_;
        held_ = r.fd;
        ++fileId_;
        replacedPath_ = path_;
        placing_ = syncer().place(r, replaced_, path != path_ ? path_ : "");
        path_ = path;
    }
    whole_ = true;
    asRecord_ = asRecord;
    written_ = game;
    const std::string end = asRecord ? "" : kifEndText(game);
    ends_ = moveLineEnds(bytes, game.moves.size(), std::size_t(std::count(end.begin(), end.end(), '\n')));
    noted_.clear();
    if (!asRecord)
        for (std::size_t i = 0; i < game.moves.size(); ++i)
            if (!kifNoteLines(shown, i).empty()) noted_.push_back(i);
    if (!keepInformation(game, asRecord)) return false;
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
