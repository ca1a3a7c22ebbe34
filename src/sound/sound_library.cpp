#include "sound/sound_library.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace zazu {

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for a click to feel immediate
constexpr int kStopFadeMs = 10;     // a stop mid-note fades out this long instead of clicking
constexpr int kSleepAfterMs = 500;  // the callback sleeps once nothing has sounded for this long

// One sample of a decoded .wav as a 16-bit value: the formats SDL's .wav reader gives (its
// ADPCM and A-law/mu-law decoders give 16-bit samples in the machine's own order).
bool sampleReader(SDL_AudioFormat format, int (*&read)(const Uint8*)) {
    switch (format) {
        case AUDIO_S16MSB: read = [](const Uint8* p) { return int(Sint16(p[0] << 8 | p[1])); }; return true;
        case AUDIO_U8: read = [](const Uint8* p) { return (int(*p) - 128) * 256; }; return true;
        case AUDIO_S16LSB: read = [](const Uint8* p) { return int(Sint16(p[0] | p[1] << 8)); }; return true;
        case AUDIO_S32LSB:
            read = [](const Uint8* p) { return int(Sint16(p[2] | p[3] << 8)); };
            return true;
        case AUDIO_F32LSB:
            read = [](const Uint8* p) {
                float f;
                std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                  std::uint32_t(p[3]) << 24;
                std::memcpy(&f, &u, sizeof f);
                const float v = f * 32768.0f;
                return v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : int(v);
            };
            return true;
        default: return false;
    }
}

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// SDL is loaded when the audio output is first opened, not with the program: it brings some
// thirty libraries of its own (the sound server's client, decoders), and loading them at start
// took the game's window about ten milliseconds longer to appear. The calls used, listed once
// here; each is looked up by name and has the type of SDL's own declaration.
#define ZAZU_SDL_CALLS(CALL)                                                                    \
    CALL(SetHint) CALL(InitSubSystem) CALL(QuitSubSystem) CALL(WasInit) CALL(Quit)              \
    CALL(OpenAudioDevice) CALL(CloseAudioDevice) CALL(PauseAudioDevice) CALL(RWFromConstMem)    \
    CALL(LoadWAV_RW) CALL(FreeWAV) CALL(CreateThread) CALL(WaitThread)
struct SdlCalls {
#define ZAZU_SDL_FIELD(name) decltype(&SDL_##name) name = nullptr;
    ZAZU_SDL_CALLS(ZAZU_SDL_FIELD)
#undef ZAZU_SDL_FIELD
};

// SDL's calls, or null when the library cannot be loaded (then no output opens). Loaded once,
// whichever thread asks first; the library stays loaded.
const SdlCalls* sdl() {
    static const SdlCalls* calls = [] () -> const SdlCalls* {
        void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return nullptr;
        static SdlCalls c;
        bool all = true;
#define ZAZU_SDL_LOOKUP(name)                                                   \
    c.name = reinterpret_cast<decltype(c.name)>(dlsym(lib, "SDL_" #name)); \
    all = all && c.name != nullptr;
        ZAZU_SDL_CALLS(ZAZU_SDL_LOOKUP)
#undef ZAZU_SDL_LOOKUP
        return all ? &c : nullptr;
    }();
    return calls;
}

// Gives back SDL's audio subsystem, and SDL itself once nothing else of it is in use.
void quitAudio() {
    sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    if (sdl()->WasInit(SDL_INIT_EVERYTHING) == 0) sdl()->Quit();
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

void SdlSoundLibrary::FreeSamples::operator()(std::int16_t* samples) const {
    if (fromDecoder) sdl()->FreeWAV(reinterpret_cast<Uint8*>(samples));
    else delete[] samples;
}

SdlSoundLibrary::~SdlSoundLibrary() {
    if (ahead_.valid()) {  // opened ahead and never taken
        const Opened o = ahead_.get();
        if (o.device != 0) {
            sdl()->CloseAudioDevice(o.device);
            quitAudio();
        }
    }
    closeAll();
}

void SdlSoundLibrary::openAhead() {
    if (open_ || ahead_.valid()) return;
    ahead_ = std::async(std::launch::async, [this] {
        // SDL keeps a thread's error text in memory it gives back only when a thread it made
        // itself ends, so the output is opened on one of SDL's threads; this one only loads SDL.
        const SdlCalls* c = sdl();
        if (c == nullptr) return Opened{};
        struct Job {
            SdlSoundLibrary* library;
            Opened opened;
        } job{this, {}};
        SDL_Thread* t = c->CreateThread(
            [](void* p) {
                auto* j = static_cast<Job*>(p);
                j->opened = j->library->openDevice();
                return 0;
            },
            "zazu audio", &job);
        if (t == nullptr) return Opened{};
        c->WaitThread(t, nullptr);
        return job.opened;
    });
}

// Loads SDL, starts its audio and opens the output, paused: the callback does not run until
// dsInitialize has set up the mixer and starts it. A device of 0 when any of it fails.
SdlSoundLibrary::Opened SdlSoundLibrary::openDevice() {
    const SdlCalls* c = sdl();
    if (c == nullptr) return {};
    // The game's own toolkit handles Ctrl-C and the like; SDL must not take the signals.
    c->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (c->InitSubSystem(SDL_INIT_AUDIO) != 0) return {};
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kChunkFrames;
    want.callback = &SdlSoundLibrary::audioCallback;
    want.userdata = this;
    // The mixing is done on 16-bit samples, so SDL converts to the device's sample format if it
    // needs another; the rate and channel count are mixed as the device takes them.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = c->OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        quitAudio();
        return {};
    }
    if (have.format != AUDIO_S16SYS || have.freq <= 0 || have.channels == 0) {
        c->CloseAudioDevice(device);
        quitAudio();
        return {};
    }
    return {device, have.freq, have.channels};
}

std::int32_t SdlSoundLibrary::dsInitialize(std::int64_t /*window*/) {
    if (open_) return kLibraryHandle;
    const Opened o = ahead_.valid() ? ahead_.get() : openDevice();
    if (o.device == 0) return 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        device_ = o.device;
        outputRate_ = o.rate;
        outputChannels_ = o.channels;
        fadeFrames_ = outputRate_ * kStopFadeMs / 1000;
        lingerFrames_ = outputRate_ * kSleepAfterMs / 1000;
        idleFrames_ = 0;
        closing_ = false;
    }
    open_ = true;
    sdl()->PauseAudioDevice(o.device, 0);
    return kLibraryHandle;
}

void SdlSoundLibrary::audioCallback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSoundLibrary*>(self)->mixBlock(reinterpret_cast<std::int16_t*>(stream), bytes);
}

