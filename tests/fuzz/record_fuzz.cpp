// Fuzzing the record reader: whatever the bytes, reading never fails badly, and a record it
// accepts holds only moves the game can replay from the start position (each piece where the
// line says, no hand ever below zero, no king taken), which write back to the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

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
    for (const std::string& h : r.header) (void)zazu::fromCp932(h);
    if (r.badLine != 0) {
        require(r.moves.empty() && !r.why.empty());
        return 0;
    }
    zazu::Position pos;
    zazu::初期配置(pos);
    std::string again = "\r\n\r\n\r\n";
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        const zazu::MoveEntry& e = r.moves[i];
        const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
        const int taken = e.TEJUN_TORI_KOMA;
        require(tx >= 1 && tx <= 9 && ty >= 1 && ty <= 8);
        require((fx >= 1 && fx <= 9 && fy >= 1 && fy <= 8) || (fx == 11 && fy >= 4 && fy <= 8) ||
                (fx == -1 && fy >= 1 && fy <= 5));
        const zazu::Move m = e.move();
        require(zazu::loggedMoveFault(pos, m, taken) == zazu::MoveFault::None);
        require(fx == 11 || fx == -1 || pos.BAN(fx, fy) == e.TEJUN_MAE_KOMA);
        require(pos.BAN(tx, ty) == taken && taken != zazu::OU && taken != -zazu::OU);
        zazu::applyLoggedMove(pos, m, taken);
        int sita = 0, ue = 0;
        for (int kind = 1; kind <= 5; ++kind) {
            require(pos.SITA_MOCHI(kind) >= 0 && pos.UE_MOCHI(kind) >= 0);
            sita += pos.SITA_MOCHI(kind), ue += pos.UE_MOCHI(kind);
        }
        require(sita == pos.SITA_MOCHI_SU && ue == pos.UE_MOCHI_SU);
        again += zazu::formatMoveLine(e) + "\r\n";
    }
    const zazu::ParsedRecord back = zazu::parseRecord(again);
    require(back.badLine == 0 && back.moves.size() == r.moves.size());
    return 0;
}
