// Kept games: one file per game, written after every move as 書込 writes it, synced off the
// caller's thread, the newest 200 kept, failures told once.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <ctime>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "folder_contents.h"
#include "scratch_folder.h"
#include "sync_spy.h"
#include "records/kept_games.h"
#include "records/kif.h"
#include "records/move_list.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/moves.h"
#include "rules/rules.h"

using namespace zazu;
using zazu::testing::contents;
using zazu::testing::forgetSyncs;
using zazu::testing::gFailSyncs;
using zazu::testing::gSyncMilliseconds;
using zazu::testing::namesIn;
using zazu::testing::Sync;
using zazu::testing::synced;
using zazu::testing::syncs;

namespace {

// A game of `n` random moves from `start`, sides taking turns, stopping before a king is taken;
// or, with `takeKing`, taking it as soon as it can and ending there.
GameRecord randomGame(int n, unsigned seed, const Position& start = initialStart(), bool takeKing = false) {
    std::mt19937 rng(seed);
    GameRecord g;
    g.start = start;
    Position pos = start;
    bool top = false;
    double clock[2] = {0, 0};
    for (int k = 0; k < n; ++k) {
        Position flags = pos;
        調査_2歩フラグ設定(flags);
        std::vector<Move> moves;
        forEachMove(flags, top, [&](const Move& m) {
            if (absolute(pos.BAN(m.toX, m.toY)) != OU || takeKing) moves.push_back(m);
        });
        if (moves.empty()) break;
        Move m = moves[rng() % moves.size()];
        for (const Move& c : moves)
            if (absolute(pos.BAN(c.toX, c.toY)) == OU) m = c;
        const int taken = pos.BAN(m.toX, m.toY);
        MoveClocks c{clock[0], 0, clock[1], 0};
        clock[top] += double(rng() % 20);
        c.sitaAfter = clock[0], c.ueAfter = clock[1];
        applyLoggedMove(pos, m, taken);
        g.moves.push_back(logEntry(m, StandRows::Kinds, taken, c));
        if (absolute(taken) == OU) break;
        top = !top;
    }
    return g;
}

GameRecord firstMoves(const GameRecord& g, std::size_t n) {
    GameRecord h = g;
    h.moves.resize(std::min(n, g.moves.size()));
    return h;
}

class KeptGamesTest : public ::testing::Test {
protected:
    void TearDown() override {
        gFailSyncs = false;
        gSyncMilliseconds = 0;
    }
    KeptGames store() {
        return KeptGames(folder_, [this](const std::string& m) { reports_.push_back(m); });
    }
    zazu::testing::ScratchFolder scratch_{"kept"};
    const std::string dir_ = scratch_.path();
    const std::string folder_ = dir_ + "/対局記録";
    std::vector<std::string> reports_;
};

const DateTime kBegan{2024, 6, 1, 10, 20, 30};

}  // namespace

TEST(KeptNames, OnlyTheStoresOwnNames) {
    for (const char* n : {"20240601-102030.棋譜", "20240601-102030.kif", "20240601-102030-2.kif", "20240601-102030-17.棋譜",
                          "20240601-102030.対局情報"})
        EXPECT_TRUE(KeptGames::isKeptName(n)) << n;
    for (const char* n : {"20240601-102030.txt", "20240601-102030-1.kif", "20240601-102030-02.kif", "2024061-102030.kif",
                          "x20240601-102030.kif", "20240601-102030.kif.bak", "20240601_102030.kif", "対局.棋譜",
                          "20240601-102030-.kif", ".20240601-102030.kif"})
        EXPECT_FALSE(KeptGames::isKeptName(n)) << n;
}

// After every move the file holds exactly the moves so far, as the record panel reads them.
TEST_F(KeptGamesTest, TheFileHoldsEveryMoveSoFar) {
    const GameRecord game = randomGame(40, 7);
    KeptGames s = store();
    s.beginGame(kBegan);
    for (std::size_t n = 1; n <= game.moves.size(); ++n) {
        ASSERT_TRUE(s.keep(firstMoves(game, n)));
        ASSERT_EQ(namesIn(folder_), std::vector<std::string>{"20240601-102030.棋譜"});
        const ParsedRecord r = parseRecord(contents(s.path()));
        ASSERT_EQ(r.badLine, 0) << r.why;
        ASSERT_EQ(r.moves.size(), n);
    }
    EXPECT_TRUE(reports_.empty());
}

namespace {

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

}  // namespace

