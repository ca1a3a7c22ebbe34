#include "records/move_list.h"

#include "records/kif.h"

namespace zazu {

std::vector<MoveRow> moveListRows(const GameRecord& game) {
    std::vector<MoveRow> rows;
    rows.reserve(game.moves.size());
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        MoveRow r;
        r.number = int(i) + 1;
        r.move = kifMoveText(game, i);
        r.spent = kifSpentText(game, i);
        r.text = std::to_string(r.number) + " " + r.move + " " + r.spent;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace zazu
