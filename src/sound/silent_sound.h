// A sound library that plays nothing: for tests and benchmarks that need no audio.
#pragma once

#include "sound/sound_library.h"

namespace zazu {

class SilentSound : public SoundLibrary {
public:
    std::int32_t dsInitialize(std::int64_t) override { return 1; }  // opens, plays nothing
    std::int32_t dsCreateDSB(std::int32_t, const unsigned char*, std::size_t, std::int32_t) override { return 0; }
    void dsPlay(std::int32_t) override {}
    void dsPlayLooping(std::int32_t) override {}
    void dsStop(std::int32_t) override {}
    void dsFree(std::int32_t) override {}
    void dsTerminate(std::int32_t) override {}
};

}  // namespace zazu
