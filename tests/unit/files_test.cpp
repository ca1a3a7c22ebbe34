// The files the game reads and writes outside the record format: replacing a file (its mode,
// symbolic links, leftovers of an interrupted save, syncing), file names shown, code page 932.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "records/text_files.h"

using namespace zazu;

// Every fsync of this program comes here: it notes what was synced, and fails when told to.
namespace {
bool gFailFsync = false;
std::vector<std::string> gSynced;
}  // namespace

extern "C" int fsync(int fd) {
    if (gFailFsync) {
        errno = EIO;
        return -1;
    }
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    gSynced.push_back(n > 0 ? std::string(path, std::size_t(n)) : "?");
    return int(syscall(SYS_fsync, fd));
}

namespace {

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> out;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return out;
    while (const dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.insert(e->d_name);
    closedir(d);
    return out;
}

int openDescriptors() { return int(entries("/proc/self/fd").size()); }

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// A pid that belonged to a process which has ended.
pid_t deadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Each test runs in a fresh working folder.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        oldMask_ = umask(022);
        gFailFsync = false;
        gSynced.clear();
    }
    void TearDown() override {
        gFailFsync = false;
        umask(oldMask_);
    }

    bool save(const std::string& path, const std::string& bytes) {
        std::string why;
        const bool ok = writeFileReplacing(path, bytes, why);
        EXPECT_EQ(ok, why.empty()) << why;
        return ok;
    }

    zazu::testing::ScratchFolder scratch_{"files", zazu::testing::ScratchFolder::Enter::Yes};
    const std::string dir_ = scratch_.path();
    mode_t oldMask_ = 022;
};

}  // namespace

TEST_F(Files, ReplacingKeepsTheModeOfTheFileReplaced) {
    for (mode_t mode : {0600, 0640, 0444, 0664}) {
        const std::string name = "kept-" + std::to_string(mode);
        writeAll(name, "old");
        ASSERT_EQ(chmod(name.c_str(), mode), 0);
        ASSERT_TRUE(save(name, "new"));
        EXPECT_EQ(readAll(name), "new");
        EXPECT_EQ(modeOf(name), mode) << std::oct << mode;
    }
    ASSERT_TRUE(save("fresh", "x"));
    EXPECT_EQ(modeOf("fresh"), mode_t(0644));  // a new file: the usual permissions under the umask
}