void SdlSoundLibrary::mixBlock(std::int16_t* out, int bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int frames = bytes / int(sizeof(std::int16_t)) / outputChannels_;
    if (!closing_ && !anyPlaying()) {
        if (idleFrames_ < lingerFrames_) {
            idleFrames_ += frames;
        } else {
            // Nothing sounds: no more blocks of silence until something does. The wait lets go
            // of the mutex, so a play can start a voice and wake this block to carry it.
            wake_.wait(lock, [&] { return closing_ || anyPlaying(); });
            idleFrames_ = 0;
        }
    }
    std::memset(out, 0, std::size_t(bytes));
    for (auto& [handle, b] : buffers_) {
        if (b.playing) {
            mixVoice(b, out, frames);
            idleFrames_ = 0;
        }
    }
}

// Adds one voice into the block, converting as it goes: position in the buffer in 32.32 fixed
// point, one step per output frame, linear interpolation between the two frames around it.
void SdlSoundLibrary::mixVoice(Buffer& b, std::int16_t* out, int frames) {
    const std::int16_t* samples = b.samples.get();
    const int inChannels = b.inChannels;
    for (int f = 0; f < frames; ++f, out += outputChannels_) {
        if (b.played >= b.outFrames) {
            if (!b.looping) {
                b.playing = false;
                return;
            }
            b.played = 0;
        }
        if (b.fadeLeft == 0) {  // the stop's fade is over
            b.playing = false;
            return;
        }
        const std::uint64_t at = b.played * b.step;
        const std::uint64_t i0 = at >> 32;
        const std::uint64_t i1 = i0 + 1 < b.inFrames ? i0 + 1 : b.looping ? 0 : i0;
        const std::int32_t frac = std::int32_t((at & 0xffffffffu) >> 16);  // 0..65535
        const std::int16_t* f0 = samples + i0 * std::uint64_t(inChannels);
        const std::int16_t* f1 = samples + i1 * std::uint64_t(inChannels);
        for (int c = 0; c < outputChannels_; ++c) {
            const int from = inChannels == 1 ? 0 : c;
            if (from >= inChannels) continue;  // an output channel the buffer has nothing for
            std::int32_t v = f0[from] + (std::int32_t(f1[from] - f0[from]) * frac >> 16);
            if (b.fadeLeft > 0) v = v * b.fadeLeft / fadeFrames_;
            out[c] = std::int16_t(std::clamp(out[c] + v, -32768, 32767));
        }
        if (b.fadeLeft > 0) --b.fadeLeft;
        ++b.played;
    }
}

bool SdlSoundLibrary::anyPlaying() const {
    for (const auto& [handle, b] : buffers_)
        if (b.playing) return true;
    return false;
}

