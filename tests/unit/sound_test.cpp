// The sound library against SDL's "disk" audio driver, which writes everything the
// mixer outputs (44100 Hz, 16-bit, stereo) to a file, in real time. The tests read
// that file after dsTerminate.
//
// Most fixtures are constant-level buffers: a level passes through the mixer
// unchanged (give or take one step of rounding) and levels of different buffers
// simply add, so each frame of the output tells which buffers were sounding.

#include "sound/sound_library.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using zazu::SdlSoundLibrary;
using Bytes = std::vector<unsigned char>;

constexpr int kRate = 44100;  // output frames per second

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
int frames(double seconds) { return int(seconds * kRate); }

Bytes readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A mono 16-bit 44100 Hz .wav image whose every sample is `level`.
Bytes levelWav(std::int16_t level, double seconds) {
    const std::uint32_t n = std::uint32_t(frames(seconds));
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 36 + 2 * n);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, 2 * n);
    for (std::uint32_t i = 0; i < n; ++i) put16(b, std::uint16_t(level));
    return b;
}

// A 16-bit or 8-bit .wav image at any rate, one or two channels, every sample of channel c at
// levels[c] (for 8-bit files, levels are in 16-bit steps and must be multiples of 256).
Bytes pcmWav(int rate, int bits, std::vector<int> levels, double seconds) {
    const std::uint32_t n = std::uint32_t(seconds * rate);
    const unsigned channels = unsigned(levels.size()), bytes = unsigned(bits / 8);
    const std::uint32_t dataBytes = n * channels * bytes;
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, channels);
    put32(b, std::uint32_t(rate));
    put32(b, std::uint32_t(rate) * channels * bytes);
    put16(b, channels * bytes);
    put16(b, unsigned(bits));
    putTag(b, "data");
    put32(b, dataBytes);
    for (std::uint32_t i = 0; i < n; ++i)
        for (int level : levels) {
            if (bits == 8) b.push_back(static_cast<unsigned char>(level / 256 + 128));
            else put16(b, std::uint16_t(std::int16_t(level)));
        }
    return b;
}

long fileSize(const std::string& path) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    return f ? long(f.tellg()) : -1;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/zazu_sound_XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        outputPath_ = name;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", outputPath_.c_str(), 1);
    }
    void TearDown() override { std::remove(outputPath_.c_str()); }

    std::int32_t make(std::int32_t library, const Bytes& image, std::int32_t flags = 3) {
        return sound.dsCreateDSB(library, image.data(), image.size(), flags);
    }

    // One channel (0 left, 1 right) of everything written to the device; call after dsTerminate.
    std::vector<int> output(std::size_t channel = 0) const {
        const Bytes raw = readFile(outputPath_);
        std::vector<int> samples;
        for (std::size_t i = 2 * channel; i + 4 - 2 * channel <= raw.size(); i += 4)
            samples.push_back(std::int16_t(raw[i] | raw[i + 1] << 8));
        return samples;
    }

    SdlSoundLibrary sound;
    std::string outputPath_;
};

bool near(int value, int level) { return value > level - 300 && value < level + 300; }

struct Span {
    long first = -1, last = -1;  // first and last frame that is not silent
};
Span soundingSpan(const std::vector<int>& out) {
    Span s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != 0) {
            if (s.first < 0) s.first = long(i);
            s.last = long(i);
        }
    }
    return s;
}

TEST_F(SoundTest, CommittedPieceSoundReachesTheOutputOnce) {
    const Bytes knock = readFile(ZAZU_SOURCE_DIR "/assets/sounds/駒打音.wav");
    ASSERT_GT(knock.size(), 44u);
    const std::int32_t library = sound.dsInitialize(0);
    ASSERT_EQ(library, 1);
    const std::int32_t buffer = make(library, knock);
    ASSERT_NE(buffer, 0);
    sound.dsPlay(buffer);
    pause(400);
    sound.dsTerminate(library);

    const std::vector<int> out = output();
    const Span span = soundingSpan(out);
    ASSERT_GE(span.first, 0) << "nothing reached the output";
    int peak = 0;
    for (int v : out) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 10000);  // the knock peaks near -3.5 dBFS
    // Played once: the sound lasts about 0.1 s, not the whole 0.4 s.
    EXPECT_LT(span.last - span.first, frames(0.2));
}

TEST_F(SoundTest, AllFourCommittedSoundsLoad) {
    const std::int32_t library = sound.dsInitialize(0);
    ASSERT_EQ(library, 1);
    for (const char* name : {"その他.wav", "禁止.wav", "駒打音.wav", "BGM.wav"}) {
        const Bytes image = readFile(std::string(ZAZU_SOURCE_DIR "/assets/sounds/") + name);
        EXPECT_NE(make(library, image, name[0] == 'B' ? 1 : 3), 0) << name;
    }
}