namespace {

Position positionAfter(const GameRecord& g, std::size_t n) {
    Position p = g.start;
    for (std::size_t i = 0; i < n && i < g.moves.size(); ++i) applyLoggedMove(p, g.moves[i].move(), g.moves[i].TEJUN_TORI_KOMA);
    return p;
}

// The game's first `n` moves, then `more` random ones of its own from there (n even: the bottom
// side to move), its clocks begun again, so that a KIF file needs notes for some.
GameRecord branch(const GameRecord& g, std::size_t n, int more, unsigned seed) {
    GameRecord b = firstMoves(g, n);
    const GameRecord rest = randomGame(more, seed, positionAfter(g, n));
    b.moves.insert(b.moves.end(), rest.moves.begin(), rest.moves.end());
    return b;
}

// What the writers write of the game: 書込's record file or the KIF writer's file.
std::string writersBytes(const GameRecord& g, bool asRecord) {
    std::string bytes, why;
    if (asRecord) EXPECT_TRUE(KeptGames::recordBytes(g, bytes));
    else EXPECT_TRUE(writeKif(g, bytes, why)) << why;
    return bytes;
}

}  // namespace

// Move by move, with a move made again in place of later ones, the game's end and names changed, a
// record file and a KIF file hold what the writers write of the game so far; the record file is
// added to and cut back in place. A KIF file whose moves need notes (a drop from another stand
// row, clocks begun again), or that ends with the game's end, is written whole for those.
TEST_F(KeptGamesTest, EveryKeepLeavesWhatTheWritersWrite) {
    Position handicap = initialStart();
    handicap.BAN.set(1, 1, KARA);
    for (const Position& start : {initialStart(), handicap}) {
        const bool asRecord = samePlacement(start, initialStart());
        const GameRecord a = randomGame(40, 21, start);
        ASSERT_EQ(a.moves.size(), 40u);
        std::vector<GameRecord> steps;
        for (std::size_t n = 1; n <= 40; ++n) steps.push_back(firstMoves(a, n));
        steps.push_back(firstMoves(a, 30));  // 戻 back to move 30, and on again
        steps.push_back(firstMoves(a, 31));
        const GameRecord b = branch(a, 24, 60, 22);
        for (std::size_t n = 25; n <= b.moves.size(); ++n) steps.push_back(firstMoves(b, n));
        GameRecord dropped = b;  // the drops from another row of the stand
        for (MoveEntry& m : dropped.moves)
            if (m.isDrop())
                m.TEJUN_MOTO_Y = i16(m.TEJUN_MOTO_X == SITA_STAND_X ? (m.TEJUN_MOTO_Y == 8 ? 4 : m.TEJUN_MOTO_Y + 1)
                                                                    : (m.TEJUN_MOTO_Y == 5 ? 1 : m.TEJUN_MOTO_Y + 1));
        ASSERT_FALSE(dropped.moves == b.moves) << "the game has no drop";
        steps.push_back(dropped);
        GameRecord played = dropped;  // who played, where no name was typed: a KIF file's head
        played.senteKnown = "あなた", played.goteKnown = "LEVEL3";
        steps.push_back(played);
        GameRecord finished = played;  // resigned: a KIF file's end and date, nothing in a record
        finished.result = {GameEnd::Resigned, false, 4};
        finished.ended = {2024, 6, 1, 11, 0, 0};
        steps.push_back(finished);
        GameRecord renamed = b;
        renamed.title = "名前の変わった対局";
        steps.push_back(renamed);
        steps.push_back(firstMoves(renamed, 10));

        KeptGames s = store();
        s.beginGame(asRecord ? kBegan : DateTime{2024, 6, 1, 10, 20, 31});
        ino_t inode = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ASSERT_TRUE(s.keep(steps[i])) << i;
            if (asRecord && i == 0) inode = inodeOf(s.path());
            if (asRecord && steps[i].title.empty()) EXPECT_EQ(inodeOf(s.path()), inode) << i;
            s.flush();
            ASSERT_EQ(contents(s.path()), writersBytes(steps[i], asRecord)) << "step " << i;
        }
        EXPECT_EQ(namesIn(folder_).size(), asRecord ? 1u : 2u);
    }
    EXPECT_TRUE(reports_.empty());
}

// A file changed behind the store's back (cut, or another file put under its name) is written
// whole again with the next move.
TEST_F(KeptGamesTest, AFileChangedBehindTheStoresBackIsWrittenWhole) {
    const GameRecord game = randomGame(12, 31);
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(firstMoves(game, 10)));
    ASSERT_EQ(truncate(s.path().c_str(), 20), 0);
    ASSERT_TRUE(s.keep(firstMoves(game, 11)));
    s.flush();
    EXPECT_EQ(contents(s.path()), writersBytes(firstMoves(game, 11), true));
    std::string why;
    ASSERT_TRUE(writeFileReplacing(s.path(), "someone else's", why)) << why;
    ASSERT_TRUE(s.keep(game));
    s.flush();
    EXPECT_EQ(contents(s.path()), writersBytes(game, true));
}

