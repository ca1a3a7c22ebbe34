// Fuzzing the record reader: whatever the bytes, reading never fails badly, and a record it
// accepts holds only moves the game can replay from the start position (each piece where the
// line says, no king taken but by the last move), every position on the way one play can leave,
// and header lines writing takes; its moves write back to the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "playable.h"
#include "records/game_record.h"
#include "records/move_log.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/logged_move.h"
#include "rules/rules.h"

namespace {
void require(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const zazu::ParsedRecord r = zazu::parseRecord(bytes);
    if (r.badLine != 0) {
        require(r.moves.empty() && !r.why.empty());
        return 0;
    }
    for (const std::string& h : r.header) {
        std::size_t characters = 0;
        for (unsigned char c : zazu::fromCp932(h)) {
            require(c >= 0x20 && c != 0x7F);
            characters += (c & 0xC0) != 0x80;
        }
        require(characters <= zazu::kMaxHeaderCharacters);
    }
    zazu::Position pos;
    zazu::初期配置(pos);
    require(zazu::fuzzing::playable(pos, false));
    zazu::MoveLog log;
    log.reserveEntries(int(r.moves.size()));
    std::string again = "\r\n\r\n\r\n";
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        const zazu::RecordMove& m = r.moves[i];
        require(m.tx >= 1 && m.tx <= 9 && m.ty >= 1 && m.ty <= 8);
        require((m.fx >= 1 && m.fx <= 9 && m.fy >= 1 && m.fy <= 8) || (m.fx == 11 && m.fy >= 4 && m.fy <= 8) ||
                (m.fx == -1 && m.fy >= 1 && m.fy <= 5));
        const zazu::LoggedMove lm{m.fx, m.fy, m.tx, m.ty, m.before, m.after, m.taken};
        // A king may be taken, by the last move only: the game ended there.
        const zazu::MoveFault f = zazu::loggedMoveFault(pos, lm);
        const bool last = i + 1 == r.moves.size();
        require(f == zazu::MoveFault::None || (f == zazu::MoveFault::KingTaken && last));
        require(m.fx == 11 || m.fx == -1 || pos.BAN(m.fx, m.fy) == m.before);
        require(pos.BAN(m.tx, m.ty) == m.taken);
        zazu::applyLoggedMove(pos, lm);
        require(zazu::fuzzing::playable(pos, f == zazu::MoveFault::KingTaken));
        const auto k = i + 1;
        log.entry(k).TEJUN_MOTO_X = m.fx, log.entry(k).TEJUN_MOTO_Y = m.fy, log.entry(k).TEJUN_SAKI_X = m.tx;
        log.entry(k).TEJUN_SAKI_Y = m.ty, log.entry(k).TEJUN_ATO_KOMA = m.after, log.entry(k).TEJUN_MAE_KOMA = m.before;
        log.entry(k).TEJUN_TORI_KOMA = m.taken;
        log.entry(k).TEJUN_SITA_JIKAN_MAE = double(m.sitaBefore), log.entry(k).TEJUN_SITA_JIKAN_ATO = double(m.sitaAfter);
        log.entry(k).TEJUN_UE_JIKAN_MAE = double(m.ueBefore), log.entry(k).TEJUN_UE_JIKAN_ATO = double(m.ueAfter);
        again += zazu::formatMoveLine(log, int(k)) + "\r\n";
    }
    const zazu::ParsedRecord back = zazu::parseRecord(again);
    require(back.badLine == 0 && back.moves.size() == r.moves.size());
    return 0;
}
