// Games kept as they are played: one file per game in a folder of the working folder, replaced
// whole after every move, so that no game is lost to a quit, a reset or a crash.
#pragma once

#include <functional>
#include <string>

#include "records/game_record.h"

namespace zazu {

class KeptGames {
public:
    using Report = std::function<void(const std::string& message)>;
    static constexpr int kKeptGames = 200;

    // `folder` is made when the first game is kept. `report` hears of the first failure to write
    // in this store's life, once; later failures are only returned.
    KeptGames(std::string folder, Report report, int keep = kKeptGames);

    // A new game, which began at `began`: the next keep() gives it a file of its own.
    void beginGame(const DateTime& began);

    // Writes the game as it stands now, replacing its file in one step: a reader (or a crash)
    // sees the file as it was after the last complete keep() or after this one, never between.
    // The file is a record file ("*.棋譜", as 書込 writes it) when the game starts from the start
    // position and no king is taken before its last move; otherwise a KIF file (".kif"), which
    // holds any start. On a game's first file the oldest kept games beyond the newest `keep` are
    // removed.
    bool keep(const GameRecord& game);

    // The current game's file; empty before its first keep().
    const std::string& path() const { return path_; }

    // Whether a file name is one this store makes: "YYYYMMDD-HHMMSS.棋譜" or ".kif", with
    // "-N" (N from 2) before the suffix for a second game begun in the same second.
    static bool isKeptName(const std::string& name);

    // The bytes of the record file the game is kept as; false when the record format cannot hold
    // it (another start, a king taken before the last move, too many moves).
    static bool recordBytes(const GameRecord& game, std::string& bytes);

private:
    bool claimName(const std::string& suffix, std::string& why);
    void removeOldGames();
    bool failed(const std::string& why);

    std::string folder_;
    Report report_;
    int keep_;
    DateTime began_;
    std::string base_;    // the current game's name without its suffix
    std::string path_;
    bool pruned_ = false;  // the old games were looked at since this game's file was made
    bool reported_ = false;
};

}  // namespace zazu
