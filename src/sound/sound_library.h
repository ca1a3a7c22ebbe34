// The sound library: seven operations on integer handles that the game uses to
// play its effects and its background music.
//
// The game only ever talks to the abstract SoundLibrary, so tests and the script
// driver can put a recorder or a silent stand-in behind it. SdlSoundLibrary is the
// real one, on SDL2.
//
// Handles: the library handle is 1 while the audio device is open; buffer handles
// are positive and never reused. 0 always means "none": every operation ignores a
// handle of 0, a handle that was never made or one that is already freed, and every
// call after dsTerminate. Nothing here shows messages or throws.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>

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

// The real library, on SDL2's audio output alone, with a small mixer of its own. The audio
// driver is SDL's choice, or the one named by SDL_AUDIODRIVER. Output: 44100 Hz, 16-bit,
// stereo, unless the device asks for another rate or channel count.
//
// Each buffer keeps its samples as 16-bit values at its own rate and channel count (a mono
// effect stays mono, the music keeps its lower rate) and is converted as it is mixed: the rate
// by linear interpolation, a mono buffer to every output channel. A buffer is one voice: playing
// it again restarts it, never layers it; stopping it fades it out over 10 ms and silences only
// that buffer. The voices are summed, saturating at the 16-bit limits.
//
// While nothing has sounded for half a second the audio callback waits instead of mixing
// silence, so SDL's audio thread sleeps; a play wakes it, and the sound starts in the very next
// block the device is sent.
//
// SDL itself is loaded when the output is first opened. openAhead() begins that on a thread of
// its own, so a program can have it done while it starts up; dsInitialize then takes the output
// it opened (or its failure) instead of opening one.
class SdlSoundLibrary : public SoundLibrary {
public:
    SdlSoundLibrary() = default;
    ~SdlSoundLibrary() override;
    SdlSoundLibrary(const SdlSoundLibrary&) = delete;
    SdlSoundLibrary& operator=(const SdlSoundLibrary&) = delete;

    // Starts loading SDL and opening the output for the next dsInitialize, which waits for it.
    // Does nothing while the output is open or already being opened. Call it before any thread
    // that may change the process environment starts: SDL reads the environment meanwhile.
    void openAhead();

    std::int32_t dsInitialize(std::int64_t window) override;
    std::int32_t dsCreateDSB(std::int32_t library, const unsigned char* wavImage, std::size_t size,
                             std::int32_t flags) override;
    void dsPlay(std::int32_t buffer) override;
    void dsPlayLooping(std::int32_t buffer) override;
    void dsStop(std::int32_t buffer) override;
    void dsFree(std::int32_t buffer) override;
    void dsTerminate(std::int32_t library) override;

private:
    // Releases a buffer's samples: SDL's own decoded block when they are kept as decoded.
    struct FreeSamples {
        bool fromDecoder;  // else made with new[]
        void operator()(std::int16_t* samples) const;
    };
    struct Buffer {
        std::unique_ptr<std::int16_t[], FreeSamples> samples;  // inFrames * inChannels
        std::uint64_t inFrames = 0;
        std::uint64_t outFrames = 0;  // its length in output frames
        std::uint64_t step = 0;       // input frames per output frame, 32.32 fixed point
        int inChannels = 1;
        // Its voice, under mutex_.
        bool playing = false;
        bool looping = false;
        std::uint64_t played = 0;  // output frames made since the start
        int fadeLeft = -1;         // -1 while it plays normally, else the frames left of its stop's fade
    };
    static constexpr std::int32_t kLibraryHandle = 1;
    // An output opened (paused) and not yet taken by dsInitialize; a device of 0 if none.
    struct Opened {
        std::uint32_t device = 0;
        int rate = 0;
        int channels = 0;
    };
    Opened openDevice();

    // SDL's audio callback: fills one block of the output.
    static void audioCallback(void* self, unsigned char* stream, int bytes);
    void mixBlock(std::int16_t* out, int bytes);
    void mixVoice(Buffer& b, std::int16_t* out, int frames);
    bool anyPlaying() const;  // under mutex_
    void play(std::int32_t buffer, bool looping);
    Buffer* find(std::int32_t buffer);  // under mutex_
    void closeAll();

    bool open_ = false;  // the event thread's own; the callback runs only while it is true
    std::future<Opened> ahead_;  // openAhead's output, until dsInitialize or the destructor takes it
    std::uint32_t device_ = 0;
    int outputRate_ = 0;
    int outputChannels_ = 0;
    int fadeFrames_ = 0;
    int lingerFrames_ = 0;
    std::int32_t nextBuffer_ = 1;

    // Shared between the event thread's operations and the callback.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::int32_t, Buffer> buffers_;
    int idleFrames_ = 0;   // frames made since anything last sounded
    bool closing_ = false; // the output is being closed: the callback waits no more
};

}  // namespace zazu
