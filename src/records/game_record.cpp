#include "records/game_record.h"

#include <cmath>
#include <ctime>

#include "rules/rules.h"

namespace zazu {

bool GameMove::operator==(const GameMove& o) const {
    return fx == o.fx && fy == o.fy && tx == o.tx && ty == o.ty && before == o.before && after == o.after &&
           taken == o.taken && sitaBefore == o.sitaBefore && sitaAfter == o.sitaAfter && ueBefore == o.ueBefore &&
           ueAfter == o.ueAfter;
}

bool DateTime::operator==(const DateTime& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
           second == o.second;
}

DateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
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

std::vector<GameMove> movesOfLog(const MoveLog& log, int count) {
    std::vector<GameMove> out;
    if (count > log.capacity()) count = log.capacity();
    for (int k = 1; k <= count; ++k) {
        const auto i = std::size_t(k);
        GameMove m;
        m.fx = log.entry(i).TEJUN_MOTO_X, m.fy = log.entry(i).TEJUN_MOTO_Y;
        m.tx = log.entry(i).TEJUN_SAKI_X, m.ty = log.entry(i).TEJUN_SAKI_Y;
        m.before = log.entry(i).TEJUN_MAE_KOMA, m.after = log.entry(i).TEJUN_ATO_KOMA, m.taken = log.entry(i).TEJUN_TORI_KOMA;
        m.sitaBefore = log.entry(i).TEJUN_SITA_JIKAN_MAE, m.sitaAfter = log.entry(i).TEJUN_SITA_JIKAN_ATO;
        m.ueBefore = log.entry(i).TEJUN_UE_JIKAN_MAE, m.ueAfter = log.entry(i).TEJUN_UE_JIKAN_ATO;
        out.push_back(m);
    }
    return out;
}

MoveEntry logEntry(const GameMove& m) {
    MoveEntry e;
    e.TEJUN_MOTO_X = i16(m.fx), e.TEJUN_MOTO_Y = i16(m.fy);
    e.TEJUN_SAKI_X = i16(m.tx), e.TEJUN_SAKI_Y = i16(m.ty);
    e.TEJUN_MAE_KOMA = i16(m.before), e.TEJUN_ATO_KOMA = i16(m.after);
    e.TEJUN_TORI_KOMA = i16(m.taken);
    e.TEJUN_SITA_JIKAN_MAE = m.sitaBefore, e.TEJUN_SITA_JIKAN_ATO = m.sitaAfter;
    e.TEJUN_UE_JIKAN_MAE = m.ueBefore, e.TEJUN_UE_JIKAN_ATO = m.ueAfter;
    return e;
}

void putMovesInLog(const std::vector<GameMove>& moves, MoveLog& log) {
    log.reserveEntries(int(moves.size()));
    for (std::size_t k = 1; k <= moves.size(); ++k) log.entry(k) = logEntry(moves[k - 1]);
    log.TEJUN_NO = 0;
    log.TEJUN_SU = std::int32_t(moves.size());
}

GameMove wholeSeconds(GameMove m) {
    m.sitaBefore = std::trunc(m.sitaBefore), m.sitaAfter = std::trunc(m.sitaAfter);
    m.ueBefore = std::trunc(m.ueBefore), m.ueAfter = std::trunc(m.ueAfter);
    return m;
}

}  // namespace zazu
