#include "sound/sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstring>
#include <utility>

namespace zazu {

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for a click to feel immediate
constexpr int kStopFadeMs = 10;     // a stop mid-note fades out this long instead of clicking
constexpr int kStopHaltMs = 60;     // the silent channel is halted after this (checked per mixer chunk)
constexpr int kSleepAfterMs = 500;  // the mixer thread sleeps once nothing has sounded for this long

// One sample of a decoded .wav as a 16-bit value: the formats SDL's .wav reader gives.
bool sampleReader(SDL_AudioFormat format, int (*&read)(const Uint8*)) {
    switch (format) {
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
    carrier_.assign(std::size_t(kChunkFrames) * std::size_t(outputChannels_), 0);
    gate_ = std::make_unique<Gate>();
    gate_->bytesPerFrame = int(sizeof(Sint16)) * outputChannels_;
    gate_->lingerFrames = outputRate_ * kSleepAfterMs / 1000;
    // The gate runs at the start of every block the mixer makes, before any channel is mixed.
    Mix_HookMusic(&SdlSoundLibrary::idleGate, gate_.get());
    open_ = true;
    return kLibraryHandle;
}

void SdlSoundLibrary::idleGate(void* data, Uint8* /*stream*/, int bytes) {
    Gate& g = *static_cast<Gate*>(data);
    std::unique_lock<std::mutex> lock(g.m);
    for (;;) {
        if (!g.tasks.empty()) {
            std::vector<std::function<void()>> tasks;
            tasks.swap(g.tasks);
            for (auto& t : tasks) t();
            g.completed += tasks.size();
            g.cv.notify_all();
        }
        if (g.closing || g.busy > 0 || Mix_Playing(-1) > 0) {
            g.idleFrames = 0;
            return;
        }
        if (g.idleFrames < g.lingerFrames) {
            g.idleFrames += bytes / g.bytesPerFrame;
            return;
        }
        // Nothing sounds and nothing is asked: no more blocks of silence until something is.
        g.asleep = true;
        g.cv.wait(lock, [&] { return !g.tasks.empty() || g.closing; });
        g.asleep = false;
        g.idleFrames = 0;
    }
}

void SdlSoundLibrary::onMixer(const std::function<void()>& op) {
    Gate& g = *gate_;
    std::unique_lock<std::mutex> lock(g.m);
    if (g.asleep) {
        g.tasks.push_back(op);
        const std::uint64_t ticket = ++g.submitted;
        g.cv.notify_all();
        g.cv.wait(lock, [&] { return g.completed >= ticket; });
        return;
    }
    ++g.busy;  // the mixer thread stays awake until this is done
    lock.unlock();
    op();
    lock.lock();
    --g.busy;
}

std::int32_t SdlSoundLibrary::dsCreateDSB(std::int32_t library, const unsigned char* wavImage,
                                          std::size_t size, std::int32_t /*flags*/) {
    // The flags (3 for effects, 1 for music) ask for nothing that differs here:
    // every buffer can be played once or looped.
    if (!open_ || library != kLibraryHandle) return 0;
    if (size > std::size_t(INT_MAX) || !isCompleteWavImage(wavImage, size)) return 0;
    std::unique_ptr<std::int16_t[]> samples;
    std::unique_ptr<Stream> stream;
    Mix_Chunk* chunk = convertedChunk(wavImage, size, samples, stream);
    if (chunk == nullptr) {
        // An encoding converted by the mixer's own loader instead.
        SDL_RWops* rw = SDL_RWFromConstMem(wavImage, int(size));
        if (rw == nullptr) return 0;
        chunk = Mix_LoadWAV_RW(rw, 1);  // closes rw
        if (chunk == nullptr) return 0;
    }
    int channel = -1;
    onMixer([&] { channel = takeChannel(); });
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    auto fade = std::make_unique<Fade>();
    fade->fadeFrames = outputRate_ * kStopFadeMs / 1000;
    fade->outputChannels = outputChannels_;
    const std::int32_t handle = nextBuffer_++;
    buffers_[handle] = Buffer{chunk, channel, std::move(fade), std::move(samples), std::move(stream)};
    return handle;
}

// Decodes the image with SDL's .wav reader and converts it here, straight into a buffer of
// exactly the output's rate, channels and sample size: mono goes to every output channel, the
// rate by linear interpolation. (The mixer's own loader converts through a general converter
// that takes far longer on a long sound and keeps a buffer several times the sound's size.)
// Null, with nothing held, for what the reader refuses or gives in a format not read here.
Mix_Chunk* SdlSoundLibrary::convertedChunk(const unsigned char* wavImage, std::size_t size,
                                           std::unique_ptr<std::int16_t[]>& samples,
                                           std::unique_ptr<Stream>& stream) {
    SDL_RWops* rw = SDL_RWFromConstMem(wavImage, int(size));
    if (rw == nullptr) return nullptr;
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &length) == nullptr) return nullptr;  // closes rw
    int (*read)(const Uint8*) = nullptr;
    const int inChannels = wavFormat.channels;
    const int sampleBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8;
    Mix_Chunk* chunk = nullptr;
    if (sampleReader(wavFormat.format, read) && inChannels > 0 && wavFormat.freq > 0 && sampleBytes > 0) {
        const std::uint64_t inFrames = length / std::uint64_t(sampleBytes * inChannels);
        const std::uint64_t outFrames = inFrames * std::uint64_t(outputRate_) / std::uint64_t(wavFormat.freq);
        const std::uint64_t outSamples = outFrames * std::uint64_t(outputChannels_);
        if (outFrames > 0 && outSamples * sizeof(Sint16) <= std::uint64_t(INT_MAX)) {
            // The input as 16-bit samples: SDL's own buffer when it already holds them.
            std::vector<std::int16_t> decoded;
            const std::int16_t* in = nullptr;
            if (wavFormat.format == AUDIO_S16SYS && AUDIO_S16SYS == AUDIO_S16LSB) {
                in = reinterpret_cast<const std::int16_t*>(data);
            } else {
                decoded.resize(std::size_t(inFrames) * std::size_t(inChannels));
                for (std::size_t i = 0; i < decoded.size(); ++i) decoded[i] = std::int16_t(read(data + i * std::size_t(sampleBytes)));
                in = decoded.data();
            }
            // Position in the input in 32.32 fixed point, one step per output frame.
            const std::uint64_t step = (std::uint64_t(wavFormat.freq) << 32) / std::uint64_t(outputRate_);
            if (inChannels < outputChannels_ || wavFormat.freq < outputRate_) {
                stream = std::make_unique<Stream>();
                stream->samples.assign(in, in + std::size_t(inFrames) * std::size_t(inChannels));
                stream->inFrames = inFrames;
                stream->outFrames = outFrames;
                stream->step = step;
                stream->inChannels = inChannels;
                stream->outChannels = outputChannels_;
                chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(carrier_.data()),
                                          Uint32(carrier_.size() * sizeof(std::int16_t)));
                if (chunk == nullptr) stream.reset();
                SDL_FreeWAV(data);
                return chunk;
            }
            samples.reset(new std::int16_t[std::size_t(outSamples)]);
            std::uint64_t at = 0;
            std::int16_t* out = samples.get();
            for (std::uint64_t j = 0; j < outFrames; ++j, at += step) {
                const std::uint64_t i0 = at >> 32;
                const std::uint64_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
                const std::int32_t frac = std::int32_t((at & 0xffffffffu) >> 16);  // 0..65535
                const std::int16_t* f0 = in + i0 * std::uint64_t(inChannels);
                const std::int16_t* f1 = in + i1 * std::uint64_t(inChannels);
                for (int c = 0; c < outputChannels_; ++c) {
                    const int from = inChannels == 1 ? 0 : c;
                    std::int16_t v = 0;
                    if (from < inChannels) v = std::int16_t(f0[from] + (std::int32_t(f1[from] - f0[from]) * frac >> 16));
                    *out++ = v;
                }
            }
            chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.get()), Uint32(outSamples * sizeof(Sint16)));
            if (chunk == nullptr) samples.reset();
        }
    }
    SDL_FreeWAV(data);
    return chunk;
}