// A kept file cut off anywhere in its last line (a kill between two writes, a power cut, zeros
// where the file system had given it room) reads as the moves before that line, all of them, and
// says where it was cut; a last line of full length without its line end is a whole move. A file
// of another program is read as it always was.
TEST_F(KeptGamesTest, AFileCutInItsLastLineReadsAsTheMovesBeforeIt) {
    Position handicap = initialStart();
    handicap.BAN.set(1, 1, KARA);
    GameRecord finished = randomGame(12, 42, handicap);  // a KIF file that ends with the game's end
    finished.result = {GameEnd::Resigned, true, 2};
    finished.ended = {2024, 6, 1, 12, 0, 0};
    const GameRecord games[3] = {randomGame(12, 41), randomGame(12, 42, handicap), finished};
    for (const GameRecord& g : games) {
        const bool asRecord = samePlacement(g.start, initialStart());
        const bool ends = g.result.end != GameEnd::None;  // the last line is the end's summary
        const std::string bytes = writersBytes(g, asRecord);
        const std::size_t last = bytes.rfind("\r\n", bytes.size() - 3) + 2;  // where the last line begins
        for (std::size_t cut = last; cut <= bytes.size(); ++cut) {
            for (bool zeros : {false, true}) {
                const std::string file = bytes.substr(0, cut) + std::string(zeros ? 4096 - cut % 4096 : 0, '\0');
                // The line is whole once its last character is there (the record's 37th, the time's
                // ")", the summary's "の勝ち"); with nothing of it, the file ends whole a line before.
                const bool whole = cut >= bytes.size() - 2;
                const int lines = int(std::count(bytes.begin(), bytes.end(), '\n'));
                const int torn = whole ? (zeros ? lines + 1 : 0) : cut == last ? (zeros ? lines : 0) : lines;
                std::vector<MoveEntry> moves;
                int tornLine = 0;
                if (asRecord) {
                    const ParsedRecord r = parseRecord(file);
                    ASSERT_EQ(r.badLine, 0) << cut << ": " << r.why;
                    moves = r.moves;
                    tornLine = r.tornLine;
                } else {
                    const KifReading r = readKif(file, KifEncoding::Cp932);
                    ASSERT_EQ(r.badLine, 0) << cut << ": " << r.why;
                    moves = r.game.moves;
                    tornLine = r.tornLine;
                    EXPECT_EQ(r.game.result.end, g.result.end);
                    if (whole) EXPECT_TRUE(r.game.result == g.result);
                }
                const std::size_t expected = whole || ends ? 12 : 11;
                ASSERT_EQ(moves.size(), expected) << "cut at " << cut - last << " of the last line, zeros " << zeros;
                for (std::size_t i = 0; i < expected; ++i) EXPECT_TRUE(moves[i] == wholeSeconds(g.moves[i])) << i;
                EXPECT_EQ(tornLine, torn) << "cut at " << cut - last << ", zeros " << zeros;
            }
        }
    }
    // Another program's files: the last line without its end is read as ever.
    const KifReading other = readKif("手合割：平手\r\n手数----指手--\r\n   1 ７五歩(76)", KifEncoding::Utf8);
    EXPECT_EQ(other.badLine, 0) << other.why;
    EXPECT_EQ(other.game.moves.size(), 1u);
    EXPECT_EQ(other.tornLine, 0);
}


// A start the record format cannot hold is kept as KIF; a finished even game (its last move took
// the king) stays a record, which the record reader reads whole.
TEST_F(KeptGamesTest, OtherStartsAreKeptAsKifFinishedGamesAsRecords) {
    Position start = initialStart();
    start.BAN.set(9, 1, KARA);
    const GameRecord handicap = randomGame(12, 3, start);
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(handicap));
    ASSERT_EQ(namesIn(folder_), std::vector<std::string>{"20240601-102030.kif"});
    const KifReading r = readKif(contents(s.path()), KifEncoding::Cp932);
    ASSERT_EQ(r.badLine, 0) << r.why;
    EXPECT_TRUE(samePlacement(r.game.start, start));
    EXPECT_EQ(r.game.moves.size(), handicap.moves.size());

    // An even game is kept as a record, the move that takes the king included.
    const GameRecord kingGame = randomGame(400, 9, initialStart(), true);
    ASSERT_EQ(absolute(kingGame.moves.back().TEJUN_TORI_KOMA), OU);
    s.beginGame({2024, 6, 1, 10, 20, 33});
    ASSERT_TRUE(s.keep(firstMoves(kingGame, kingGame.moves.size() - 1)));
    EXPECT_EQ(s.path(), folder_ + "/20240601-102033.棋譜");
    ASSERT_TRUE(s.keep(kingGame));
    EXPECT_EQ(s.path(), folder_ + "/20240601-102033.棋譜");
    const ParsedRecord k = parseRecord(contents(s.path()));
    ASSERT_EQ(k.badLine, 0) << k.why;
    EXPECT_EQ(k.moves.size(), kingGame.moves.size());
    const std::vector<std::string> names = namesIn(folder_);
    EXPECT_EQ(std::count(names.begin(), names.end(), "20240601-102033.kif"), 0);
}

