// The game's sounds: a sound file too large is refused before anything of it is read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "fake_platform.h"
#include "game/sounds.h"
#include "scratch_folder.h"

using namespace zazu;

TEST(GameSounds, SoundFilesTooLargeAreRefusedBeforeTheyAreRead) {
    zazu::testing::ScratchFolder folder{"sounds", zazu::testing::ScratchFolder::Enter::Yes};
    zazu::testing::FakePlatform win;
    zazu::testing::RecordingSound snd;  // takes any image, so only the size decides
    GameSounds sounds(snd, win);
    sounds.OTO_SHOKIKA();
    // Sparse files: no disk is used, and reading one would only give zeros.
    const struct {
        const char* name;
        off_t size;
        bool loads;
    } cases[] = {
        {"at_limit.wav", off_t(32) << 20, true},
        {"one_byte_over.wav", (off_t(32) << 20) + 1, false},
        {"3GB.wav", off_t(3) << 30, false},
        {"50GB.wav", off_t(50) << 30, false},
    };
    for (const auto& c : cases) {
        const int fd = open(c.name, O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, c.size), 0);
        close(fd);
        EXPECT_EQ(sounds.OTO_YOMIKOMI(c.name, 1) != 0, c.loads) << c.name;
        unlink(c.name);
    }
    EXPECT_TRUE(win.boxes.empty());  // refused quietly, as a damaged sound is
}
