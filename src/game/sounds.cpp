// The game's use of the sound library: opening it, loading the four sounds, closing it.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "game/sounds.h"
#include "texts/texts.h"

namespace zazu {

namespace {

// The largest sound file loaded: 32 MiB, about three minutes of 44.1 kHz 16-bit stereo and some
// twenty times the largest of the game's own sounds. The whole file is held in memory while the
// decoder makes a second copy of its samples (twice as large for an 8-bit file, four times for a
// 4-bit ADPCM one), so a larger file is refused before anything of it is read, like a damaged one.
constexpr off_t kMaxSoundFileBytes = off_t(32) * 1024 * 1024;

}  // namespace

void GameSounds::OTO_SHOKIKA() {
    oto.library = snd.dsInitialize(0);
    if (oto.library == 0) OTO_KEIKOKU(translate("game", "Direct Soundインターフェースが作成できません。"));
}

std::int32_t GameSounds::OTO_YOMIKOMI(const std::string& file, int flags) {
    if (oto.library == 0) return 0;
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (st.st_size > kMaxSoundFileBytes) return 0;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        OTO_KEIKOKU(std::strerror(errno));
        return 0;
    }
    // Not cleared first: the read fills it (for the music, 1.5 MB the start need not write twice).
    const std::size_t size = std::size_t(st.st_size);
    const std::unique_ptr<unsigned char[]> image(new unsigned char[size == 0 ? 1 : size]);
    const std::size_t got = size == 0 ? 0 : std::fread(image.get(), 1, size, f);
    const bool failed = std::ferror(f) != 0 || got != size;
    std::fclose(f);
    if (failed) {
        OTO_KEIKOKU(file + ": " + std::strerror(errno ? errno : EIO));
        return 0;
    }
    const std::int32_t buffer = snd.dsCreateDSB(oto.library, image.get(), size, flags);
    if (buffer != 0) soundNames[buffer] = file;
    return buffer;
}

void GameSounds::OTO_SHURYO() {
    if (oto.library != 0) snd.dsTerminate(oto.library);
}

void GameSounds::load() {
    OTO_SHOKIKA();
    oto.OTO_SONOTA = OTO_YOMIKOMI("その他.wav", 3);
    oto.OTO_KINSHI = OTO_YOMIKOMI("禁止.wav", 3);
    oto.OTO_KOMAOTO = OTO_YOMIKOMI("駒打音.wav", 3);
    oto.OTO_BGM = OTO_YOMIKOMI("BGM.wav", 1);
}

void GameSounds::release() {
    snd.dsFree(oto.OTO_SONOTA);
    snd.dsFree(oto.OTO_KINSHI);
    snd.dsFree(oto.OTO_KOMAOTO);
    snd.dsFree(oto.OTO_BGM);
    OTO_SHURYO();
}

void GameSounds::OTO_KEIKOKU(const std::string& text) { win.messageBox(text, "Ravarozazu.dll", BoxKind::OkExclamation); }

}  // namespace zazu
