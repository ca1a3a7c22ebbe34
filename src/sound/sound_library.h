// The sound library: seven operations on integer handles that the game uses to
// play its effects and its background music.
//
// The game only ever talks to the abstract SoundLibrary, so tests and the script
// driver can put a recorder or a silent stand-in behind it. SdlSoundLibrary is the
// real one, on SDL2_mixer.
//
// Handles: the library handle is 1 while the audio device is open; buffer handles
// are positive and never reused. 0 always means "none": every operation ignores a
// handle of 0, a handle that was never made or one that is already freed, and every
// call after dsTerminate. Nothing here shows messages or throws.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct Mix_Chunk;  // SDL_mixer's decoded sound; kept opaque so callers need no SDL headers

namespace zazu {

class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;
    // Opens the audio output. Returns the library handle, 0 on failure.
    virtual std::int32_t dsInitialize(std::int64_t window) = 0;
    // Makes a buffer from a whole .wav file image of `size` bytes. Returns its
    // handle, 0 on failure (no library, damaged or unsupported image).
    virtual std::int32_t dsCreateDSB(std::int32_t library, const unsigned char* wavImage,
                                     std::size_t size, std::int32_t flags) = 0;
    virtual void dsPlay(std::int32_t buffer) = 0;         // once, from the start
    virtual void dsPlayLooping(std::int32_t buffer) = 0;  // from the start, until stopped
    virtual void dsStop(std::int32_t buffer) = 0;
    virtual void dsFree(std::int32_t buffer) = 0;         // stops it, then releases it
    virtual void dsTerminate(std::int32_t library) = 0;   // releases every buffer, closes the output
};

// Checks that `image` is a complete RIFF/WAVE file: every chunk up to and including
// the sample data lies inside the image, a usable "fmt " chunk comes before "data".
// Says nothing about whether the decoder supports the encoding.
bool isCompleteWavImage(const unsigned char* image, std::size_t size);

// The real library. The audio driver is SDL's choice, or the one named by
// SDL_AUDIODRIVER. Output: 44100 Hz, 16-bit, stereo. Each buffer owns one mixer
// channel, so stopping a buffer stops exactly that buffer.
//
// Buffers are converted once, when made, into the output's own format, at their
// exact size, unless that format would make them larger: those keep their own
// rate and channels and are converted as they play. While nothing has sounded for a moment the mixer thread sleeps
// instead of mixing silence; an operation that needs the mixer while it sleeps is
// carried out by the mixer thread itself as it wakes, so a sound played then starts
// in the very next block the device is sent.
class SdlSoundLibrary : public SoundLibrary {
public:
    SdlSoundLibrary() = default;
    ~SdlSoundLibrary() override;
    SdlSoundLibrary(const SdlSoundLibrary&) = delete;
    SdlSoundLibrary& operator=(const SdlSoundLibrary&) = delete;

    std::int32_t dsInitialize(std::int64_t window) override;
    std::int32_t dsCreateDSB(std::int32_t library, const unsigned char* wavImage, std::size_t size,
                             std::int32_t flags) override;
    void dsPlay(std::int32_t buffer) override;
    void dsPlayLooping(std::int32_t buffer) override;
    void dsStop(std::int32_t buffer) override;
    void dsFree(std::int32_t buffer) override;
    void dsTerminate(std::int32_t library) override;

private:
    // What the mixer thread needs to fade a stopped buffer out: -1 while it plays
    // normally, otherwise the frames left of the fade.
    struct Fade {
        std::atomic<int> framesLeft{-1};
        int fadeFrames = 0;
        int outputChannels = 2;
    };
    // A buffer kept at its own rate and channel count, which the output's format would make
    // larger (the music: mono at half the output's rate takes a quarter of the memory). Its
    // channel plays a silent carrier; streamEffect writes the samples into it as it plays,
    // converted on the way.
    struct Stream {
        std::vector<std::int16_t> samples;
        std::uint64_t inFrames = 0, outFrames = 0;
        std::uint64_t step = 0;  // input frames per output frame, 32.32 fixed point
        int inChannels = 1, outChannels = 2;
        std::uint64_t played = 0;  // output frames made since the start; mixer thread only
        bool looping = false;
    };
    struct Buffer {
        Mix_Chunk* chunk;
        int channel;
        std::unique_ptr<Fade> fade;
        std::unique_ptr<std::int16_t[]> samples;  // the chunk's samples, when converted here
        std::unique_ptr<Stream> stream;           // or the samples it streams
    };
    // Shared with the mixer thread: whether it sleeps, and what it is to do as it wakes.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        std::vector<std::function<void()>> tasks;  // for the mixer thread to run, in order
        int busy = 0;         // operations the event thread is making on the mixer right now
        bool asleep = false;  // the mixer thread waits in idleGate
        bool closing = false; // the output is being closed: the mixer thread sleeps no more
        int idleFrames = 0;   // frames mixed since anything last sounded
        int lingerFrames = 0;
        int bytesPerFrame = 4;
        std::uint64_t submitted = 0;  // tasks handed over, and of them carried out
        std::uint64_t completed = 0;
    };
    static constexpr std::int32_t kLibraryHandle = 1;

    Buffer* find(std::int32_t buffer);
    void start(Buffer& b, int loops);
    int takeChannel();
    void closeAll();
    static void fadeEffect(int channel, void* stream, int bytes, void* fade);
    static void idleGate(void* gate, unsigned char* stream, int bytes);
    static void streamEffect(int channel, void* stream, int bytes, void* source);
    // Runs `op`, which calls the mixer: here while the mixer thread is awake (it cannot fall
    // asleep meanwhile), or by the mixer thread as it wakes.
    void onMixer(const std::function<void()>& op);
    Mix_Chunk* convertedChunk(const unsigned char* wavImage, std::size_t size,
                              std::unique_ptr<std::int16_t[]>& samples, std::unique_ptr<Stream>& stream);

    bool open_ = false;
    int outputRate_ = 0;
    int outputChannels_ = 0;
    std::int32_t nextBuffer_ = 1;
    std::map<std::int32_t, Buffer> buffers_;
    std::vector<bool> channelInUse_;
    std::unique_ptr<Gate> gate_;
    std::vector<std::int16_t> carrier_;  // one mixer block of silence, under every stream
};

}  // namespace zazu
