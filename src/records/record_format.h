// Record files: three header lines, then one fixed-width move line per logged move.
#pragma once

#include <string>
#include <vector>

#include "records/move_log.h"
#include "rules/logged_move.h"

namespace zazu {

// An entry written as a 37-character move line: fields right-aligned in their columns, clock
// totals cut toward zero to whole seconds. A total that does not fit its five characters is
// written as the largest (or smallest) value that does, so the next field keeps its column.
std::string formatMoveLine(const MoveEntry& e);
// Entry k of the log so; empty when the log has no entry k.
std::string formatMoveLine(const MoveLog& log, int k);
// The length of every move line written.
constexpr std::size_t kMoveLineLength = 37;
// The entry a move line holds, each field read as the game reads it (fieldValue); nothing is
// checked here.
MoveEntry parseMoveLine(const std::string& line);

struct ParsedRecord {
    std::vector<std::string> header;  // the header lines there are (up to three), still in cp932
    std::vector<MoveEntry> moves;  // whole seconds, as the lines hold them
    int badLine = 0;   // 0, or the number (from 1) of the first line that is no valid move
    std::string why;   // what is wrong with it
    int tornLine = 0;  // 0, or the number of the line the file was cut off in, which was left out
};

// The moves a log can hold.
constexpr int kMaxRecordMoves = MoveLog::kMaxMoves;

// Reads a record file's bytes. Every move line is checked before the caller changes anything:
// squares on the board, stand columns and rows in range, codes of real pieces on the right
// sides, a drop from its own side's stand of a kind that can be dropped, a capture only of the
// other side's piece. Then each move is followed on a copy of the start position: the piece
// before the move stands on the origin (or is in its side's hand), the captured piece is what
// stands on the destination, the piece may go there, the piece after is the one before or the
// promotion the move allows (and it is promoted where it could never move again), and a king is
// taken only by the last move (a finished game). Either side may make any move: turns are not
// examined. A header line with a control character, or longer than kMaxHeaderCharacters, is
// refused too: the names are written again with the game. Blank lines at the very end are ignored.
//
// A file cut off while a move line was being added to it (a crash, a power cut) is read up to
// the last whole line: zero bytes at its very end (space a file system gave the file before the
// data reached it) are left out, and so is a last move line without its line end that is shorter
// than a move line; `tornLine` says where. A last line of full length without its line end is a
// whole move, as it always was.
ParsedRecord parseRecord(const std::string& bytes);

// Why a move cannot be made in a position, as the readers of games say it ("" for None).
const char* moveFaultText(MoveFault fault);

// A field read as the game reads it: leading blanks skipped, a minus sign honoured, the digits
// that follow; no digits read as 0.
long fieldValue(const std::string& field);

}  // namespace zazu
