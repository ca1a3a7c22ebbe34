#include "records/move_list.h"

#include <algorithm>

#include "records/kif.h"

namespace zazu {

namespace {

std::string rowText(int number, const std::string& move, const std::string& spent) {
    return std::to_string(number) + " " + move + " " + spent;
}

}  // namespace

std::vector<MoveRow> moveListRows(const GameRecord& game) {
    std::vector<MoveRow> rows;
    rows.reserve(game.moves.size());
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        MoveRow r;
        r.number = int(i) + 1;
        r.move = kifMoveText(game, i);
        r.spent = kifSpentText(game, i);
        r.text = rowText(r.number, r.move, r.spent);
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::string> moveListTexts(const MoveLog& log, int first, int count) {
    std::vector<std::string> rows;
    count = std::min(count, log.capacity());
    first = std::max(first, 1);
    if (first > count) return rows;
    // Entry 1, then the entries from the one before `first` on.
    GameRecord game;
    const int from = std::max(1, first - 1);
    game.moves.push_back(log.entry(1));
    for (int k = std::max(2, from); k <= count; ++k) game.moves.push_back(log.entry(std::size_t(k)));
    // Entry k stands at index k - 1 when the moves run on from entry 1, else one after `from`.
    const int base = from <= 2 ? 1 : from - 1;
    for (int k = first; k <= count; ++k) {
        const std::size_t idx = std::size_t(k - base);
        rows.push_back(rowText(k, kifMoveText(game, idx), kifSpentText(game, idx)));
    }
    return rows;
}

}  // namespace zazu
