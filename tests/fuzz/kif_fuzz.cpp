// Fuzzing the KIF reader: whatever the bytes, reading never fails badly; a file it refuses names
// a line and a reason and gives no moves; a game it accepts holds only moves the game can replay
// from the start read (a king taken only by the last), every position on the way (the start
// included) is one play can leave, its names are ones writing takes, and written back and read
// again it is the same game (its dates and its end too).
#include <cstddef>
#include <cstdint>
#include <string>

#include "playable.h"
#include "records/kif.h"
#include "rules/logged_move.h"
#include "rules/rules.h"

namespace {
void require(bool ok) {
    if (!ok) __builtin_trap();
}

bool sameGame(const zazu::GameRecord& a, const zazu::GameRecord& b) {
    if (!zazu::samePlacement(a.start, b.start) || a.topFirst != b.topFirst || a.goteFirst != b.goteFirst) return false;
    if (a.title != b.title || a.sente != b.sente || a.gote != b.gote || !(a.began == b.began)) return false;
    if (!(a.ended == b.ended) || !(a.result == b.result)) return false;
    if (a.moves.size() != b.moves.size()) return false;
    for (std::size_t i = 0; i < a.moves.size(); ++i)
        if (!(a.moves[i] == b.moves[i])) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the encoding, the rest is the file.
    const zazu::KifEncoding encoding = data[0] & 1 ? zazu::KifEncoding::Utf8 : zazu::KifEncoding::Cp932;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const zazu::KifReading r = zazu::readKif(bytes, encoding);
    if (r.badLine != 0) {
        require(r.badLine > 0 && !r.why.empty() && r.game.moves.empty());
        return 0;
    }
    for (const std::string* name : {&r.game.title, &r.game.sente, &r.game.gote}) {
        std::size_t characters = 0;
        for (unsigned char c : *name) {
            require(c >= 0x20 && c != 0x7F);
            characters += (c & 0xC0) != 0x80;
        }
        require(characters <= zazu::kMaxHeaderCharacters);
    }
    zazu::Position pos = r.game.start;
    require(zazu::fuzzing::playable(pos, false));
    for (std::size_t i = 0; i < r.game.moves.size(); ++i) {
        const zazu::MoveEntry& m = r.game.moves[i];
        const zazu::MoveFault f = zazu::loggedMoveFault(pos, m.move(), m.TEJUN_TORI_KOMA);
        require(f == zazu::MoveFault::None || (f == zazu::MoveFault::KingTaken && i + 1 == r.game.moves.size()));
        zazu::applyLoggedMove(pos, m.move(), m.TEJUN_TORI_KOMA);
        require(zazu::fuzzing::playable(pos, f == zazu::MoveFault::KingTaken));
    }
    std::string text, why;
    if (zazu::kifText(r.game, text, why)) {
        const zazu::KifReading again = zazu::readKif(text, zazu::KifEncoding::Utf8);
        require(again.badLine == 0 && sameGame(again.game, r.game));
    }
    return 0;
}
