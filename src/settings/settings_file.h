// The settings file "Ravarozazu.ini": four lines in code page 932 with CR LF ends, naming the
// background picture, the move guidance, the clock display and the background music.
//
// This folder owns the file's format: what its bytes say and the bytes for a set of choices, as
// pure functions on bytes. It builds on the records' code-page conversion only; the game reads
// and writes the file and puts the choices on the menus and the screen.
#pragma once

#include <cstddef>
#include <string>

namespace zazu {

inline constexpr const char* kSettingsFileName = "Ravarozazu.ini";
// Any real settings file is four short lines; more of a file is never needed to read it.
inline constexpr std::size_t kSettingsReadLimit = 64 * 1024;

// Picture codes of the five backgrounds, as kept in HAIKEI_CODE.
inline constexpr int HAIKEI_MIDORI = 2, HAIKEI_TATAMI = 3, HAIKEI_TAKE = 4, HAIKEI_UCHU = 5, HAIKEI_RENGA = 6;

// What a settings file says. A line that is not there says nothing; line 1 naming no
// background gives background 0.
struct SettingsRead {
    int lines = 0;           // lines there are, 0..4
    int background = 0;      // line 1: the background named, or 0
    bool guidance = false;   // line 2 is "移動指導=ON"
    bool clock = false;      // line 3 is "経過時間=ON"
    bool music = false;      // line 4 is "BGM=ON"
    bool complete() const { return lines >= 4; }
};

SettingsRead readSettingsBytes(const std::string& bytes);

// The file for these choices; background 0 (none chosen) leaves line 1 empty.
std::string settingsBytes(int background, bool guidance, bool clock, bool music);

// The file a missing or short one is replaced with: 緑, guidance off, clock on, music on.
std::string defaultSettingsBytes();

}  // namespace zazu