TEST_F(SoundTest, PlayingAgainRestartsTheSameBufferInsteadOfLayeringIt) {
    const std::int32_t library = sound.dsInitialize(0);
    const std::int32_t buffer = make(library, levelWav(6000, 0.3));
    ASSERT_NE(buffer, 0);
    sound.dsPlay(buffer);
    pause(100);
    sound.dsPlay(buffer);
    pause(500);
    sound.dsTerminate(library);

    const std::vector<int> out = output();
    const Span span = soundingSpan(out);
    ASSERT_GE(span.first, 0);
    for (long i = span.first; i <= span.last; ++i) {
        ASSERT_TRUE(near(out[std::size_t(i)], 6000)) << "frame " << i << " reads " << out[std::size_t(i)];
    }
    // The restart begins the 0.3 s again: longer than one play, shorter than two.
    EXPECT_GT(span.last - span.first, frames(0.3));
    EXPECT_LT(span.last - span.first, frames(0.6));
}

TEST_F(SoundTest, LoopingRepeatsUntilStoppedAndStopSilencesOnlyThatBuffer) {
    const std::int32_t library = sound.dsInitialize(0);
    const std::int32_t loud = make(library, levelWav(8000, 0.05), 1);
    const std::int32_t soft = make(library, levelWav(2000, 0.05), 1);
    ASSERT_NE(loud, 0);
    ASSERT_NE(soft, 0);
    sound.dsPlayLooping(loud);
    sound.dsPlayLooping(soft);
    pause(450);
    sound.dsStop(loud);
    pause(350);
    sound.dsStop(soft);
    pause(400);
    sound.dsTerminate(library);

    const std::vector<int> out = output();
    const Span span = soundingSpan(out);
    ASSERT_GE(span.first, 0);
    long both = 0, softAlone = 0, lastBoth = -1, firstSoftAlone = -1;
    for (long i = span.first; i <= span.last; ++i) {
        const int v = out[std::size_t(i)];
        ASSERT_NE(v, 0) << "a gap in the looping output at frame " << i;
        if (near(v, 10000)) {
            ++both;
            lastBoth = i;
        }
        if (near(v, 2000)) {
            ++softAlone;
            if (firstSoftAlone < 0) firstSoftAlone = i;
        }
    }
    // Each buffer is 0.05 s long; looping carried both on for far longer.
    EXPECT_GT(both, frames(0.15));
    // Stopping the loud one left the soft one playing, alone, for a good while...
    EXPECT_GT(softAlone, frames(0.15));
    EXPECT_LT(lastBoth, firstSoftAlone);
    // The stop fades out over about 10 ms instead of cutting the wave off.
    EXPECT_GT(firstSoftAlone - lastBoth, frames(0.005));
    // ...and stopping that one too left the output silent to the end.
    EXPECT_GT(long(out.size()) - 1 - span.last, frames(0.15));
}

TEST_F(SoundTest, VoicesAddSaturatingAndFreeingOneWhilePlayingLeavesTheOther) {
    const std::int32_t library = sound.dsInitialize(0);
    const std::int32_t first = make(library, pcmWav(kRate, 16, {25000, -25000}, 0.05), 1);
    const std::int32_t second = make(library, pcmWav(kRate, 16, {20000, -20000}, 0.05), 1);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    sound.dsPlayLooping(first);
    sound.dsPlayLooping(second);
    pause(400);
    sound.dsFree(first);  // mid-block, while the output mixes it
    pause(300);
    sound.dsTerminate(library);  // with the second still playing

    const std::vector<int> left = output(0), right = output(1);
    ASSERT_EQ(left.size(), right.size());
    long pinned = 0, alone = 0, lastPinned = -1, firstAlone = -1;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i] == 0 && right[i] == 0) continue;
        // The sums stop at the limits instead of wrapping round to the other sign.
        if (left[i] == 32767 && right[i] == -32768) {
            ++pinned;
            lastPinned = long(i);
        } else if (near(left[i], 20000) && near(right[i], -20000)) {
            ++alone;
            if (firstAlone < 0) firstAlone = long(i);
        } else if (lastPinned < 0 && near(left[i], 25000) && near(right[i], -25000)) {
            // On a loaded machine the output may mix a block between the two starts.
        } else {
            FAIL() << "frame " << i << " reads " << left[i] << ", " << right[i];
        }
    }
    EXPECT_GT(pinned, frames(0.2));
    EXPECT_GT(alone, frames(0.15));
    EXPECT_LT(lastPinned, firstAlone);
}