TEST_F(Files, ReplacingWritesThroughSymbolicLinksInTheLinkedFilesFolder) {
    ASSERT_EQ(mkdir("a", 0755), 0);
    ASSERT_EQ(mkdir("b", 0755), 0);
    writeAll("b/real", "old");
    ASSERT_EQ(chmod("b/real", 0600), 0);
    ASSERT_EQ(symlink("../b/real", "a/link"), 0);   // relative to the link's folder
    ASSERT_EQ(symlink((dir_ + "/a/link").c_str(), "chain"), 0);  // a link to the link
    ASSERT_EQ(symlink("b/later", "dangling"), 0);

    ASSERT_TRUE(save("a/link", "through the link"));
    ASSERT_TRUE(save("chain", "through two links"));
    ASSERT_TRUE(save("dangling", "made where it points"));

    struct stat st {};
    for (const char* link : {"a/link", "chain", "dangling"}) {
        ASSERT_EQ(lstat(link, &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link << " is still a link";
    }
    EXPECT_EQ(readAll("b/real"), "through two links");
    EXPECT_EQ(modeOf("b/real"), mode_t(0600));
    EXPECT_EQ(readAll("b/later"), "made where it points");
    EXPECT_EQ(entries("a"), (std::set<std::string>{"link"}));
    EXPECT_EQ(entries("b"), (std::set<std::string>{"real", "later"}));

    // A loop of links is refused and changes nothing.
    ASSERT_EQ(symlink("loop2", "loop1"), 0);
    ASSERT_EQ(symlink("loop1", "loop2"), 0);
    std::string why;
    EXPECT_FALSE(writeFileReplacing("loop1", "x", why));
    EXPECT_FALSE(why.empty());
    ASSERT_EQ(lstat("loop1", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(Files, ASaveRemovesLeftoversOfInterruptedSavesAndNothingElse) {
    const std::string dead = std::to_string(deadPid());
    const std::string alive = std::to_string(getppid());
    const std::string leftover = ".zazu-save-" + dead + "-a1B2c3";
    const std::string stillWritten = ".zazu-save-" + alive + "-a1B2c3";  // another game, saving now
    const std::string locked = ".zazu-save-" + dead + "-lOcKed";        // its writer's pid not seen here
    writeAll(leftover, "half a record");
    writeAll(stillWritten, "half a record");
    writeAll(locked, "half a record");
    const int holder = open(locked.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    // Names that are not quite ours, and things of our name that the game never makes.
    const std::vector<std::string> foreign = {
        ".zazu-Ab12Cd",  // an older version's temporary file: its writer cannot be known
        "zazu-save-" + dead + "-a1B2c3",
        ".zazu-save-" + dead + "-a1B2c",
        ".zazu-save-" + dead + "-a1B2c3.bak",
        ".zazu-save-" + dead + "-a1B2c!",
        ".zazu-save--a1B2c3",
        ".zazu-save-0" + dead + "-a1B2c3",
        "keep.棋譜",
    };
    for (const std::string& f : foreign) writeAll(f, "someone's");
    writeAll("target-of-link", "someone's");
    ASSERT_EQ(symlink("target-of-link", (".zazu-save-" + dead + "-LiNk00").c_str()), 0);
    ASSERT_EQ(mkdir((".zazu-save-" + dead + "-FoLder").c_str(), 0755), 0);

    ASSERT_TRUE(save("record.棋譜", "new"));

    std::set<std::string> expected(foreign.begin(), foreign.end());
    expected.insert({stillWritten, locked, "target-of-link", ".zazu-save-" + dead + "-LiNk00",
                     ".zazu-save-" + dead + "-FoLder", "record.棋譜"});
    EXPECT_EQ(entries("."), expected);
    for (const std::string& f : foreign) EXPECT_EQ(readAll(f), "someone's") << f;
    EXPECT_EQ(readAll("target-of-link"), "someone's");
    close(holder);
}

TEST_F(Files, AFailedSyncLeavesTheTargetAndNoDescriptorBehind) {
    writeAll("record", "old");
    const int before = openDescriptors();
    gFailFsync = true;
    std::string why;
    EXPECT_FALSE(writeFileReplacing("record", "new", why));
    gFailFsync = false;
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(readAll("record"), "old");
    EXPECT_EQ(entries("."), (std::set<std::string>{"record"}));

    // A save that works syncs the file, then the folder that now holds it under its name.
    gSynced.clear();
    ASSERT_TRUE(save("record", "new"));
    ASSERT_EQ(gSynced.size(), 2u);
    EXPECT_NE(gSynced[0].find("/.zazu-save-"), std::string::npos) << gSynced[0];
    char real[PATH_MAX];
    ASSERT_NE(realpath(".", real), nullptr);
    EXPECT_EQ(gSynced[1], real);
    EXPECT_EQ(openDescriptors(), before);
}

TEST(FileNames, ShownInUtf8OrDecodedFromCodePage932PartByPart) {
    std::string kanji;
    ASSERT_TRUE(toCp932("将棋", kanji));
    const struct {
        std::string bytes, shown;
    } cases[] = {
        {"将棋.棋譜", "将棋.棋譜"},                     // UTF-8 stays as it is
        {kanji + ".棋譜", "将棋.棋譜"},                  // a code page 932 part, a UTF-8 part
        {kanji + "." + kanji, "将棋.将棋"},
        {"a\xff.txt", "a\xEF\xBF\xBD.txt"},               // what decodes to nothing is marked
        {"\xC0\xAF.棋譜", "ﾀｯ.棋譜"},                    // an overlong "/" is not UTF-8
        {"\xED\xA0\x80", "恝\xEF\xBF\xBD"},                 // nor is a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(shownFileName(c.bytes), c.shown) << c.shown;
    EXPECT_TRUE(isUtf8("\xF4\x8F\xBF\xBF"));
    EXPECT_FALSE(isUtf8("\xF4\x90\x80\x80"));
    EXPECT_FALSE(isUtf8("\xE6\xA3"));
}

// What a name becomes where only code page 932 can be written: each character it lacks (and
// each stray byte) one "?", the rest as it was, however long the text.
TEST(CodePage932, SubsetMarksWhatTheCodePageLacks) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"春の大会 No.1", "春の大会 No.1"},
        {"絵文字😀です", "絵文字?です"},
        {"😀😀", "??"},
        {"a\xff" "b", "a?b"},
        {"\xE6\xA3", "??"},        // a character cut off at the end
        {"ﾌｧｲﾙ\t①", "ﾌｧｲﾙ\t①"},  // half-width kana and the circled digits are in it; a tab is not its concern
    };
    for (const auto& c : cases) EXPECT_EQ(cp932Subset(c.in), c.out) << c.in;
    std::string many;
    for (int i = 0; i < 100000; ++i) many += i % 1000 ? "棋" : "😀";
    const std::string marked = cp932Subset(many);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), '?'), 100);
    EXPECT_EQ(marked.size(), many.size() - 100 * 3);
}

TEST(TextFiles, Cp932BothWays) {
    std::string bytes;
    ASSERT_TRUE(toCp932("背景画=緑ﾊﾝﾃﾞｨ", bytes));
    EXPECT_EQ(bytes.size(), 14u);  // four kanji of two bytes, "=", five half-width kana of one
    EXPECT_EQ(fromCp932(bytes), "背景画=緑ﾊﾝﾃﾞｨ");
    std::string untouched = "keep";
    EXPECT_FALSE(toCp932("emoji 😀", untouched));
    EXPECT_EQ(untouched, "keep");
    // Undecodable bytes become replacement characters, the rest survives.
    EXPECT_EQ(fromCp932(std::string("a\x80\xff" "b", 4)), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}
