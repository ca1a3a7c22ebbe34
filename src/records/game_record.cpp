/*
 * Moves a game's data between the log, whose moves count from entry 1, and a plain list counting
 * from 0, with helpers that supply or compare start positions, times and first movers.
 */
#include "records/game_record.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "rules/rules.h"

namespace zazu {

bool DateTime::operator==(const DateTime& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
           second == o.second;
}

DateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 become 2024 and 3.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool firstMoverIsTop(const GameRecord& game) { return game.moves.empty() ? game.topFirst : game.moves[0].byTop(); }

Position initialStart() {
    Position p;
    初期配置(p);
    return p;
}

bool samePlacement(const Position& a, const Position& b) {
    if (!(a.BAN == b.BAN)) return false;
    for (int k = 1; k <= 5; ++k)
        if (a.SITA_MOCHI(k) != b.SITA_MOCHI(k) || a.UE_MOCHI(k) != b.UE_MOCHI(k)) return false;
    return true;
}

std::vector<MoveEntry> movesOfLog(const MoveLog& log, int count) {
    // A count beyond the log's capacity is cut to it, and one below 1 gives an empty list.
    if (count > log.capacity()) count = log.capacity();
    if (count < 1) return {};
    return {log.entries.begin() + 1, log.entries.begin() + 1 + count};
}

void putMovesInLog(const std::vector<MoveEntry>& moves, MoveLog& log) {
    // Room comes first, since std::copy only assigns to entries that already exist.
    log.reserveEntries(int(moves.size()));
    std::copy(moves.begin(), moves.end(), log.entries.begin() + 1);
    log.TEJUN_NO = 0;
    log.TEJUN_SU = std::int32_t(moves.size());
}

MoveEntry wholeSeconds(MoveEntry m) {
    // 12.9 becomes 12; m is a copy, so the caller's entry keeps its fractions.
    m.TEJUN_SITA_JIKAN_MAE = std::trunc(m.TEJUN_SITA_JIKAN_MAE), m.TEJUN_SITA_JIKAN_ATO = std::trunc(m.TEJUN_SITA_JIKAN_ATO);
    m.TEJUN_UE_JIKAN_MAE = std::trunc(m.TEJUN_UE_JIKAN_MAE), m.TEJUN_UE_JIKAN_ATO = std::trunc(m.TEJUN_UE_JIKAN_ATO);
    return m;
}

}  // namespace zazu
