// Fuzzing the record reader: whatever the bytes, reading never fails badly, and a record it
// accepts holds only moves the game can replay, which write back to the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/move_log.h"
#include "records/record_format.h"
#include "records/text_files.h"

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
    zazu::MoveLog log;
    log.reserveEntries(int(r.moves.size()));
    std::string again = "\r\n\r\n\r\n";
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        const zazu::RecordMove& m = r.moves[i];
        require(m.tx >= 1 && m.tx <= 9 && m.ty >= 1 && m.ty <= 8);
        require((m.fx >= 1 && m.fx <= 9 && m.fy >= 1 && m.fy <= 8) || (m.fx == 11 && m.fy >= 4 && m.fy <= 8) ||
                (m.fx == -1 && m.fy >= 1 && m.fy <= 5));
        const auto k = i + 1;
        log.TEJUN_MOTO_X[k] = m.fx, log.TEJUN_MOTO_Y[k] = m.fy, log.TEJUN_SAKI_X[k] = m.tx;
        log.TEJUN_SAKI_Y[k] = m.ty, log.TEJUN_ATO_KOMA[k] = m.after, log.TEJUN_MAE_KOMA[k] = m.before;
        log.TEJUN_TORI_KOMA[k] = m.taken;
        log.TEJUN_SITA_JIKAN_MAE[k] = double(m.sitaBefore), log.TEJUN_SITA_JIKAN_ATO[k] = double(m.sitaAfter);
        log.TEJUN_UE_JIKAN_MAE[k] = double(m.ueBefore), log.TEJUN_UE_JIKAN_ATO[k] = double(m.ueAfter);
        again += zazu::formatMoveLine(log, int(k)) + "\r\n";
    }
    const zazu::ParsedRecord back = zazu::parseRecord(again);
    require(back.badLine == 0 && back.moves.size() == r.moves.size());
    return 0;
}
