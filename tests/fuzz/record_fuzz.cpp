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
    std::string again = "\r\n\r\n\r\n";
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        const zazu::MoveEntry& e = r.moves[i];
        const int fx = e.TEJUN_MOTO_X, fy = e.TEJUN_MOTO_Y, tx = e.TEJUN_SAKI_X, ty = e.TEJUN_SAKI_Y;
        const int taken = e.TEJUN_TORI_KOMA;
        require(tx >= 1 && tx <= 9 && ty >= 1 && ty <= 8);
        require((fx >= 1 && fx <= 9 && fy >= 1 && fy <= 8) || (fx == 11 && fy >= 4 && fy <= 8) ||
                (fx == -1 && fy >= 1 && fy <= 5));
        const zazu::Move m = e.move();
        // A king may be taken, by the last move only: the game ended there.
        const zazu::MoveFault f = zazu::loggedMoveFault(pos, m, taken);
        const bool last = i + 1 == r.moves.size();
        require(f == zazu::MoveFault::None || (f == zazu::MoveFault::KingTaken && last));
        require(fx == 11 || fx == -1 || pos.BAN(fx, fy) == e.TEJUN_MAE_KOMA);
        require(pos.BAN(tx, ty) == taken);
        zazu::applyLoggedMove(pos, m, taken);
        require(zazu::fuzzing::playable(pos, f == zazu::MoveFault::KingTaken));
        again += zazu::formatMoveLine(e) + "\r\n";
    }
    const zazu::ParsedRecord back = zazu::parseRecord(again);
    require(back.badLine == 0 && back.moves.size() == r.moves.size());
    return 0;
}