// Two games begun in the same second get names of their own.
TEST_F(KeptGamesTest, TwoGamesInOneSecond) {
    KeptGames s = store();
    const GameRecord g = randomGame(3, 1);
    for (int i = 0; i < 3; ++i) {
        s.beginGame(kBegan);
        ASSERT_TRUE(s.keep(g));
    }
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"20240601-102030-2.棋譜", "20240601-102030-3.棋譜",
                                                            "20240601-102030.棋譜"}));
}

namespace {

// Sets when a file was last written: `ago` seconds before now (negative: ahead of now).
void writtenAgo(const std::string& path, long ago) {
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time(nullptr) - ago;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

constexpr long kDay = 24 * 60 * 60;

}  // namespace

// The 201st game removes the oldest one, oldest by the time it was written (not by its name),
// and nothing else, whatever else lies in the folder. Empty files of the store's names hold no
// game: they are not counted, and go unless just written.
TEST_F(KeptGamesTest, TheNewest200Stay) {
    ASSERT_EQ(mkdir(folder_.c_str(), 0777), 0);
    std::vector<std::string> others = {"notes.txt", "20240101-000000.txt", "20240101-000000-01.kif",
                                       "自分の棋譜.棋譜", "20000101-000000.kif.bak"};
    for (const std::string& n : others) {
        std::string why;
        ASSERT_TRUE(writeFileReplacing(folder_ + "/" + n, "x", why)) << why;
        writtenAgo(folder_ + "/" + n, 400 * kDay);
    }
    ASSERT_EQ(mkdir((folder_ + "/19990101-000000.kif").c_str(), 0777), 0);  // a folder with our kind of name
    others.push_back("19990101-000000.kif");
    KeptGames s = store();
    const GameRecord g = randomGame(2, 4);
    auto began = [](int i) { return DateTime{2024, 1 + i / 28 % 12, 1 + i % 28, i % 24, 0, 0}; };
    std::vector<std::string> games;
    for (int i = 0; i < 200; ++i) {
        s.beginGame(began(i));
        ASSERT_TRUE(s.keep(g));
        games.push_back(s.path());
    }
    // Written in the other order than their names, the later names earlier, all days ago.
    for (int i = 0; i < 200; ++i) writtenAgo(games[std::size_t(i)], 2 * kDay + i * 60);
    std::string why;
    for (const char* empty : {"20230101-000000.棋譜", "20230101-000001.kif"}) {
        ASSERT_TRUE(writeFileReplacing(folder_ + "/" + empty, "", why)) << why;
        writtenAgo(folder_ + "/" + empty, 3 * kDay);
    }
    ASSERT_TRUE(writeFileReplacing(folder_ + "/20230101-000002.棋譜", "", why));  // empty, but just written
    std::vector<std::string> before = namesIn(folder_);
    ASSERT_EQ(before.size(), 200 + others.size() + 3);
    s.beginGame(began(200));
    ASSERT_TRUE(s.keep(g));
    std::vector<std::string> after = namesIn(folder_);
    std::vector<std::string> gone, added;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    const std::string oldest = games.back().substr(folder_.size() + 1);
    EXPECT_EQ(gone, (std::vector<std::string>{"20230101-000000.棋譜", "20230101-000001.kif", oldest}));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(folder_ + "/" + added[0], s.path());
    for (const std::string& n : others) EXPECT_NE(std::find(after.begin(), after.end(), n), after.end()) << n;
    EXPECT_EQ(contents(folder_ + "/notes.txt"), "x");
}

// Games named later than the clock (a clock put back, files from another machine): the game
// just played is newer than all of them, and stays when the next game begins.
TEST_F(KeptGamesTest, GamesNamedAheadOfTheClockDoNotPushOutTheGameJustPlayed) {
    ASSERT_EQ(mkdir(folder_.c_str(), 0777), 0);
    const GameRecord g = randomGame(2, 5);
    {
        KeptGames copied = store();
        for (int i = 0; i < 200; ++i) {
            copied.beginGame({2099, 1, 1, 0, i / 60, i % 60});
            ASSERT_TRUE(copied.keep(g));
            writtenAgo(copied.path(), 10 * kDay + i);
        }
    }
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(g));
    const std::string first = s.path();
    EXPECT_EQ(namesIn(folder_).size(), 200u);
    writtenAgo(first, 3 * kDay);  // played days ago, still later than the others
    s.beginGame({2024, 6, 1, 11, 0, 0});
    ASSERT_TRUE(s.keep(g));
    EXPECT_EQ(contents(first), contents(s.path()));
    EXPECT_EQ(namesIn(folder_).size(), 200u);
    // Files written under a clock far ahead of this one count as older than the rest.
    const std::vector<std::string> names = namesIn(folder_);
    for (const std::string& n : names)
        if (folder_ + "/" + n != first && folder_ + "/" + n != s.path()) writtenAgo(folder_ + "/" + n, -30 * kDay);
    s.beginGame({2024, 6, 1, 12, 0, 0});
    ASSERT_TRUE(s.keep(g));
    EXPECT_TRUE(access(first.c_str(), F_OK) == 0);
    EXPECT_EQ(namesIn(folder_).size(), 200u);
}

