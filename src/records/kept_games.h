// Games kept as they are played: one file per game in a folder of the working folder, replaced
// whole after every move, so that no game is lost to a quit, a reset or a crash.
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

#include <functional>
#include <string>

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

    // Writes the game as it stands now, replacing its file in one step: a reader (or a crash)
    // sees the file as it was after the last complete keep() or after this one, never between.
    // The file is a record file ("*.棋譜", as 書込 writes it) when the game starts from the start
    // position and no king is taken before its last move; otherwise a KIF file (".kif"), which
    // holds any start. A game's first file appears whole under its name (never empty, never
    // replacing another); then the oldest kept games beyond the newest `keep` are removed.
    bool keep(const GameRecord& game);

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
    bool writeFirst(const std::string& suffix, const std::string& bytes, int& held, std::string& why);
    void hold(int fd);
    void removeOldGames();
    bool failed(const std::string& why);

    std::string folder_;
    Report report_;
    int keep_;
    DateTime began_;
    std::string base_;    // the current game's name without its suffix
    std::string path_;
    std::string information_;  // what the current game's information file holds (empty: no file)
    bool pruned_ = false;  // the old games were looked at since this game's file was made
    int held_ = -1;        // the current game's file, open and locked
    bool reported_ = false;
};

}  // namespace zazu