TEST_F(SoundTest, NoneBogusAndFreedHandlesAreIgnored) {
    const Bytes quiet = levelWav(3000, 0.1), freedLevel = levelWav(5000, 0.1);
    // Before the library exists.
    EXPECT_EQ(make(1, quiet), 0);
    sound.dsPlay(1);
    sound.dsPlayLooping(1);
    sound.dsStop(1);
    sound.dsFree(1);
    sound.dsTerminate(1);

    const std::int32_t library = sound.dsInitialize(0);
    ASSERT_EQ(library, 1);
    EXPECT_EQ(make(0, quiet), 0);
    EXPECT_EQ(make(2, quiet), 0);
    const std::int32_t freed = make(library, freedLevel);
    ASSERT_NE(freed, 0);
    sound.dsFree(freed);
    for (std::int32_t h : {0, -1, 7777, freed, freed + 1}) {
        sound.dsPlay(h);
        sound.dsPlayLooping(h);
        sound.dsStop(h);
        sound.dsFree(h);
    }
    sound.dsTerminate(0);
    sound.dsTerminate(2);
    // The library is still open after those: a new buffer plays, with a new handle.
    const std::int32_t live = make(library, quiet);
    ASSERT_NE(live, 0);
    EXPECT_NE(live, freed);
    sound.dsPlay(live);
    pause(300);
    sound.dsTerminate(library);

    // After dsTerminate everything is ignored, even the old handles.
    EXPECT_EQ(make(library, quiet), 0);
    sound.dsPlay(live);
    sound.dsStop(live);
    sound.dsFree(live);
    sound.dsTerminate(library);

    bool heardLive = false;
    for (int v : output()) {
        ASSERT_FALSE(near(v, 5000)) << "the freed buffer was played";
        heardLive = heardLive || near(v, 3000);
    }
    EXPECT_TRUE(heardLive);
}

TEST_F(SoundTest, OtherRatesSampleSizesAndChannelsPlayAtTheirLevelAndLength) {
    // Each is converted into the output's format: the level stays, the length in seconds stays.
    struct Case {
        const char* what;
        Bytes image;
        int level;  // of the left output channel
    };
    const Case cases[] = {
        {"mono 22050 Hz", pcmWav(22050, 16, {7000}, 0.25), 7000},
        {"mono 8-bit", pcmWav(44100, 8, {-6144}, 0.25), -6144},
        {"stereo, left and right apart", pcmWav(44100, 16, {4000, -9000}, 0.25), 4000},
        {"stereo 11025 Hz", pcmWav(11025, 16, {-3000, 3000}, 0.25), -3000},
    };
    for (const Case& c : cases) {
        SdlSoundLibrary library;
        const std::int32_t handle = library.dsInitialize(0);
        ASSERT_EQ(handle, 1);
        const std::int32_t buffer = library.dsCreateDSB(handle, c.image.data(), c.image.size(), 3);
        ASSERT_NE(buffer, 0) << c.what;
        library.dsPlay(buffer);
        pause(400);
        library.dsTerminate(handle);
        const std::vector<int> out = output();
        const Span span = soundingSpan(out);
        ASSERT_GE(span.first, 0) << c.what;
        for (long i = span.first; i <= span.last; ++i)
            ASSERT_TRUE(near(out[std::size_t(i)], c.level)) << c.what << ": frame " << i << " reads " << out[std::size_t(i)];
        EXPECT_NEAR(double(span.last - span.first + 1), frames(0.25), frames(0.002)) << c.what;
    }
}

TEST_F(SoundTest, TheOutputSleepsWhileNothingSoundsAndWakesOnThePlay) {
    const std::int32_t library = sound.dsInitialize(0);
    const std::int32_t buffer = make(library, levelWav(5000, 0.1));
    ASSERT_NE(buffer, 0);
    sound.dsPlay(buffer);
    // The disk driver writes each block the mixer makes: once the sound has ended and a moment
    // of silence has passed, no more blocks come.
    pause(1200);
    const long asleep = fileSize(outputPath_);
    pause(500);
    EXPECT_EQ(fileSize(outputPath_), asleep) << "the mixer went on making blocks of silence";
    // Woken by the play, the mixer makes the sound in its very first block: in the output the
    // two sounds lie apart by the moment of silence before the sleep, not by the 1.6 s between.
    sound.dsPlay(buffer);
    pause(300);
    sound.dsTerminate(library);
    const std::vector<int> out = output();
    long firstEnd = -1, second = -1;
    for (long i = 1; i < long(out.size()); ++i) {
        if (out[std::size_t(i - 1)] != 0 && out[std::size_t(i)] == 0 && firstEnd < 0) firstEnd = i;
        if (firstEnd >= 0 && out[std::size_t(i - 1)] == 0 && out[std::size_t(i)] != 0) {
            second = i;
            break;
        }
    }
    ASSERT_GE(firstEnd, 0);
    ASSERT_GE(second, 0) << "the second play was not heard";
    EXPECT_LT(second - firstEnd, frames(0.6));
    EXPECT_TRUE(near(out[std::size_t(second)], 5000));
}

