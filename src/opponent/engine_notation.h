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
