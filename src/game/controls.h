// Control names of the menu items the game reads or sets the check mark of.
#pragma once

namespace zazu {

inline constexpr const char* kClockItem = "KEIKA";     // 経過時間: the clocks are shown
inline constexpr const char* kGuidanceItem = "SIDOU";  // 移動指導: move guidance
inline constexpr const char* kMusicItem = "BGM";       // BGM: background music
// COM対局ﾚﾍﾞﾙ: LEVEL1..LEVEL3, index n for level n.
inline constexpr const char* kLevelItems[4] = {"", "LEVEL1", "LEVEL2", "LEVEL3"};

}  // namespace zazu
