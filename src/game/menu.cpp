// The menu bar's handlers: one row for each row of the layout (platform/menu_table.h), in the
// same order, so that the two read as one table of caption, control name, place and handler.
// The items whose check mark the game reads or sets are named by their constants (controls.h).
#include <cstring>

#include "game/controls.h"
#include "game/zazu.h"
#include "platform/menu_table.h"

namespace zazu {

// Pairs each control name with the function that runs when it is chosen. A menu name reaches
// onMenu, which finds its row in kMenuTable and calls the handler at the same index here, so the
// two tables must stay aligned. The compile-time checks below compare names and whether a handler
// is present, not what it calls: engine item k must be paired with LEVEL_Click(k + 3) by hand, as
// kEngineItems[7] is with 10.
struct Zazu::MenuHandler {
    const char* name;
    void (*handle)(Zazu&);  // nullptr for a menu that only holds others
};

// A member of Zazu, so that its handlers reach the game's private commands.
constexpr Zazu::MenuHandler Zazu::kMenuHandlers[] = {
    {"TAIKYOKU", [](Zazu& z) { z.closePanel(); }},
    {"MATCH_MAN", nullptr},
    {"START", [](Zazu& z) { z.START_Click(); }},
    {"START2", nullptr},
    {"SENTE", [](Zazu& z) { z.SENTE_Click(); }},
    {"GOTE", [](Zazu& z) { z.GOTE_Click(); }},
    {"LEVEL", nullptr},
    {kLevelItems[1], [](Zazu& z) { z.levels_.LEVEL_Click(1); }},
    {kLevelItems[2], [](Zazu& z) { z.levels_.LEVEL_Click(2); }},
    {kLevelItems[3], [](Zazu& z) { z.levels_.LEVEL_Click(3); }},
    {"ENGINES", nullptr},
    {kEngineItems[1], [](Zazu& z) { z.levels_.LEVEL_Click(4); }},
    {kEngineItems[2], [](Zazu& z) { z.levels_.LEVEL_Click(5); }},
    {kEngineItems[3], [](Zazu& z) { z.levels_.LEVEL_Click(6); }},
    {kEngineItems[4], [](Zazu& z) { z.levels_.LEVEL_Click(7); }},
    {kEngineItems[5], [](Zazu& z) { z.levels_.LEVEL_Click(8); }},
    {kEngineItems[6], [](Zazu& z) { z.levels_.LEVEL_Click(9); }},
    {kEngineItems[7], [](Zazu& z) { z.levels_.LEVEL_Click(10); }},
    {kEngineItems[8], [](Zazu& z) { z.levels_.LEVEL_Click(11); }},
    {kEngineItems[9], [](Zazu& z) { z.levels_.LEVEL_Click(12); }},
    {kEngineItems[10], [](Zazu& z) { z.levels_.LEVEL_Click(13); }},
    {kEngineItems[11], [](Zazu& z) { z.levels_.LEVEL_Click(14); }},
    {kEngineItems[12], [](Zazu& z) { z.levels_.LEVEL_Click(15); }},
    {kEngineItems[13], [](Zazu& z) { z.levels_.LEVEL_Click(16); }},
    {kEngineItems[14], [](Zazu& z) { z.levels_.LEVEL_Click(17); }},
    {kEngineItems[15], [](Zazu& z) { z.levels_.LEVEL_Click(18); }},
    {kEngineItems[16], [](Zazu& z) { z.levels_.LEVEL_Click(19); }},
    {kEngineItems[17], [](Zazu& z) { z.levels_.LEVEL_Click(20); }},
    {kEngineItems[18], [](Zazu& z) { z.levels_.LEVEL_Click(21); }},
    {kEngineItems[19], [](Zazu& z) { z.levels_.LEVEL_Click(22); }},
    {kEngineItems[20], [](Zazu& z) { z.levels_.LEVEL_Click(23); }},
    {kEngineItems[21], [](Zazu& z) { z.levels_.LEVEL_Click(24); }},
    {"TOURYOU", [](Zazu& z) { z.TOURYOU_Click(); }},
    {"OWARI", [](Zazu& z) { z.quitProgram(); }},
    {"STOP", [](Zazu& z) { z.closePanel(); }},
    {"CANCEL", [](Zazu& z) { z.CANCEL_Click(); }},
    {"REVERSE", [](Zazu& z) { z.replay_.REVERSE_Click(); }},
    {kHintItem, [](Zazu& z) { z.hint_.HINT_Click(); }},
    {"COPY_POSITION", [](Zazu& z) { z.COPY_POSITION_Click(); }},
    {"PASTE_POSITION", [](Zazu& z) { z.PASTE_POSITION_Click(); }},
    {"REPLAY", [](Zazu& z) { z.replay_.REPLAY_Click(); }},
    {"AFTER", [](Zazu& z) { z.replay_.AFTER_Click(); }},
    {"LBEL_UP", [](Zazu& z) { z.levels_.stepHandicap(+1); }},
    {"LEBEL_DOWN", [](Zazu& z) { z.levels_.stepHandicap(-1); }},
    {"KIFU", nullptr},
    {"KIFU_READ", [](Zazu& z) { z.records.KIFU_READ_Click(); }},
    {"KIFU_WRITE", [](Zazu& z) { z.records.KIFU_WRITE_Click(); }},
    {"KIF_WRITE", [](Zazu& z) { z.KIF_WRITE_Click(); }},
    {"KIF_READ", [](Zazu& z) { z.KIF_READ_Click(); }},
    {"LAST_GAME", [](Zazu& z) { z.LAST_GAME_Click(); }},
    {"OPTION", [](Zazu& z) { z.closePanel(); }},
    {"HAIKEI_GA", nullptr},
    {kGreenItem, [](Zazu& z) { z.背景_Click(HAIKEI_MIDORI); }},
    {kTatamiItem, [](Zazu& z) { z.背景_Click(HAIKEI_TATAMI); }},
    {kBambooItem, [](Zazu& z) { z.背景_Click(HAIKEI_TAKE); }},
    {kSpaceItem, [](Zazu& z) { z.背景_Click(HAIKEI_UCHU); }},
    {kBrickItem, [](Zazu& z) { z.背景_Click(HAIKEI_RENGA); }},
    {kGuidanceItem, [](Zazu& z) { z.settings.SIDOU_Click(); }},
    {kClockItem, [](Zazu& z) { z.settings.KEIKA_Click(); }},
    {kMusicItem, [](Zazu& z) { z.settings.BGM_Click(); }},
    {"GENGO", nullptr},
    {kJapaneseItem, [](Zazu& z) { z.chooseLanguage(Language::Japanese); }},
    {kEnglishItem, [](Zazu& z) { z.chooseLanguage(Language::English); }},
    {"VER", [](Zazu& z) { z.VER_Click(); }},
};

namespace {

constexpr bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    // The loop stops at the first difference or at the end of a, so the two are equal here only
    // when both strings ended together: "AB" against "ABC" compares the terminator with 'C' and
    // fails.
    return *a == *b;
}

// Row for row the layout's control name, and a handler exactly where choosing is an event.
template <class Row, int N>
constexpr bool matchesLayout(const Row (&rows)[N]) {
    // The lengths are compared first because the loop indexes both tables with the same i.
    if (N != kMenuCount) return false;
    for (int i = 0; i < kMenuCount; ++i) {
        if (!sameName(rows[i].name, kMenuTable[i].name)) return false;
        // Fails both ways: on an event row left without a handler, and on a handler given to a row
        // that is not an event.
        if ((rows[i].handle != nullptr) != isEvent(kMenuTable[i])) return false;
    }
    return true;
}

// The ladder's items, in the engine's submenu and in the ladder's order: each named by its step's
// name in capitals and showing the step's rating, "ENGINE7 (ﾚｰﾃｨﾝｸﾞ 1250)".
constexpr bool startsWith(const char*& s, const char* prefix) {
    // s is the caller's own pointer: on success it stands just past the prefix, ready for the next
    // part. After a mismatch it has moved too, so it must not be used again. A text shorter than
    // the prefix fails at its terminator, before anything beyond is read.
    while (*prefix)
        if (*s++ != *prefix++) return false;
    return true;
}

constexpr bool isCaptionOf(const char* caption, const char* item, int rating) {
    // The two calls consume the caption in turn, so their order matters; caption then points at
    // the first digit.
    if (!startsWith(caption, item) || !startsWith(caption, " (ﾚｰﾃｨﾝｸﾞ ")) return false;
    char digits[12] = {};
    int n = 0;
    // Digits come out lowest first: 1250 is stored as 0, 5, 2, 1 and read back from the end below.
    // The n == 0 test gives a rating of 0 its one digit. The rating must not be negative, which
    // followsTheLadder tests before calling.
    for (int r = rating; n == 0 || r > 0; r /= 10) digits[n++] = char('0' + r % 10);
    while (n > 0)
        if (*caption++ != digits[--n]) return false;
    // Requiring the rest to be exactly ")" also rejects a caption with extra digits, such as 12500
    // for 1250.
    return sameName(caption, ")");
}

constexpr bool isUpperCaseOf(const char* upper, const char* lower) {
    // Runs until both strings have ended, so a longer one meets the other's terminator and fails.
    // Only a to z are raised; the digit in "engine7" must match as it is.
    for (; *upper || *lower; ++upper, ++lower)
        if (*upper != (*lower >= 'a' && *lower <= 'z' ? char(*lower - 'a' + 'A') : *lower)) return false;
    return true;
}

constexpr bool followsTheLadder() {
    int k = 0;
    for (const MenuEntry& e : kMenuTable) {
        // Top-level entries have no parent, and sameName would read through the null pointer.
        if (e.parent == nullptr || !sameName(e.parent, "ENGINES")) continue;
        // Stops a surplus item before it indexes past the ladder.
        if (k >= kEngineSteps) return false;
        // The ladder counts from 0 and kEngineItems from 1, so k is raised between the two uses:
        // the first item takes kEngineLadder[0] and kEngineItems[1].
        const EngineStep& step = kEngineLadder[k++];
        if (!sameName(e.name, kEngineItems[k]) || !isUpperCaseOf(e.name, step.name) || step.rating < 0 ||
            !isCaptionOf(e.caption, e.name, step.rating) || e.kind != MenuKind::Item || !e.carriesCheck)
            return false;
    }
    // Catches a submenu with fewer items than the ladder has steps.
    return k == kEngineSteps;
}

}  // namespace

void Zazu::onMenu(const std::string& name) {
    static_assert(matchesLayout(kMenuHandlers), "kMenuHandlers must follow kMenuTable row for row");
    static_assert(followsTheLadder(), "the engine's items must follow kEngineLadder, each showing its rating");
    // While input is held the choice is dropped, not kept for later.
    if (input_.held()) return;
    for (int i = 0; i < kMenuCount; ++i)
        if (name == kMenuTable[i].name) {
            // Sharing the index i is sound because matchesLayout has proved equal length and
            // order. The handler must leave this object alive, since the move list is refreshed
            // after it, even for a row without a handler. An unknown name does neither.
            if (kMenuHandlers[i].handle) kMenuHandlers[i].handle(*this);
            moveList_.refresh();
            return;
        }
}

}  // namespace zazu