TEST_F(SoundTest, InitializeFailsWithoutAnAudioDeviceAndEverythingIsThenIgnored) {
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    const Bytes image = levelWav(3000, 0.1);
    EXPECT_EQ(sound.dsInitialize(0), 0);
    EXPECT_EQ(make(1, image), 0);
    EXPECT_EQ(make(0, image), 0);
    sound.dsPlay(0);
    sound.dsPlayLooping(1);
    sound.dsStop(1);
    sound.dsFree(1);
    sound.dsTerminate(0);
    sound.dsTerminate(1);
}

TEST_F(SoundTest, AnOutputOpenedAheadIsTheOneInitializeTakesAndOneNeverTakenIsClosed) {
    {
        SdlSoundLibrary unused;  // opened ahead, never initialized: closed with the library
        unused.openAhead();
    }
    sound.openAhead();
    sound.openAhead();  // a second call while the first is under way changes nothing
    const std::int32_t library = sound.dsInitialize(0);
    ASSERT_EQ(library, 1);
    const std::int32_t buffer = make(library, levelWav(6000, 0.1));
    ASSERT_NE(buffer, 0);
    sound.dsPlay(buffer);
    pause(300);
    sound.dsTerminate(library);
    const std::vector<int> out = output();
    const Span span = soundingSpan(out);
    ASSERT_GE(span.first, 0) << "nothing reached the output";
    EXPECT_TRUE(near(out[std::size_t(span.first + 100)], 6000));
    EXPECT_NEAR(double(span.last - span.first + 1), frames(0.1), frames(0.002));
}

TEST_F(SoundTest, AFailedOpeningAheadIsToldByInitializeWhichThenTriesAgain) {
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    sound.openAhead();
    EXPECT_EQ(sound.dsInitialize(0), 0);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_EQ(sound.dsInitialize(0), 1);
    sound.dsTerminate(1);
}

TEST_F(SoundTest, DamagedImagesGiveNoBuffer) {
    const std::int32_t library = sound.dsInitialize(0);
    ASSERT_EQ(library, 1);
    const Bytes good = levelWav(1000, 0.005);  // 44-byte header, 220 samples
    ASSERT_NE(make(library, good), 0);

    // Every cut short of the whole image, from nothing to one byte missing.
    for (std::size_t size = 0; size < good.size(); ++size) {
        ASSERT_EQ(sound.dsCreateDSB(library, good.data(), size, 3), 0) << "cut to " << size << " bytes";
    }
    EXPECT_EQ(sound.dsCreateDSB(library, nullptr, good.size(), 3), 0);

    auto with = [&](std::size_t at, std::uint32_t value, int width) {
        Bytes b = good;
        for (int k = 0; k < width; ++k) b[at + std::size_t(k)] = static_cast<unsigned char>(value >> (8 * k));
        return b;
    };
    // Offsets in the image: 0 "RIFF", 8 "WAVE", 12 "fmt ", 16 its size, 20 encoding,
    // 22 channels, 24 rate, 32 block size, 34 bits, 36 "data", 40 its size.
    struct Case {
        const char* what;
        Bytes image;
    };
    Bytes noFormat = good;
    std::copy(good.begin() + 36, good.end(), noFormat.begin() + 12);  // "data" straight after "WAVE"
    noFormat.resize(good.size() - 24);
    const Case cases[] = {
        {"not RIFF", with(0, 'X', 1)},
        {"not WAVE", with(8, 'X', 1)},
        {"data longer than the image", with(40, 2 * 220 + 2, 4)},
        {"data size at the limit", with(40, 0xffffffffu, 4)},
        {"format chunk past the end", with(16, 0xfffffff0u, 4)},
        {"format chunk too short", with(16, 8, 4)},
        {"no channels", with(22, 0, 2)},
        {"rate 0", with(24, 0, 4)},
        {"block size 0", with(32, 0, 2)},
        {"unknown encoding", with(20, 0x1234, 2)},
        {"no format before the data", noFormat},
        {"no data chunk", with(36, 'X', 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(make(library, c.image), 0) << c.what;

    // Random bytes, and random bytes behind a valid-looking RIFF/WAVE header.
    std::uint32_t state = 12345;
    for (std::size_t size : {1u, 12u, 44u, 1000u, 65536u}) {
        Bytes noise(size);
        for (auto& byte : noise) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<unsigned char>(state >> 24);
        }
        EXPECT_EQ(make(library, noise), 0) << size << " random bytes";
        if (size >= 12) {
            std::copy(good.begin(), good.begin() + 12, noise.begin());
            EXPECT_EQ(make(library, noise), 0) << size << " random bytes after a RIFF header";
        }
    }
}

}  // namespace