// A game another program is still writing is never removed, however long ago its last move;
// nor is one written in the last hours. Both go in their turn once neither holds.
TEST_F(KeptGamesTest, NoGameInPlayOrJustWrittenIsRemoved) {
    ASSERT_EQ(mkdir(folder_.c_str(), 0777), 0);
    const GameRecord g = randomGame(2, 6);
    std::vector<std::string> stale;
    {
        KeptGames earlier = store();
        for (int i = 0; i < 199; ++i) {
            earlier.beginGame({2099, 1, 1, 0, i / 60, i % 60});  // named later than the game in play
            ASSERT_TRUE(earlier.keep(g));
            writtenAgo(earlier.path(), 5 * kDay - i);
            stale.push_back(earlier.path());
        }
    }
    KeptGames first = store();  // another program, its game in play for ten days
    first.beginGame({2024, 5, 1, 0, 0, 0});
    ASSERT_TRUE(first.keep(g));
    writtenAgo(first.path(), 10 * kDay);
    KeptGames second = store();
    second.beginGame({2024, 6, 1, 0, 0, 0});
    ASSERT_TRUE(second.keep(g));
    EXPECT_TRUE(access(first.path().c_str(), F_OK) == 0) << "the game in play was removed";
    EXPECT_EQ(namesIn(folder_).size(), 201u);

    // Its program goes on to another game: the game it left is the oldest, and goes with the
    // next game's start, as does the oldest of the others (202 are there).
    const std::string left = first.path();
    first.beginGame({2024, 6, 1, 0, 0, 1});
    second.beginGame({2024, 6, 1, 0, 0, 2});
    ASSERT_TRUE(second.keep(g));
    EXPECT_FALSE(access(left.c_str(), F_OK) == 0);
    EXPECT_FALSE(access(stale[0].c_str(), F_OK) == 0);
    EXPECT_TRUE(access(stale[1].c_str(), F_OK) == 0);
    EXPECT_EQ(namesIn(folder_).size(), 200u);

    // Every other game written in the last hour: none is removed, though 201 are there; once
    // the oldest two were written a day ago, they go.
    for (std::size_t i = 1; i < stale.size(); ++i) writtenAgo(stale[i], 3600 - long(i));
    second.beginGame({2024, 6, 1, 0, 0, 3});
    ASSERT_TRUE(second.keep(g));
    EXPECT_EQ(namesIn(folder_).size(), 201u);
    writtenAgo(stale[1], kDay + 60);
    writtenAgo(stale[2], kDay + 30);
    second.beginGame({2024, 6, 1, 0, 0, 4});
    ASSERT_TRUE(second.keep(g));
    EXPECT_FALSE(access(stale[1].c_str(), F_OK) == 0);
    EXPECT_FALSE(access(stale[2].c_str(), F_OK) == 0);
    EXPECT_EQ(namesIn(folder_).size(), 200u);
}