void SdlSoundLibrary::dsPlay(std::int32_t buffer) {
    if (Buffer* b = find(buffer)) onMixer([&] { start(*b, 0); });
}

void SdlSoundLibrary::dsPlayLooping(std::int32_t buffer) {
    if (Buffer* b = find(buffer)) onMixer([&] { start(*b, -1); });
}

void SdlSoundLibrary::dsStop(std::int32_t buffer) {
    Buffer* b = find(buffer);
    if (b == nullptr || !Mix_Playing(b->channel)) return;
    // Ramp down to silence in the mixer thread, then let the mixer halt the channel.
    onMixer([&] {
        b->fade->framesLeft.store(b->fade->fadeFrames);
        Mix_ExpireChannel(b->channel, kStopHaltMs);
    });
}

void SdlSoundLibrary::start(Buffer& b, int loops) {
    // Halting first also drops the fade effect of an earlier play, so a restart
    // always begins at full volume.
    Mix_HaltChannel(b.channel);
    Mix_UnregisterAllEffects(b.channel);
    b.fade->framesLeft.store(-1);
    int plays = loops;
    if (Stream* s = b.stream.get()) {
        // The channel is halted, so the mixer thread does not touch the stream now.
        s->played = 0;
        s->looping = loops < 0;
        Mix_RegisterEffect(b.channel, &SdlSoundLibrary::streamEffect, nullptr, s);
        // Played once, the carrier repeats until the sound is out (its last block silent after).
        const std::uint64_t block = carrier_.size() / std::size_t(outputChannels_);
        if (loops >= 0) plays = int((s->outFrames + block - 1) / block) - 1;
    }
    Mix_RegisterEffect(b.channel, &SdlSoundLibrary::fadeEffect, nullptr, b.fade.get());
    Mix_PlayChannel(b.channel, b.chunk, plays);
}

