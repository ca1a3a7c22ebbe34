// The rows of the move list: one per logged move, in the notation of KIF files.
#pragma once

#include <string>
#include <vector>

#include "records/game_record.h"

namespace zazu {

struct MoveRow {
    int number = 0;      // the move's number, from 1
    std::string move;    // "７五歩(76)", "同　歩(75)", "５五金打" (UTF-8)
    std::string spent;   // the time the move took, "m:ss"
    std::string text;    // the row as shown: "1 ７五歩(76) 0:03"
};

// The rows for the game's moves, in order.
std::vector<MoveRow> moveListRows(const GameRecord& game);

// The texts of rows first..count of the log's moves (the rows' `text`), reading only the entries
// they need: the first (which side is 先手), the one before each (同) and its own.
std::vector<std::string> moveListTexts(const MoveLog& log, int first, int count);

}  // namespace zazu