// A game killed at any moment leaves its file as it was after a complete move.
TEST_F(KeptGamesTest, KilledAfterMoveN) {
    const GameRecord game = randomGame(300, 11);
    for (int round = 0; round < 4; ++round) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            KeptGames s(folder_, nullptr);
            s.beginGame({2024, 6, 2, 0, 0, round});
            for (std::size_t n = 1;; n = n % game.moves.size() + 1) {
                if (!s.keep(firstMoves(game, n))) _exit(2);
                // Tells the parent the move is complete; at a round's chosen move it waits to be killed.
                const unsigned char done = (unsigned char)(n % 256);
                if (write(pipeFd[1], &done, 1) != 1) _exit(3);
                if (round == 0 && n == 57) pause();
            }
        }
        close(pipeFd[1]);
        std::size_t reported = 0;
        unsigned char b = 0;
        const std::size_t wanted = round == 0 ? 57 : 20 + std::size_t(round) * 37;
        while (reported < wanted && read(pipeFd[0], &b, 1) == 1) ++reported;
        if (round > 0) usleep(useconds_t(round) * 700);  // somewhere in a later write
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(pipeFd[0], &b, 1) == 1) ++reported;
        close(pipeFd[0]);
        const std::string path = folder_ + "/20240602-00000" + std::to_string(round) + ".棋譜";
        const ParsedRecord r = parseRecord(contents(path));
        ASSERT_EQ(r.badLine, 0) << r.why;
        // Moves n run 1..300 and round again; the file is the last complete one or the one after.
        const std::size_t last = (reported - 1) % game.moves.size() + 1;
        if (round == 0) EXPECT_EQ(r.moves.size(), 57u);
        else EXPECT_TRUE(r.moves.size() == last || r.moves.size() == last % game.moves.size() + 1)
                 << r.moves.size() << " after " << last;
    }
    // Only the games' files: the temporary files of the killed writes are cleared by the next write.
    KeptGames s = store();
    s.beginGame({2024, 6, 3, 0, 0, 0});
    ASSERT_TRUE(s.keep(randomGame(1, 1)));
    for (const std::string& n : namesIn(folder_)) EXPECT_TRUE(KeptGames::isKeptName(n)) << n;
}

// The caller never waits for a sync, however slow the disk: not for a move added, a file cut back,
// a game's first file or a whole file written again. flush() (a clean exit) waits until the file
// is on the disk.
TEST_F(KeptGamesTest, TheCallerNeverWaitsForTheDiskAndFlushSyncs) {
    gSyncMilliseconds = 20;  // a slow disk
    const GameRecord game = randomGame(30, 51);
    GameRecord named = game;
    named.title = "名前";
    {
        KeptGames s = store();
        s.beginGame(kBegan);
        forgetSyncs();
        for (std::size_t n = 1; n <= 20; ++n) ASSERT_TRUE(s.keep(firstMoves(game, n)));
        ASSERT_TRUE(s.keep(firstMoves(game, 15)));
        ASSERT_TRUE(s.keep(firstMoves(named, 16)));  // written whole
        ASSERT_TRUE(s.keep(firstMoves(named, 17)));  // waits for it to be in place, not on this thread
        for (const Sync& x : syncs()) EXPECT_NE(x.thread, std::this_thread::get_id()) << x.path;
        forgetSyncs();
        ASSERT_TRUE(s.keep(firstMoves(named, 18)));
        s.flush();
        EXPECT_TRUE(synced(s.path()));
        EXPECT_EQ(contents(s.path()), writersBytes(firstMoves(named, 18), true));
    }
}

// A sync that fails is told once, at the next move. A whole file written again that cannot take
// its name (its sync failed) leaves the file before under the name, as it was, and the next move
// writes the whole file again.
TEST_F(KeptGamesTest, AFailedSyncIsToldOnceAndAFileNotPlacedIsWrittenAgain) {
    const GameRecord game = randomGame(14, 52);
    GameRecord named = game;
    named.title = "名前";
    KeptGames s = store();
    s.beginGame(kBegan);
    gFailSyncs = true;
    ASSERT_TRUE(s.keep(firstMoves(game, 10)));
    s.flush();
    ASSERT_TRUE(s.keep(firstMoves(game, 11)));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "対局の記録を書き込めませんでした（" + std::string(std::strerror(EIO)) + "）");
    const std::string eleven = contents(s.path());
    EXPECT_EQ(eleven, writersBytes(firstMoves(game, 11), true));
    ASSERT_TRUE(s.keep(firstMoves(named, 12)));
    s.flush();
    EXPECT_EQ(contents(s.path()), eleven);
    gFailSyncs = false;
    ASSERT_TRUE(s.keep(firstMoves(named, 13)));
    s.flush();
    EXPECT_EQ(contents(s.path()), writersBytes(firstMoves(named, 13), true));
    EXPECT_EQ(reports_.size(), 1u);
    for (const std::string& n : namesIn(folder_)) EXPECT_TRUE(KeptGames::isKeptName(n)) << n;
}


