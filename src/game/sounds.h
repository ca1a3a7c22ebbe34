// The program's use of the sound library: the handles of the library and of the four sounds.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/platform.h"
#include "sound/sound_library.h"

namespace zazu {

// The sound handles: the library's and one buffer per sound file.
struct SoundHandles {
    std::int32_t library = 0;
    std::int32_t OTO_SONOTA = 0;   // version box chime
    std::int32_t OTO_KINSHI = 0;   // refusal
    std::int32_t OTO_KOMAOTO = 0;  // a piece is placed
    std::int32_t OTO_BGM = 0;      // background music
};

class GameSounds {
public:
    // Plays through the library; tells of a failure in a message box on the window.
    GameSounds(SoundLibrary& sound, Platform& window) : snd(sound), win(window) {}

    SoundHandles oto;
    std::map<std::int32_t, std::string> soundNames;  // buffer handle -> the file it was made from

    void OTO_SHOKIKA();
    std::int32_t OTO_YOMIKOMI(const std::string& file, int flags);
    void OTO_SHURYO();
    void OTO_KEIKOKU(const std::string& text);

    // Opens the library and loads the four sounds.
    void load();
    // Frees the four sounds and closes the library.
    void release();
    void play(std::int32_t buffer) { snd.dsPlay(buffer); }
    void music(bool on) { on ? snd.dsPlayLooping(oto.OTO_BGM) : snd.dsStop(oto.OTO_BGM); }

private:
    SoundLibrary& snd;
    Platform& win;
};

}  // namespace zazu