void SdlSoundLibrary::streamEffect(int /*channel*/, void* stream, int bytes, void* data) {
    Stream& s = *static_cast<Stream*>(data);
    auto* out = static_cast<Sint16*>(stream);
    const int frames = bytes / int(sizeof(Sint16)) / s.outChannels;
    for (int f = 0; f < frames; ++f) {
        if (s.played >= s.outFrames) {
            if (!s.looping) {
                std::memset(out, 0, std::size_t(frames - f) * std::size_t(s.outChannels) * sizeof(Sint16));
                return;
            }
            s.played = 0;
        }
        const std::uint64_t at = s.played * s.step;
        const std::uint64_t i0 = at >> 32;
        const std::uint64_t i1 = i0 + 1 < s.inFrames ? i0 + 1 : s.looping ? 0 : i0;
        const std::int32_t frac = std::int32_t((at & 0xffffffffu) >> 16);
        const std::int16_t* f0 = s.samples.data() + i0 * std::uint64_t(s.inChannels);
        const std::int16_t* f1 = s.samples.data() + i1 * std::uint64_t(s.inChannels);
        for (int c = 0; c < s.outChannels; ++c) {
            const int from = s.inChannels == 1 ? 0 : c;
            *out++ = from < s.inChannels ? std::int16_t(f0[from] + (std::int32_t(f1[from] - f0[from]) * frac >> 16)) : 0;
        }
        ++s.played;
    }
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
    onMixer([&] {
        Mix_HaltChannel(b->channel);
        Mix_UnregisterAllEffects(b->channel);
        Mix_FreeChunk(b->chunk);
    });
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
    {
        // From here on the mixer thread does not sleep, so the mixer may be called directly.
        std::lock_guard<std::mutex> lock(gate_->m);
        gate_->closing = true;
        gate_->cv.notify_all();
    }
    Mix_HaltChannel(-1);
    for (auto& [handle, b] : buffers_) {
        Mix_UnregisterAllEffects(b.channel);
        Mix_FreeChunk(b.chunk);
    }
    buffers_.clear();
    channelInUse_.clear();
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    gate_.reset();
    quitAudio();
    open_ = false;
}

}  // namespace zazu