// A full disk: the first failure is told once, the file keeps its last complete move, and the
// next move is kept again once there is room.
TEST_F(KeptGamesTest, AFullDiskIsToldOnce) {
    const GameRecord game = randomGame(30, 2);
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(firstMoves(game, 10)));
    const std::string tenMoves = contents(s.path());

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool eleven = s.keep(firstMoves(game, 11));
    const bool twelve = s.keep(firstMoves(game, 12));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(eleven);
    EXPECT_FALSE(twelve);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].rfind("対局の記録を書き込めませんでした（", 0), 0u) << reports_[0];
    EXPECT_EQ(contents(s.path()), tenMoves);
    ASSERT_TRUE(s.keep(firstMoves(game, 13)));
    EXPECT_EQ(parseRecord(contents(s.path())).moves.size(), 13u);
    EXPECT_EQ(reports_.size(), 1u);
    for (const std::string& n : namesIn(folder_)) EXPECT_TRUE(KeptGames::isKeptName(n)) << n;
}

// A full disk at a game's start leaves no file at all (an empty one would read as a record with
// no moves, and count as a game); the name is taken once the game can be written.
TEST_F(KeptGamesTest, AFullDiskAtTheStartLeavesNoFile) {
    ASSERT_EQ(mkdir(folder_.c_str(), 0777), 0);
    KeptGames s = store();
    s.beginGame(kBegan);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const bool kept = s.keep(randomGame(3, 1));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(kept);
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(namesIn(folder_).empty());
    EXPECT_TRUE(s.path().empty());
    ASSERT_TRUE(s.keep(randomGame(4, 1)));
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"20240601-102030.棋譜"});
    EXPECT_EQ(parseRecord(contents(s.path())).moves.size(), 4u);
}

// A folder that cannot be made: told once, and the game goes on.
TEST_F(KeptGamesTest, NoFolderIsToldOnce) {
    std::string why;
    ASSERT_TRUE(writeFileReplacing(folder_, "a file where the folder would be", why));
    KeptGames s = store();
    s.beginGame(kBegan);
    EXPECT_FALSE(s.keep(randomGame(1, 1)));
    EXPECT_FALSE(s.keep(randomGame(2, 1)));
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_EQ(contents(folder_), "a file where the folder would be");
}


// A finished game kept as a record has beside it what the record cannot say (its end, when, who
// played where no name was typed); the record stays byte for byte as it was. The information is
// read back, and anything that is not such a file is refused whole.
TEST_F(KeptGamesTest, AFinishedRecordHasItsEndBesideIt) {
    GameRecord game = randomGame(6, 12);
    game.began = kBegan;
    game.senteKnown = "あなた", game.goteKnown = "LEVEL3";
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(game));
    // Going on, nothing of that is written.
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"20240601-102030.棋譜"});
    const std::string record = contents(s.path());

    game.result = {GameEnd::Resigned, true, 12.9};
    game.ended = {2024, 6, 1, 10, 45, 0};
    ASSERT_TRUE(s.keep(game));
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"20240601-102030.対局情報", "20240601-102030.棋譜"}));
    EXPECT_EQ(contents(s.path()), record);
    const std::string info = contents(KeptGames::informationPath(s.path()));
    EXPECT_EQ(info, "# zazu: 対局情報（棋譜ファイルに書けないこと）\r\nbegan 2024-06-01 10:20:30\r\n"
                    "ended 2024-06-01 10:45:00\r\nend resigned\r\nwinner top\r\nspent 12\r\n"
                    "sente あなた\r\ngote LEVEL3\r\n");
    GameRecord back;
    ASSERT_TRUE(KeptGames::readInformation(info, back));
    EXPECT_EQ(back.began, game.began);
    EXPECT_EQ(back.ended, game.ended);
    EXPECT_EQ(back.result, (GameResult{GameEnd::Resigned, true, 12}));
    EXPECT_EQ(back.senteKnown, "あなた");
    EXPECT_EQ(back.goteKnown, "LEVEL3");

    const std::string heading = "# zazu: 対局情報（棋譜ファイルに書けないこと）\r\n";
    for (const std::string& bad : {std::string(), std::string("began 2024-06-01 10:20:30\r\n"),
                                   heading + "end given-up\r\n", heading + "winner left\r\n",
                                   heading + "spent -3\r\n", heading + "ended 2024-13-01 00:00:00\r\n",
                                   heading + "sente a\x01b\r\n", heading + "gote " + std::string(300, 'x') + "\r\n"}) {
        GameRecord untouched = game;
        EXPECT_FALSE(KeptGames::readInformation(bad, untouched)) << bad;
        EXPECT_EQ(untouched.senteKnown, "あなた");
    }
    EXPECT_TRUE(KeptGames::readInformation(heading + "end mated\nlater words of a later version\n", back));
    EXPECT_EQ(back.result.end, GameEnd::Mated);

    // A move after the end takes the end back: the move is added to the record, and the
    // information goes; the end again brings it back.
    GameRecord more = randomGame(7, 12);
    more.began = game.began, more.senteKnown = game.senteKnown, more.goteKnown = game.goteKnown;
    ASSERT_TRUE(s.keep(more));
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"20240601-102030.棋譜"});
    std::string moreRecord;
    ASSERT_TRUE(KeptGames::recordBytes(more, moreRecord));
    EXPECT_EQ(contents(s.path()), moreRecord);
    more.result = game.result, more.ended = game.ended;
    ASSERT_TRUE(s.keep(more));
    EXPECT_EQ(contents(KeptGames::informationPath(s.path())), info);

    // A game that must become a KIF file says it all there: the information goes.
    GameRecord kif = game;
    kif.start.BAN.set(9, 1, KARA);
    ASSERT_TRUE(s.keep(kif));
    s.flush();  // the KIF file takes the record's place once it is on the disk
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"20240601-102030.kif"});
    EXPECT_NE(contents(s.path()).find("\x93\x8a\x97\xb9"), std::string::npos);  // 投了 in code page 932
}

