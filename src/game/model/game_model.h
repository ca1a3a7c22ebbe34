// The game on the board, without a window: the position, the sides, the kings' squares, the log
// with the position it starts from, the clock totals, the move number, the result and the header
// texts. The window's flow, the match tool and the tests change a game only through the
// operations below, and whoever shows the game (the screen, the kept file, the move list, the
// sounds) follows the notices of GameObserver.
//
// A move takes one road, the person's and the computer's alike (play): it is recorded in the log
// with the clock totals it leaves and counted, then made on the board. The notices of that road
// come in this order:
//   moveRecorded   the entry is written and the move number counts it
//   moveStarting   the piece is about to be set down
//   standChanged, cellEmptied, piecePlaced   the board and the stands, as the move changes them
//   moveMade       the move is on the board
// and each carries the player who moved, so that a view can keep the order the design gives each
// mover (the person hears the piece before it is drawn, the computer's move sounds once drawn).
//
// Plain data and pure code: it builds on the rules, the influence survey, the players and the
// records, and on nothing of the window (its library links no Qt).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "influence/maps.h"
#include "opponent/player.h"
#include "records/game_record.h"
#include "records/move_log.h"
#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

class StateAccess;

// Each side's thinking time so far, in seconds.
struct ClockTotals {
    double SITA_JIKAN = 0;  // the bottom side's
    double UE_JIKAN = 0;    // the top side's
};

// The header texts of the game on the board (those of the record last read or written, kept until
// a new log begins), when it began and when it ended (year 0 while it goes on).
struct GameNames {
    std::string title, sente, gote;
    DateTime began, ended;
};

// Who plays each side as the game knows it, for the files that name the players where no name was
// typed: the person and the computer's level in a game against the computer; empty otherwise.
struct SidePlayers {
    std::string bottom, top;
};

// What changed, in the order it changes. Every notice has a default that does nothing.
class GameObserver {
public:
    virtual ~GameObserver() = default;
    // The road of a move (see the top of this header).
    virtual void moveRecorded(int /*entry*/, const Player& /*mover*/) {}
    virtual void moveStarting(const Player& /*mover*/) {}
    virtual void standChanged(bool /*top*/) {}
    virtual void cellEmptied(int /*x*/, int /*y*/) {}
    virtual void piecePlaced(int /*x*/, int /*y*/, int /*code*/) {}
    virtual void moveMade(int /*entry*/, const Player& /*mover*/) {}
    // Entry 1 of the log was written: a log of its own begins from the position on the board.
    virtual void logBegun() {}
    // The log changed from entry `first` on (written, dropped or replaced), or only its cursor
    // moved (`first` past the last entry then).
    virtual void logChanged(int /*first*/) {}
};

class GameModel {
public:
    GameModel();

    // Observers hear the notices in the order they were added.
    void watch(GameObserver& observer) { observers_.push_back(&observer); }

    // --- What it holds -------------------------------------------------------------------------
    const Position& position() const { return pos_; }
    const Sides& sides() const { return sides_; }
    const KingSquares& kings() const { return kings_; }
    const MoveLog& log() const { return log_; }
    // The position entry 1 is made from: taken when entry 1 is written, or given with a record.
    const Position& start() const { return start_; }
    // The start came from a file and is not the start position: the log belongs to no game on
    // the fresh board.
    bool startFromFile() const { return startFromFile_; }
    const ClockTotals& clocks() const { return clocks_; }
    std::int32_t moveNumber() const { return TESUU_; }  // moves made, counted on across a reversal
    // How the game ended (records/game_record.h); GameEnd::None while it goes on, and again once
    // a move is made after the end.
    const GameResult& result() const { return result_; }
    const GameNames& names() const { return names_; }
    const SidePlayers& players() const { return players_; }
    // The position on the board was set up whole with its side to move (a pasted position): a
    // start command goes on from it as from a position stepped to, even before its first move.
    bool positionSetUp() const { return setUp_; }
    // Whether the log is full: no move may be made then.
    bool logFull() const { return log_.TEJUN_NO >= MoveLog::kMaxMoves; }
    // The game on the board as a record: the log's first `count` moves from the log's start, the
    // header texts, who played, when it began; and, when `count` is the whole log, when and how
    // it ended.
    GameRecord record(int count) const;

    // --- The road of a move --------------------------------------------------------------------
    // The clock totals a move leaves when it charges `seconds` to the bottom side (`bottom`) or
    // the top side; the other side's stay.
    MoveClocks charging(bool bottom, double seconds) const;
    // One move by `mover`: the log entry (its drop row in the mover's form, the piece taken read
    // from the board, the clock totals given), the move number up by one, the move on the board.
    // Returns the code it took. The caller has made sure the log has room.
    int play(const Move& m, const Player& mover, const MoveClocks& clocks);
    // The player's move for the side (`top`) in the position on the board, which is lent to it:
    // the built-in search makes its trials on it and puts it back.
    PlayerAnswer ask(Player& player, bool top, std::function<void()> tick,
                     std::function<void(int, std::chrono::steady_clock::time_point)> wait);

