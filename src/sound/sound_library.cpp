#include "sound/sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstring>

namespace zazu {

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for a click to feel immediate
constexpr int kStopFadeMs = 10;     // a stop mid-note fades out this long instead of clicking
constexpr int kStopHaltMs = 60;     // the silent channel is halted after this (checked per mixer chunk)

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// Gives back SDL's audio subsystem, and SDL itself once nothing else of it is in use.
void quitAudio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

bool isCompleteWavImage(const unsigned char* image, std::size_t size) {
    if (image == nullptr || size < 12) return false;
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return false;
    // The RIFF size field is often wrong in files from careless writers, so the chunks
    // are checked against the real image size instead.
    bool haveFormat = false;
    std::uint64_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = image + at;
        const std::uint64_t length = le32(chunk + 4);
        const std::uint64_t end = at + 8 + length;
        if (end > size) return false;  // truncated
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return false;
            const unsigned char* f = chunk + 8;
            const std::uint16_t channels = le16(f + 2);
            const std::uint32_t rate = le32(f + 4);
            const std::uint16_t blockAlign = le16(f + 12);
            const std::uint16_t bits = le16(f + 14);
            if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            return haveFormat;
        }
        at = end + (length & 1);  // chunks are padded to an even length
    }
    return false;  // no sample data
}

SdlSoundLibrary::~SdlSoundLibrary() { closeAll(); }

std::int32_t SdlSoundLibrary::dsInitialize(std::int64_t /*window*/) {
    if (open_) return kLibraryHandle;
    // The game's own toolkit handles Ctrl-C and the like; SDL must not take the signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
        quitAudio();
        return 0;
    }
    // The stop fade works on 16-bit samples; the rate and channel count may differ
    // from what was asked.
    Uint16 format = 0;
    if (Mix_QuerySpec(&outputRate_, &format, &outputChannels_) == 0 || format != AUDIO_S16SYS) {
        Mix_CloseAudio();
        quitAudio();
        return 0;
    }
    channelInUse_.assign(std::size_t(Mix_AllocateChannels(-1)), false);
    open_ = true;
    return kLibraryHandle;
}

std::int32_t SdlSoundLibrary::dsCreateDSB(std::int32_t library, const unsigned char* wavImage,
                                          std::size_t size, std::int32_t /*flags*/) {
    // The flags (3 for effects, 1 for music) ask for nothing that differs here:
    // every buffer can be played once or looped.
    if (!open_ || library != kLibraryHandle) return 0;
    if (size > std::size_t(INT_MAX) || !isCompleteWavImage(wavImage, size)) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(wavImage, int(size));
    if (rw == nullptr) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // closes rw
    if (chunk == nullptr) return 0;
    const int channel = takeChannel();
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    auto fade = std::make_unique<Fade>();
    fade->fadeFrames = outputRate_ * kStopFadeMs / 1000;
    fade->outputChannels = outputChannels_;
    const std::int32_t handle = nextBuffer_++;
    buffers_[handle] = Buffer{chunk, channel, std::move(fade)};
    return handle;
}

void SdlSoundLibrary::dsPlay(std::int32_t buffer) {
    if (Buffer* b = find(buffer)) start(*b, 0);
}

void SdlSoundLibrary::dsPlayLooping(std::int32_t buffer) {
    if (Buffer* b = find(buffer)) start(*b, -1);
}

void SdlSoundLibrary::dsStop(std::int32_t buffer) {
    Buffer* b = find(buffer);
    if (b == nullptr || !Mix_Playing(b->channel)) return;
    // Ramp down to silence in the mixer thread, then let the mixer halt the channel.
    b->fade->framesLeft.store(b->fade->fadeFrames);
    Mix_ExpireChannel(b->channel, kStopHaltMs);
}

void SdlSoundLibrary::start(Buffer& b, int loops) {
    // Halting first also drops the fade effect of an earlier play, so a restart
    // always begins at full volume.
    Mix_HaltChannel(b.channel);
    Mix_UnregisterAllEffects(b.channel);
    b.fade->framesLeft.store(-1);
    Mix_RegisterEffect(b.channel, &SdlSoundLibrary::fadeEffect, nullptr, b.fade.get());
    Mix_PlayChannel(b.channel, b.chunk, loops);
}

void SdlSoundLibrary::fadeEffect(int /*channel*/, void* stream, int bytes, void* data) {
    Fade& fade = *static_cast<Fade*>(data);
    int left = fade.framesLeft.load();
    if (left < 0) return;
    auto* samples = static_cast<Sint16*>(stream);
    const int frames = bytes / int(sizeof(Sint16)) / fade.outputChannels;
    for (int f = 0; f < frames; ++f) {
        const double gain = fade.fadeFrames > 0 ? double(left) / fade.fadeFrames : 0.0;
        for (int c = 0; c < fade.outputChannels; ++c) {
            Sint16& s = samples[f * fade.outputChannels + c];
            s = Sint16(s * gain);
        }
        if (left > 0) --left;
    }
    fade.framesLeft.store(left);
}

void SdlSoundLibrary::dsFree(std::int32_t buffer) {
    Buffer* b = find(buffer);
    if (b == nullptr) return;
    Mix_HaltChannel(b->channel);
    Mix_UnregisterAllEffects(b->channel);
    Mix_FreeChunk(b->chunk);
    channelInUse_[std::size_t(b->channel)] = false;
    buffers_.erase(buffer);
}

void SdlSoundLibrary::dsTerminate(std::int32_t library) {
    if (open_ && library == kLibraryHandle) closeAll();
}

SdlSoundLibrary::Buffer* SdlSoundLibrary::find(std::int32_t buffer) {
    if (!open_ || buffer == 0) return nullptr;
    auto it = buffers_.find(buffer);
    return it == buffers_.end() ? nullptr : &it->second;
}

int SdlSoundLibrary::takeChannel() {
    for (std::size_t i = 0; i < channelInUse_.size(); ++i) {
        if (!channelInUse_[i]) {
            channelInUse_[i] = true;
            return int(i);
        }
    }
    // All taken: grow the mixer by a few channels (growing never disturbs the
    // channels already playing).
    const int have = int(channelInUse_.size());
    if (Mix_AllocateChannels(have + 8) < have + 1) return -1;
    channelInUse_.resize(std::size_t(have + 8), false);
    channelInUse_[std::size_t(have)] = true;
    return have;
}

void SdlSoundLibrary::closeAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [handle, b] : buffers_) {
        Mix_UnregisterAllEffects(b.channel);
        Mix_FreeChunk(b.chunk);
    }
    buffers_.clear();
    channelInUse_.clear();
    Mix_CloseAudio();
    quitAudio();
    open_ = false;
}

}  // namespace zazu
