// The engine's notation of this game: a position as a FEN-like line with both hands and the
// side to move, and a move as its text (board move "e3e4", promoting "e6e7+", drop "P@e5").
//
// Files a..i are columns 1..9 from the left; ranks 1..8 are rows 8..1, so the bottom side is
// the engine's white (upper-case letters) moving toward rank 8, the top side its black. Letters:
// p pawn, l lance, n knight, s silver, g gold, k king; "+" before a letter marks a promoted
// piece. Hands follow the board in brackets, "[GPpp]", "[]" when both are empty.
#pragma once

#include <optional>
#include <string>

#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

// The position with `topToMove` saying whose turn it is.
std::string toEngineFen(const Position& pos, bool topToMove);

// Reads a line written by toEngineFen (or by the engine): the board, both hands with their
// totals, the side to move. The two-pawn flags are refilled. Empty on anything malformed.
struct FenPosition {
    Position pos;
    bool topToMove = false;
};
std::optional<FenPosition> fromEngineFen(const std::string& fen);

// The longest position string readPositionString takes: several times the longest position.
constexpr std::size_t kMaxPositionString = 1000;

// A position string as a player pastes it: the notation above, with blanks and line ends around
// it, and after the side to move nothing or the engine's own fields ("- - 0 1"). It must be a
// position the rules allow: one king a side, no more pieces of a kind than the game has (a
// promoted piece counts as its kind; kings are never in hand), no unpromoted pawn, lance or
// knight on a row it could never leave, no two unpromoted pawns of a side in a column. A side to
// move that could take the other king is allowed: a king may stand attacked in this game, so play
// reaches such positions, and the side to move wins by taking it. False with a sentence for a
// message box in `why` ("局面の文字列が読めません（…）" or "ルールにない局面です（…）"); `out` is set
// only on success.
bool readPositionString(const std::string& text, FenPosition& out, std::string& why);

// The text of a move (the inverse of parseEngineMove).
std::string engineMoveText(const Move& m);

// The engine's move text for the side to move (`top`), read against the position: the piece is
// the one on the origin square, or the mover's dropped kind. Empty when the text is malformed or
// names no piece of the mover; legality is isLegalMove's question.
std::optional<Move> parseEngineMove(const std::string& text, const Position& pos, bool top);

// Whether the move is one the rules allow the side (`top`) here: its piece is the mover's, it
// passes 移動チェック (with the two-pawn flags refreshed from the board), and it promotes only
// where it may and always where it must.
bool isLegalMove(const Position& pos, bool top, const Move& m);

}  // namespace zazu