    // --- The design's surveys of the position, in place ----------------------------------------
    // 勢力調査 of the board into `maps`, with the kings' squares.
    void survey(InfluenceMaps& maps);
    // 詰めかMAN: the bottom king is mated (the maps describe the position).
    bool bottomKingMated(const InfluenceMaps& maps);
    // 詰めかCOM: the top king is mated; it surveys its trials into `maps`.
    bool topKingMated(InfluenceMaps& maps);
    // 調査_2歩フラグ設定.
    void refreshTwoPawnFlags();

    // --- Turns, clocks and the end -------------------------------------------------------------
    // The side ids as the program starts: 先手 +1 at the top, 後手 -1 at the bottom.
    void startUpSides();
    // The bottom side takes the first mover's id (`bottomFirst`) or the second's, the top the other.
    void seat(bool bottomFirst);
    void setTurn(int side);
    // The turn goes from 先手 to 後手 or back.
    void passTurn();
    // A record was read: 先手 is the side whose piece made the first move (`topFirst` for the
    // top), and is to move.
    void nameFirstMover(bool topFirst);
    // The seconds are added to the bottom side's total (`bottom`) or the top side's.
    void charge(bool bottom, double seconds);
    // The game ended at `ended`, won by the top side (`topWon`) or the bottom side; `spent` is
    // the time the loser's clock ran after the last move (a resignation's).
    void finish(GameEnd end, bool topWon, const DateTime& ended = {}, double spent = 0) {
        result_ = {};
        result_.end = end;
        result_.topWon = topWon;
        result_.spent = spent;
        names_.ended = ended;
    }
    // Who plays the bottom side and the top side (empty: nobody the files should name).
    void setPlayers(const std::string& bottom, const std::string& top) { players_ = {bottom, top}; }

    // --- The log -------------------------------------------------------------------------------
    // 手順保存: the entry after the last move on the board (the moves taken back beyond it are
    // dropped), the piece it takes read from the board. A move past the limit is not kept.
    void append(MoveEntry e);
    // Moves taken back can no longer be made again.
    void cutLogAtCursor();
    // Nothing to make again (a handicap changes the start).
    void clearLog();
    // 戻 and 進: the last move on the board taken back, or the next logged move made again, with
    // the clocks, the side to move and the move number as the entry leaves them. False (nothing
    // changed) when there is no such move.
    bool stepBack();
    bool stepForward();
    // As many of those steps as it takes to stand after logged move n (0..TEJUN_SU), with one
    // notice at the end; false (nothing changed) when n is outside the log.
    bool stepTo(int n);

    // --- Whole positions -----------------------------------------------------------------------
    // The start position with no game in progress; the log stays for replaying from the start
    // unless `keepLog` is false or it began from a file's own start.
    void reset(bool keepLog);
    // 反転: the position turned round, the same side to move; the log no longer fits it.
    void reverse();
    // A record read: its start on the board (when it is not the start position), its moves in the
    // log with the cursor at the start, its header texts, players and end; the move number 0.
    void load(const GameRecord& game);
    // A whole position with its side to move (`topToMove`) set up as the start of a log of its
    // own, with no moves: the side to move is 先手 and is to move (positionSetUp()).
    void setUp(const Position& pos, bool topToMove);
    // A square set before the first move (the handicap ladder).
    void setSquare(int x, int y, int code) { pos_.BAN.set(x, y, code); }
    void setNames(const std::string& title, const std::string& sente, const std::string& gote);
    void setBegan(const DateTime& began) { names_.began = began; }

    // 駒移動 with the design's arguments (the script driver's procedure): the observers hear the
    // board's changes.
    void 駒移動(int fx, int fy, int tx, int ty, int piece);

private:
    // The script driver's fields reach the state by name (game/state_access.h).
    friend class StateAccess;

    struct Painter;
    template <class F>
    void tell(F&& f) {
        if (quiet_) return;
        for (GameObserver* o : observers_) f(*o);
    }
    int moverOf(int entry) const;
    int otherSide(int side) const { return side == sides_.UE_TEBAN ? sides_.SITA_TEBAN : sides_.UE_TEBAN; }

    Position pos_;
    Sides sides_;
    KingSquares kings_;
    MoveLog log_;
    Position start_;
    bool startFromFile_ = false;
    ClockTotals clocks_;
    std::int32_t TESUU_ = 0;
    GameResult result_;
    GameNames names_;
    SidePlayers players_;
    bool setUp_ = false;
    std::vector<GameObserver*> observers_;
    bool quiet_ = false;  // the steps of stepTo tell nothing until the last
};

}  // namespace zazu
