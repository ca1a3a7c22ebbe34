// Games kept as they are played: one file per game in a folder of the working folder, written
// after every move, so that no game is lost to a quit, a reset or a crash.
//
// A move adds its line at the file's end; a move made after 戻 in place of others cuts the file
// back to the moves before it and adds its own. Only a change before the moves (the names, the
// start, a KIF file's notes about a move) writes the whole file again, beside it, and puts it in
// place in one step. The bytes are always those 書込 (or the KIF writer) writes of the game. The
// disk is synced on a thread of the store's own, never on the caller's, a second after a write
// (the writes of that second together): a kill loses nothing written, and a power cut at most
// what was written since the last sync, the line then being written cut off (the readers leave
// such a line out).
//
// The newest kKeptGames games stay, newest by the time their file was last written. A game is
// never removed while a program is writing it: its writer holds a lock (flock, exclusive) on the
// file from its first keep until the next game begins or the program ends, and a cleaner skips
// a file it cannot lock. Nor is a game removed that was written less than kFreshSeconds ago, or
// as long ahead of the clock (a clock put back a little); a file written further ahead than that
// was written under another clock and counts as older than all the others. An empty file of the
// store's names holds no game: it is not counted, and goes once it is not fresh.
//
// A game kept as a record file has beside it, once it has ended, a small text file of the same name
// with the suffix ".対局情報" (informationText below) that says what the record format cannot: how
// and when the game ended, and who played where no name was typed. The record file stays byte for
// byte what 書込 writes. The information goes with its game, and alone it holds no game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/game_record.h"

namespace zazu {

class KeptGames {
public:
    using Report = std::function<void(const std::string& message)>;
    static constexpr int kKeptGames = 200;
    static constexpr long kFreshSeconds = 24 * 60 * 60;

    // `folder` is made when the first game is kept. `report` hears of the first failure to write
    // in this store's life, once; later failures are only returned.
    KeptGames(std::string folder, Report report, int keep = kKeptGames);
    ~KeptGames();
    KeptGames(const KeptGames&) = delete;
    KeptGames& operator=(const KeptGames&) = delete;

    // A new game, which began at `began`: the next keep() gives it a file of its own. The lock
    // on the file of the game before is let go.
    void beginGame(const DateTime& began);

    // Writes the game as it stands now. Once keep() returns, the file holds the game, for a reader
    // and for a kill, except while a whole file written again is on its way to its name: until
    // then (one sync of the file) the file holds the game as the keep() before left it, which a
    // second keep() waits for. The file is a record file ("*.棋譜", as 書込 writes it) when the
    // game starts from the start position and no king is taken before its last move; otherwise a
    // KIF file (".kif"), which holds any start. A game's first file appears whole under its name
    // (never empty, never replacing another); then the oldest kept games beyond the newest `keep`
    // are removed.
    bool keep(const GameRecord& game);

    // Waits until everything kept is on the disk: what a clean exit does before it ends.
    void flush();

    // The current game's file; empty before its first keep().
    const std::string& path() const { return path_; }

    // Whether a file name is one this store makes: "YYYYMMDD-HHMMSS.棋譜", ".kif" or ".対局情報",
    // with "-N" (N from 2) before the suffix for a second game begun in the same second.
    static bool isKeptName(const std::string& name);

    // The newest kept game in the folder, newest by when its file was last written, that no
    // program is playing: a game another running program holds is passed over, and so is this
    // store's current game when `skipCurrent`. The path of its record or KIF file; empty when
    // there is none.
    std::string newestGame(bool skipCurrent) const;
    // The information file beside a kept record file (path ending in ".棋譜"); empty for another.
    static std::string informationPath(const std::string& recordPath);

    // What a game kept as a record file has that the record cannot say, as the information
    // file's text (UTF-8, CR LF): when it began and ended, how it ended, who played where no name
    // is given. Empty while the game has not ended.
    static std::string informationText(const GameRecord& game);
    // Reads an information file into `game` (its dates, end and players); false, with `game`
    // untouched, when it is not one.
    static bool readInformation(const std::string& bytes, GameRecord& game);

    // The bytes of the record file the game is kept as; false when the record format cannot hold
    // it (another start, a king taken before the last move, too many moves).
    static bool recordBytes(const GameRecord& game, std::string& bytes);

private:
    class Syncer;

    bool writeWhole(const GameRecord& game, bool asRecord);
    bool writeTail(const GameRecord& game, std::size_t common);
    bool keepInformation(const GameRecord& game, bool asRecord);
    bool sameFileOnDisk() const;
    bool ensureFolder(std::string& why);
    bool writeFirst(const std::string& suffix, const std::string& bytes, int& held, std::string& why);
    bool finishPlacing();
    void reportSyncFailure();
    Syncer& syncer();
    void hold(int fd);
    void forgetFile();
    void removeOldGames();
    bool failed(const std::string& why);

    std::string folder_;
    Report report_;
    int keep_;
    DateTime began_;
    std::string base_;    // the current game's name without its suffix
    std::string path_;
    std::string information_;  // what the current game's information file holds (empty: no file)
    bool informationStale_ = false;  // the file may not hold it: written again at the next keep
    static constexpr std::uint64_t kInformationFiles = std::uint64_t(1) << 63;
    std::uint64_t informationFiles_ = 0;  // information files written, for the syncer
    bool pruned_ = false;  // the old games were looked at since this game's file was made
    int held_ = -1;        // the current game's file, open and locked
    bool reported_ = false;

    // What the current game's file holds, when `whole_`: `written_` as it was kept, in the format
    // `asRecord_` says; ends_[k] is where the line of move k ends (ends_[0]: where the moves
    // begin), noted_ the moves (from 0) a KIF file holds notes for, in order.
    bool whole_ = false;
    bool asRecord_ = true;
    GameRecord written_;
    std::vector<std::size_t> ends_;
    std::vector<std::size_t> noted_;
    std::uint64_t fileId_ = 0;  // which file `held_` is, for the syncer

    // A whole file written again, on its way to its name: the syncer's job, the file it replaces
    // (still under its name, and locked, until then) and the name before (a record file that
    // became a KIF file).
    std::uint64_t placing_ = 0;
    int replaced_ = -1;
    std::string replacedPath_;

    std::unique_ptr<Syncer> syncer_;
};

}  // namespace zazu
