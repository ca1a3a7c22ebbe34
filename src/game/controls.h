// Control names of the menu items the game reads or sets the check mark of. The menu's
// handlers (menu.cpp) name their rows with these, and are checked row for row against the
// window's layout (platform/menu_table.h) when they are compiled.
#pragma once

namespace zazu {

inline constexpr const char* kClockItem = "KEIKA";     // 経過時間: the clocks are shown
inline constexpr const char* kGuidanceItem = "SIDOU";  // 移動指導: move guidance
inline constexpr const char* kMusicItem = "BGM";       // BGM: background music
// COM対局ﾚﾍﾞﾙ: LEVEL1..LEVEL3, index n for level n.
inline constexpr const char* kLevelItems[4] = {"", "LEVEL1", "LEVEL2", "LEVEL3"};
// The outside engine's ladder after LEVEL3, in its own submenu: ENGINE1.., index k for step k
// (opponent/engine_player.h).
inline constexpr const char* kEngineItems[22] = {
    "", "ENGINE1", "ENGINE2", "ENGINE3", "ENGINE4", "ENGINE5", "ENGINE6", "ENGINE7", "ENGINE8",
    "ENGINE9", "ENGINE10", "ENGINE11", "ENGINE12", "ENGINE13", "ENGINE14", "ENGINE15", "ENGINE16",
    "ENGINE17", "ENGINE18", "ENGINE19", "ENGINE20", "ENGINE21",
};
inline constexpr const char* kHintItem = "HINT";  // 局面 → ヒント
// 背景画: one item for each background (settings/settings_file.h has their codes).
inline constexpr const char* kGreenItem = "MIDORI";   // 緑
inline constexpr const char* kTatamiItem = "TATAMI";  // 畳
inline constexpr const char* kBambooItem = "TAKE";    // 竹
inline constexpr const char* kSpaceItem = "UCHU";     // 宇宙
inline constexpr const char* kBrickItem = "RENGA";    // 煉瓦
// 言語: the language of every text.
inline constexpr const char* kJapaneseItem = "JAPANESE";  // 日本語
inline constexpr const char* kEnglishItem = "ENGLISH";    // English

}  // namespace zazu