// The information goes with its game when the game is old, never before; alone, it holds no game
// and goes once it is not fresh.
TEST_F(KeptGamesTest, TheInformationGoesWithItsGame) {
    ASSERT_EQ(mkdir(folder_.c_str(), 0777), 0);
    GameRecord g = randomGame(2, 13);
    g.result = {GameEnd::KingTaken, false, 0};
    std::vector<std::string> games;
    {
        KeptGames earlier = store();
        for (int i = 0; i < 200; ++i) {
            earlier.beginGame({2024, 1, 1, 0, i / 60, i % 60});
            ASSERT_TRUE(earlier.keep(g));
            writtenAgo(earlier.path(), 3 * kDay - i);
            writtenAgo(KeptGames::informationPath(earlier.path()), 3 * kDay - i);
            games.push_back(earlier.path());
        }
    }
    std::string why;
    const std::string alone = folder_ + "/20230101-000000.対局情報";
    ASSERT_TRUE(writeFileReplacing(alone, "# zazu\r\n", why)) << why;
    writtenAgo(alone, 2 * kDay);
    ASSERT_EQ(namesIn(folder_).size(), 401u);
    KeptGames s = store();
    s.beginGame(kBegan);
    ASSERT_TRUE(s.keep(randomGame(2, 14)));
    EXPECT_FALSE(access(games[0].c_str(), F_OK) == 0);
    EXPECT_FALSE(access(KeptGames::informationPath(games[0]).c_str(), F_OK) == 0);
    EXPECT_TRUE(access(KeptGames::informationPath(games[1]).c_str(), F_OK) == 0);
    EXPECT_FALSE(access(alone.c_str(), F_OK) == 0);
    EXPECT_EQ(namesIn(folder_).size(), 399u);
}

// The last game is the newest file of a game nobody plays: not one another program holds, not
// this store's own while it is played, and never an information file.
TEST_F(KeptGamesTest, TheNewestGameNobodyPlays) {
    KeptGames mine = store();
    EXPECT_EQ(mine.newestGame(false), "");
    GameRecord finished = randomGame(4, 15);
    finished.result = {GameEnd::Resigned, false, 0};
    mine.beginGame(kBegan);
    ASSERT_TRUE(mine.keep(finished));
    const std::string first = mine.path();
    writtenAgo(first, 60);
    EXPECT_EQ(mine.newestGame(false), first);  // this store's own, once ended
    EXPECT_EQ(mine.newestGame(true), "");      // while played

    KeptGames other = store();  // another program, in the middle of a game written since
    other.beginGame({2024, 6, 1, 11, 0, 0});
    ASSERT_TRUE(other.keep(randomGame(3, 16)));
    EXPECT_EQ(mine.newestGame(false), first);
    // The other program goes on to another game: the one it left is newest, and nobody plays it.
    const std::string left = other.path();
    other.beginGame({2024, 6, 1, 12, 0, 0});
    EXPECT_EQ(mine.newestGame(false), left);
    // This store begins a game: its last one is no longer its own to hide.
    mine.beginGame({2024, 6, 1, 13, 0, 0});
    writtenAgo(left, 120);
    EXPECT_EQ(mine.newestGame(true), first);
}
