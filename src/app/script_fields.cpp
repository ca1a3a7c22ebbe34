// The game's variables a script reaches by name: one registry of scalars, board-shaped arrays
// and one-index arrays, read by `set` and `dump`.
#include <string>

#include "app/script.h"
#include "app/script_window.h"
#include "game/state_access.h"

namespace zazu {

namespace {

// Gives one line for each y from 1 to 8, with the squares x = 1 to 9 in rising order. The last
// line has no newline, so the whole board goes to transcript as one text.
std::string boardRows(const BoardArray& b) {
    std::string out;
    for (int y = 1; y <= 8; ++y) {
        out += "row " + std::to_string(y) + ":";
        for (int x = 1; x <= 9; ++x) out += " " + std::to_string(b(x, y));
        if (y < 8) out += "\n";
    }
    return out;
}

}  // namespace

// The two functions keep the pointer, not the value, so a read gives what the game holds at that
// moment. The variable must therefore outlive the registry. The range check in i16Value comes
// before the cast, so a number too large is refused, not wrapped.
void ScriptFields::scalar(const std::string& name, i16* p) {
    scalars[name] = {[p] { return std::to_string(*p); }, [p](const std::string& v) { *p = i16(i16Value(v)); }};
}

// The move counters are wider than the other scalars; a script sets them in the same range.
void ScriptFields::scalar(const std::string& name, std::int32_t* p) {
    scalars[name] = {[p] { return std::to_string(*p); }, [p](const std::string& v) { *p = std::int32_t(i16Value(v)); }};
}

// The empty setter is the mark of a constant: set() tests for it before calling, and dump reads
// the value like that of another scalar.
void ScriptFields::constant(const std::string& name, int v) {
    scalars[name] = {[v] { return std::to_string(v); }, nullptr};
}

// Goes through real() and realText(), so fractions are accepted and the 16-bit range does not
// apply.
void ScriptFields::realField(const std::string& name, double* p) {
    scalars[name] = {[p] { return realText(*p); }, [p](const std::string& v) { *p = real(v); }};
}

template <int N>
void ScriptFields::oneIndex(const std::string& name, SmallArray<N>* a) {
    // The size is N + 1 because the indexes 0 to N can all be reached: an array with N = 7 has
    // size 8, and index 8 is refused.
    arrays[name] = {[a](int i) { return int((*a)(i)); }, [a](int i, int v) { a->set(i, v); }, N + 1};
}

// Fills the three registries with pointers and references into the game, which must outlive this
// object. Nothing is read or changed in the game's fields by a setter or getter until a script
// asks for a name.
ScriptFields::ScriptFields(Zazu& game) {
    const StateAccess access(game);
    // The members of the records are references, so the addresses taken below are those of the
    // game's own variables and stay good after this constructor returns.
    auto [g, pos, s, kings] = access.records();
    scalar("TEBAN", &s.TEBAN);
    scalar("TEBAN_SENTE", &s.TEBAN_SENTE);
    scalar("TEBAN_GOTE", &s.TEBAN_GOTE);
    scalar("SITA_TEBAN", &s.SITA_TEBAN);
    scalar("UE_TEBAN", &s.UE_TEBAN);
    scalar("SHOUSHA", &s.SHOUSHA);
    scalar("TAISEN_MODE", &g.TAISEN_MODE);
    scalar("TESUU", &access.moveNumber());
    scalar("SENTAKU", &g.input.SENTAKU);
    scalar("NARI_KOMA", &g.input.NARI_KOMA);
    scalar("SAIKAI_MACHI", &g.input.SAIKAI_MACHI);
    scalar("MOTO_X", &g.input.MOTO_X);
    scalar("MOTO_Y", &g.input.MOTO_Y);
    scalar("SAKI_X", &g.input.SAKI_X);
    scalar("SAKI_Y", &g.input.SAKI_Y);
    scalar("IDOU_KOMA", &g.input.IDOU_KOMA);
    scalar("KIFU_MODE", &g.opt.KIFU_MODE);
    scalar("HANTEN", &g.opt.HANTEN);
    scalar("COM_LEVEL", &g.opt.COM_LEVEL);
    scalar("HANDE_LEVEL", &g.opt.HANDE_LEVEL);
    scalar("HANDE_SETTEI", &g.opt.HANDE_SETTEI);
    scalar("HAIKEI_CODE", &g.opt.HAIKEI_CODE);
    scalar("SIDOU_ON", &g.opt.SIDOU_ON);
    scalar("SIDOU_IRO", &g.opt.SIDOU_IRO);
    MoveLog& log = access.log();
    scalar("TEJUN_NO", &log.TEJUN_NO);
    // TEJUN_SU has its own setter because a new count needs room in the log as well. A negative
    // count is refused before anything changes.
    scalars["TEJUN_SU"] = {[&log] { return std::to_string(log.TEJUN_SU); },
                           [&log](const std::string& v) {
                               const int n = i16Value(v);
                               if (n < 0) fail("TEJUN_SU must not be negative");
                               // The room is asked for before the count is stored, so if this call
                               // throws, the assignment after it is not reached.
                               log.reserveEntries(n);
                               log.TEJUN_SU = n;
                           }};
    scalar("SITA_MOCHI_SU", &pos.SITA_MOCHI_SU);
    scalar("UE_MOCHI_SU", &pos.UE_MOCHI_SU);
    scalar("SITA_OU_X", &kings.SITA_OU_X);
    scalar("SITA_OU_Y", &kings.SITA_OU_Y);
    scalar("UE_OU_X", &kings.UE_OU_X);
    scalar("UE_OU_Y", &kings.UE_OU_Y);
    auto& times = access.clockTimes();
    ClockTotals& totals = access.clockTotals();
    // Read with integer() and not i16Value(), so a script can set a value such as 40000 that the
    // 16-bit scalars refuse.
    scalars["HYOUJI_BYOU"] = {[&times] { return std::to_string(times.HYOUJI_BYOU); },
                              [&times](const std::string& v) { times.HYOUJI_BYOU = int(integer(v)); }};
    realField("SITA_JIKAN", &totals.SITA_JIKAN);
    realField("UE_JIKAN", &totals.UE_JIKAN);
    realField("KEIKA_BYOU", &times.KEIKA_BYOU);
    // The number is read as a double but kept as a float, so it can come back rounded: 16777217 is
    // stored as 16777216.
    scalars["KAISHI_JIKOKU"] = {[&times] { return realText(times.KAISHI_JIKOKU); },
                                [&times](const std::string& v) { times.KAISHI_JIKOKU = float(real(v)); }};
    constant("NASHI", NASHI);
    constant("KARA", KARA);
    constant("MODE_NINGEN", MODE_NINGEN);
    constant("MODE_COM", MODE_COM);

    InfluenceMaps& m = g.maps;
    // This assignment replaces the whole map, so boards added one at a time must come after it, as
    // those of the search context do below.
    boards = {{"BAN", &pos.BAN},
              {"SITA_SEIRYOKU", &m.SITA_SEIRYOKU},
              {"UE_SEIRYOKU", &m.UE_SEIRYOKU},
              {"UE_MAMORI", &m.UE_MAMORI},
              {"SITA_SEME", &m.SITA_SEME},
              {"SITA_SEME_X", &m.SITA_SEME_X},
              {"SITA_SEME_Y", &m.SITA_SEME_Y},
              {"UE_SEME", &m.UE_SEME},
              {"UE_SEME_X", &m.UE_SEME_X},
              {"UE_SEME_Y", &m.UE_SEME_Y},
              {"SITA_OUTE", &m.SITA_OUTE},
              {"UE_OUTE", &m.UE_OUTE}};

    // N is worked out from the type of each array, so the index limit follows the array's
    // declaration without a number here.
    oneIndex("SITA_MOCHI", &pos.SITA_MOCHI);
    oneIndex("UE_MOCHI", &pos.UE_MOCHI);
    oneIndex("SITA_NIFU", &pos.SITA_NIFU);
    oneIndex("UE_NIFU", &pos.UE_NIFU);

    SearchContext& c = g.ctx;
    boards["BAN_MAE"] = &c.BAN_MAE;
    boards["SITA_SEIRYOKU_MAE"] = &c.SITA_SEIRYOKU_MAE;
    boards["UE_SEIRYOKU_MAE"] = &c.UE_SEIRYOKU_MAE;
    boards["UE_SEME_X_MAE"] = &c.UE_SEME_X_MAE;
    boards["UE_SEME_Y_MAE"] = &c.UE_SEME_Y_MAE;
    boards["SITA_IDOU_FUKA"] = &c.SITA_IDOU_FUKA;
    scalar("NIGEMICHI_MAE", &c.NIGEMICHI_MAE);
    scalar("KOHO_KOMA", &c.KOHO_KOMA);
    scalar("MOTO_KYORI", &c.MOTO_KYORI);
    scalar("UE_IDOU_FUKA_ARI", &c.UE_IDOU_FUKA_ARI);
}

// The name is looked up first; the number of arguments is then the one its kind takes.
void ScriptFields::set(const Words& w) {
    // The name is read before the arguments are counted, so the caller must pass at least two
    // words.
    const std::string& name = w[1];
    if (auto s = scalars.find(name); s != scalars.end()) {
        needArgs(w, 2, 2);
        // A constant is refused here; calling its empty setter would throw std::bad_function_call
        // instead of a script error.
        if (!s->second.set) fail(name + " is a constant");
        s->second.set(w[2]);
    } else if (auto b = boards.find(name); b != boards.end()) {
        needArgs(w, 4, 4);
        const long x = integer(w[2]), y = integer(w[3]);
        // `set BAN 5 8 3` stores 3 at x = 5, y = 8. The square is checked before the value is
        // parsed, so when both are bad the message is about the square.
        if (!BoardArray::onBoard(int(x), int(y))) fail("square off the board");
        b->second->set(int(x), int(y), i16Value(w[4]));
    } else if (auto a = arrays.find(name); a != arrays.end()) {
        needArgs(w, 3, 3);
        const long i = integer(w[2]);
        // The index is compared as a long, before it is narrowed to int, so a huge number cannot
        // wrap round into the range.
        if (i < 0 || i >= a->second.size) fail("index out of range");
        a->second.set(int(i), i16Value(w[3]));
    } else {
        fail("unknown field '" + name + "'");
    }
}

// Looks in the registries in the same order as set(), so a name means the same field to both. A
// scalar prints as name=value and an array as name: and its values, but a board prints only its
// rows, without the name.
void ScriptFields::dump(const std::string& name) const {
    if (auto s = scalars.find(name); s != scalars.end()) {
        transcript(name + "=" + s->second.get());
    } else if (auto b = boards.find(name); b != boards.end()) {
        transcript(boardRows(*b->second));
    } else if (auto a = arrays.find(name); a != arrays.end()) {
        std::string line = name + ":";
        // Starts at index 0, so the first number on the line is slot 0 and not slot 1.
        for (int i = 0; i < a->second.size; ++i) line += " " + std::to_string(a->second.get(i));
        transcript(line);
    } else {
        fail("unknown field '" + name + "'");
    }
}

// Prints the board, the two hands, the flags and the clocks in a fixed order. The names are looked
// up with at(), so one that the constructor no longer registers throws std::out_of_range, not a
// ScriptError.
void ScriptFields::dumpAll() const {
    transcript(boardRows(*boards.at("BAN")));
    for (const char* side : {"SITA", "UE"}) {
        const std::string hand = std::string(side) + "_MOCHI";
        std::string line = hand + ":";
        // Shows slots 1 to 5 only, unlike dump() on the same array, which starts at 0 and runs to
        // the end. The count after the slash comes from a separate scalar, SITA_MOCHI_SU or
        // UE_MOCHI_SU, and is not added up from the slots, so the two can differ after a script
        // has set one of them.
        for (int k = 1; k <= 5; ++k) line += " " + std::to_string(arrays.at(hand).get(k));
        transcript(line + " / " + scalars.at(hand + "_SU").get());
    }
    std::string flags;
    for (const char* n : {"TEBAN", "TEBAN_SENTE", "TEBAN_GOTE", "SITA_TEBAN", "UE_TEBAN", "TAISEN_MODE", "SHOUSHA",
                          "TESUU", "SENTAKU", "SAIKAI_MACHI", "KIFU_MODE", "HANTEN", "COM_LEVEL", "HANDE_LEVEL",
                          "HANDE_SETTEI", "TEJUN_NO", "TEJUN_SU"})
        flags += std::string(flags.empty() ? "" : " ") + n + "=" + scalars.at(n).get();
    transcript(flags);
    transcript("SITA_JIKAN=" + scalars.at("SITA_JIKAN").get() + " UE_JIKAN=" + scalars.at("UE_JIKAN").get() +
               " KEIKA_BYOU=" + scalars.at("KEIKA_BYOU").get());
}

}  // namespace zazu