std::int32_t SdlSoundLibrary::dsCreateDSB(std::int32_t library, const unsigned char* wavImage,
                                          std::size_t size, std::int32_t /*flags*/) {
    // The flags (3 for effects, 1 for music) ask for nothing that differs here:
    // every buffer can be played once or looped.
    if (!open_ || library != kLibraryHandle) return 0;
    if (size > std::size_t(INT_MAX) || !isCompleteWavImage(wavImage, size)) return 0;
    // Decoded by SDL's .wav reader, kept as 16-bit samples: SDL's own block when it already
    // holds them, a copy read from its format otherwise.
    SDL_RWops* rw = sdl()->RWFromConstMem(wavImage, int(size));
    if (rw == nullptr) return 0;
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (sdl()->LoadWAV_RW(rw, 1, &wavFormat, &data, &length) == nullptr) return 0;  // closes rw
    std::unique_ptr<std::int16_t[], FreeSamples> decoded(reinterpret_cast<std::int16_t*>(data),
                                                          FreeSamples{true});
    int (*read)(const Uint8*) = nullptr;
    const int inChannels = wavFormat.channels;
    const int sampleBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8;
    if (!sampleReader(wavFormat.format, read) || inChannels <= 0 || wavFormat.freq <= 0 || sampleBytes <= 0)
        return 0;  // a format not read here
    Buffer b;
    b.inChannels = inChannels;
    b.inFrames = length / std::uint64_t(sampleBytes * inChannels);
    b.outFrames = b.inFrames * std::uint64_t(outputRate_) / std::uint64_t(wavFormat.freq);
    b.step = (std::uint64_t(wavFormat.freq) << 32) / std::uint64_t(outputRate_);
    const std::uint64_t outSamples = b.outFrames * std::uint64_t(outputChannels_);
    if (b.outFrames == 0 || outSamples * sizeof(std::int16_t) > std::uint64_t(INT_MAX)) return 0;
    if (wavFormat.format == AUDIO_S16SYS) {
        b.samples = std::move(decoded);
    } else {
        const std::size_t n = std::size_t(b.inFrames) * std::size_t(inChannels);
        b.samples = std::unique_ptr<std::int16_t[], FreeSamples>(new std::int16_t[n], FreeSamples{false});
        for (std::size_t i = 0; i < n; ++i) b.samples[i] = std::int16_t(read(data + i * std::size_t(sampleBytes)));
        decoded.reset();
    }
    const std::int32_t handle = nextBuffer_++;
    std::lock_guard<std::mutex> lock(mutex_);
    buffers_.emplace(handle, std::move(b));
    return handle;
}

void SdlSoundLibrary::dsPlay(std::int32_t buffer) { play(buffer, false); }

void SdlSoundLibrary::dsPlayLooping(std::int32_t buffer) { play(buffer, true); }

void SdlSoundLibrary::play(std::int32_t buffer, bool looping) {
    if (!open_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Buffer* b = find(buffer);
    if (b == nullptr) return;
    // From the start at full volume, whether it was playing, fading out or silent.
    b->playing = true;
    b->looping = looping;
    b->played = 0;
    b->fadeLeft = -1;
    wake_.notify_one();
}

void SdlSoundLibrary::dsStop(std::int32_t buffer) {
    if (!open_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Buffer* b = find(buffer);
    if (b == nullptr || !b->playing) return;
    // Ramped down to silence by the callback, which then ends the voice. A fade under way goes on.
    if (b->fadeLeft < 0) b->fadeLeft = fadeFrames_;
    if (b->fadeLeft == 0) b->playing = false;
}

void SdlSoundLibrary::dsFree(std::int32_t buffer) {
    if (!open_ || buffer == 0) return;
    Buffer released;  // its samples go after the mutex is let go
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = buffers_.find(buffer);
        if (it == buffers_.end()) return;
        released = std::move(it->second);
        buffers_.erase(it);
    }
}

void SdlSoundLibrary::dsTerminate(std::int32_t library) {
    if (open_ && library == kLibraryHandle) closeAll();
}

SdlSoundLibrary::Buffer* SdlSoundLibrary::find(std::int32_t buffer) {
    if (buffer == 0) return nullptr;
    auto it = buffers_.find(buffer);
    return it == buffers_.end() ? nullptr : &it->second;
}

void SdlSoundLibrary::closeAll() {
    if (!open_) return;
    {
        // From here on the callback does not wait, so closing the device (which waits for the
        // callback to return) cannot hang.
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        wake_.notify_all();
    }
    sdl()->CloseAudioDevice(device_);  // no callback runs after this
    std::map<std::int32_t, Buffer> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released.swap(buffers_);
        device_ = 0;
    }
    released.clear();
    quitAudio();
    open_ = false;
}

}  // namespace zazu
