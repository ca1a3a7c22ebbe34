// A game as plain data: the position its moves start from, the moves as the log holds them, the
// header texts, when it began and ended, and how it ended. What the KIF files, the kept games and
// the move list work on, with no window and no game state behind it.
#pragma once

#include <string>
#include <vector>

#include "records/move_log.h"
#include "rules/state.h"

namespace zazu {

// A local date and time; year 0 when not known.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool known() const { return year != 0; }
    bool operator==(const DateTime& o) const;
};

// The date and time now, on this machine's clock and time zone.
DateTime localNow();

// The start position of a new game, with empty hands.
Position initialStart();

// How a game ended. Files say it after the moves; a game still going (or one that ended in a way
// a file does not say) has None.
enum class GameEnd {
    None,
    KingTaken,  // the last move took the king
    Mated,      // the last move left the side to move mated, and the game ended there (詰み)
    Resigned,   // the side to move resigned (投了)
    NoMove,     // the side to move had no move at all (the computer's loss; no file says it)
};

struct GameResult {
    GameEnd end = GameEnd::None;
    bool topWon = false;  // the winner is the top side of our board (else the bottom side)
    // Mated and Resigned: the seconds the losing side's clock ran after the last move, before
    // the end (the time of the 投了 line).
    double spent = 0;
    bool operator==(const GameResult& o) const { return end == o.end && topWon == o.topWon && spent == o.spent; }
};

struct GameRecord {
    Position start = initialStart();  // board and hands of the first move (two-pawn flags unused)
    bool topFirst = false;   // the top side moved first (with no moves: is to move first)
    std::string title;       // game name (UTF-8)
    std::string sente;       // the first mover's player (UTF-8)
    std::string gote;        // the second mover's player (UTF-8)
    // Who played a side whose name above is empty, as the game knows it: the person and the
    // computer's level in a game against the computer. KIF files name them there; record files
    // keep only the names typed.
    std::string senteKnown, goteKnown;
    DateTime began;
    DateTime ended;          // year 0 while the game goes on, or when not known
    std::vector<MoveEntry> moves;
    // The first move was 後手's: a file read with "後手番" (a handicap game whose giver moved
    // first). Written back so, it keeps the file's view. The game's own games leave it false.
    bool goteFirst = false;
    GameResult result;
};

// The longest game name or player name a game takes from a file, in characters: far more than
// the record panel's fields hold (24), and short enough that keeping the game after every move
// costs the same whatever name was read.
constexpr std::size_t kMaxHeaderCharacters = 256;

// Whether the first mover is the top side: the side of the first move, else topFirst.
bool firstMoverIsTop(const GameRecord& game);

// Board and hands equal (the two-pawn flags are not compared).
bool samePlacement(const Position& a, const Position& b);

// Entries 1..count of the log.
std::vector<MoveEntry> movesOfLog(const MoveLog& log, int count);
// The moves as entries 1..n of the log, as reading a record leaves it: TEJUN_SU = n,
// TEJUN_NO = 0. Entries beyond n are left as they were.
void putMovesInLog(const std::vector<MoveEntry>& moves, MoveLog& log);

// Every clock total cut toward zero to whole seconds, as the files keep them.
MoveEntry wholeSeconds(MoveEntry m);

}  // namespace zazu
