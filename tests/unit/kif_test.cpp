// KIF files: the notation of single moves, games written and read back, damaged and foreign
// files, and the rows of the move list.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "kif_diagram.h"
#include "opponent/handicap.h"
#include "records/kif.h"
#include "records/move_list.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "rules/moves.h"
#include "rules/rules.h"

using namespace zazu;
using zazu::testing::diagramKif;
using zazu::testing::Placed;

namespace {

// A game built move by move on its own position; each move's piece and capture are read off
// the board, and the mover's clock goes on by `spent` seconds.
struct Builder {
    GameRecord g;
    Position pos;
    double sita = 0, ue = 0;

    explicit Builder(const Position& start = initialStart(), bool topFirst = false) {
        g.start = start;
        g.topFirst = topFirst;
        pos = start;
    }
    // A drop's stand row is logged in the form given: the computer's unless said otherwise.
    Builder& add(const Move& m, double spent, StandRows rows = StandRows::Kinds) {
        const int taken = pos.BAN(m.toX, m.toY);
        double& mine = m.before > 0 ? ue : sita;
        MoveClocks c{sita, 0, ue, 0};
        mine += spent;
        c.sitaAfter = sita, c.ueAfter = ue;
        const MoveFault fault = loggedMoveFault(pos, m, taken);
        EXPECT_TRUE(fault == MoveFault::None || fault == MoveFault::KingTaken) << m.fromX << m.fromY << m.toX << m.toY;
        applyLoggedMove(pos, m, taken);
        g.moves.push_back(logEntry(m, rows, taken, c));
        return *this;
    }
    Builder& move(int fx, int fy, int tx, int ty, bool promote = false, double spent = 1) {
        const int before = pos.BAN(fx, fy);
        return add(Move::onBoard(fx, fy, tx, ty, before, promote ? (before < 0 ? before - 1 : before + 1) : before),
                   spent);
    }
    Builder& drop(bool top, int kind, int tx, int ty, double spent = 1) { return add(Move::drop(kind, top, tx, ty), spent); }
};

Position emptyBoardWithKings() {
    Position p;
    p.BAN.set(5, 8, -OU);
    p.BAN.set(5, 1, OU);
    return p;
}

// Turned round as the board reversal turns it: half a turn, and the sides exchange pieces and hands.
Position reversed(Position p) {
    turnRound(p);
    return p;
}

Position withHandicap(int step) {
    Position p = initialStart();
    for (int s = 1; s <= (step < 0 ? -step : step); ++s) {
        const Rung& r = rungOf(step < 0 ? -s : s);
        p.BAN.set(r.x, r.y, KARA);
    }
    return p;
}

KifReading roundTrip(const GameRecord& g) {
    std::string bytes, why;
    EXPECT_TRUE(writeKif(g, bytes, why)) << why;
    return readKif(bytes, KifEncoding::Cp932);
}

void expectSameGame(const GameRecord& read, const GameRecord& g, const std::string& what) {
    EXPECT_TRUE(samePlacement(read.start, g.start)) << what;
    EXPECT_EQ(read.start.SITA_MOCHI_SU, g.start.SITA_MOCHI_SU) << what;
    EXPECT_EQ(read.start.UE_MOCHI_SU, g.start.UE_MOCHI_SU) << what;
    EXPECT_EQ(read.topFirst, firstMoverIsTop(g)) << what;
    EXPECT_EQ(read.goteFirst, g.goteFirst) << what;
    EXPECT_EQ(read.title, g.title) << what;
    EXPECT_EQ(read.sente, g.sente) << what;
    EXPECT_EQ(read.gote, g.gote) << what;
    EXPECT_TRUE(read.began == g.began) << what;
    EXPECT_TRUE(read.ended == g.ended) << what;
    EXPECT_EQ(int(read.result.end), int(g.result.end)) << what;
    EXPECT_EQ(read.result.topWon, g.result.topWon) << what;
    EXPECT_EQ(read.result.spent, std::trunc(g.result.spent)) << what;
    ASSERT_EQ(read.moves.size(), g.moves.size()) << what;
    for (std::size_t i = 0; i < g.moves.size(); ++i)
        EXPECT_TRUE(read.moves[i] == wholeSeconds(g.moves[i])) << what << ": move " << i + 1;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZAZU_SOURCE_DIR) + "/tests/unit/kif_fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(KifNotation, MovesAsPlayersWriteThem) {
    struct Case {
        const char* what;
        Builder game;
        const char* last;  // the last move's notation
    };
    Position silvers = emptyBoardWithKings();
    silvers.BAN.set(3, 4, -GIN);
    silvers.BAN.set(7, 5, GIN);
    Position pawns = emptyBoardWithKings();
    pawns.BAN.set(2, 2, -HU);
    pawns.BAN.set(8, 3, -KEI);
    pawns.BAN.set(4, 4, -GIN);
    pawns.BAN.set(1, 1, KYOU);
    pawns.BAN.set(6, 5, -KEI);
    Position hands = emptyBoardWithKings();
    hands.SITA_MOCHI.set(5, 1);
    hands.SITA_MOCHI_SU = 1;
    Position promoted = emptyBoardWithKings();
    promoted.BAN.set(6, 3, -NARIGIN);
    promoted.BAN.set(4, 2, -TO);
    promoted.UE_MOCHI.set(1, 1);
    promoted.UE_MOCHI_SU = 1;
    Case cases[] = {
        {"the first pawn move", Builder().move(7, 6, 7, 5), "３五歩(36)"},
        {"the reply", Builder().move(7, 6, 7, 5).move(3, 3, 3, 4), "７四歩(73)"},
        {"a recapture on the same square", Builder().move(5, 6, 5, 5).move(5, 3, 5, 4).move(5, 5, 5, 4),
         "同　歩(55)"},
        {"a move beside the last one is no recapture", Builder().move(5, 6, 5, 5).move(4, 3, 4, 4).move(5, 5, 5, 4).move(4, 4, 4, 5),
         "６五歩(64)"},
        {"a drop", Builder(hands).drop(false, 5, 5, 5), "５五金打"},
        {"a silver promoting into the zone", Builder(silvers).move(3, 4, 3, 3, true), "７三銀成(74)"},
        {"a silver declining", Builder(silvers).move(3, 4, 3, 3, false), "７三銀不成(74)"},
        {"a silver promoting out of the zone", Builder(silvers).move(3, 4, 3, 3).move(7, 5, 7, 6).move(3, 3, 2, 4, true),
         "８四銀成(73)"},
        {"a top silver declining in its zone", Builder(silvers).move(3, 4, 3, 3).move(7, 5, 6, 6), "４六銀不成(35)"},
        {"a pawn forced to promote", Builder(pawns).move(2, 2, 2, 1, true), "８一歩成(82)"},
        {"a knight forced to promote", Builder(pawns).move(8, 3, 7, 1, true), "３一桂成(23)"},
        {"a silver that may stay", Builder(pawns).move(8, 3, 9, 1, true).move(1, 1, 1, 2).move(4, 4, 4, 3), "６三銀不成(64)"},
        {"a knight that may stay", Builder(pawns).move(6, 5, 5, 3), "５三桂不成(45)"},
        {"a promoted silver and a tokin move", Builder(promoted).move(6, 3, 6, 2), "４二成銀(43)"},
        {"a tokin", Builder(promoted).move(4, 2, 4, 1), "６一と(62)"},
        {"a top drop", Builder(promoted).move(4, 2, 4, 1).drop(true, 1, 9, 5), "１五歩打"},
        {"a king", Builder().move(5, 8, 4, 7), "６七玉(58)"},
        // After 後手 against the computer the top side moves first and is 先手: its view is used.
        {"the top side first: its pawn", Builder(initialStart(), true).move(3, 3, 3, 4), "３五歩(36)"},
        {"the top side first: the reply", Builder(initialStart(), true).move(3, 3, 3, 4).move(7, 6, 7, 5), "７四歩(73)"},
        {"the top side first: its king", Builder(initialStart(), true).move(5, 1, 6, 2), "６七玉(58)"},
        {"the top side first: a capture and its recapture",
         Builder(initialStart(), true).move(5, 3, 5, 4).move(5, 6, 5, 5).move(5, 4, 5, 5).move(6, 8, 5, 7).move(5, 5, 5, 6)
             .move(5, 7, 5, 6), "同　金(52)"},
    };
    for (Case& c : cases) EXPECT_EQ(kifMoveText(c.game.g, c.game.g.moves.size() - 1), c.last) << c.what;
}

TEST(KifFile, HeaderAndMoveLines) {
    Builder b;
    b.g.title = "第一局";
    b.g.sente = "先手さん";
    b.g.gote = "COM";
    b.g.began = {2024, 5, 1, 9, 8, 7};
    b.move(7, 6, 7, 5, false, 3.7).move(3, 3, 3, 4, false, 75).move(7, 5, 7, 4, false, 3600);
    std::string text, why;
    ASSERT_TRUE(kifText(b.g, text, why));
    EXPECT_EQ(text,
              "# ---- zazu 棋譜ファイル ----\r\n"
              "開始日時：2024/05/01 09:08:07\r\n"
              "棋戦：第一局\r\n"
              "手合割：平手\r\n"
              "先手：先手さん\r\n"
              "後手：COM\r\n"
              "手数----指手---------消費時間--\r\n"
              "   1 ３五歩(36)    ( 0:03/00:00:03)\r\n"
              "   2 ７四歩(73)    ( 1:15/00:01:15)\r\n"
              "   3 ３四歩(35)    (60:00/01:00:03)\r\n");
    std::string bytes;
    ASSERT_TRUE(writeKif(b.g, bytes, why));
    EXPECT_EQ(fromCp932(bytes), text);
    EXPECT_NE(bytes, text);  // code page 932, not UTF-8

    b.g.sente = "名前\n二行目";
    EXPECT_FALSE(kifText(b.g, text, why));
    EXPECT_EQ(why, "先手に制御文字（改行やﾀﾌﾞなど）は使えません");
    b.g.sente = "😀";
    bytes = "unchanged";
    EXPECT_FALSE(writeKif(b.g, bytes, why));
    EXPECT_EQ(why, "先手にKIFに書けない文字があります");
    EXPECT_EQ(bytes, "unchanged");
}

// The end of a game: the dates, the loser's 投了 or 詰み line and the summary naming the winner,
// from 先手's view; each comes back as written.
TEST(KifFile, TheEndOfTheGame) {
    Builder three;
    three.move(7, 6, 7, 5, false, 3.7).move(3, 3, 3, 4, false, 75).move(7, 5, 7, 4, false, 3600);
    Position gold = emptyBoardWithKings();
    gold.BAN.set(5, 2, -KIN);
    const struct {
        const char* what;
        GameRecord game;
        GameResult result;
        const char* tail;  // the lines after the moves' last line
    } cases[] = {
        {"後手 resigns", three.g, {GameEnd::Resigned, false, 12.9},
         "   4 投了          ( 0:12/00:01:27)\r\nまで3手で先手の勝ち\r\n"},
        {"先手 resigns", three.g, {GameEnd::Resigned, true, 5},
         "   4 投了          ( 0:05/01:00:08)\r\nまで3手で後手の勝ち\r\n"},
        {"後手 is mated", three.g, {GameEnd::Mated, false, 0},
         "   4 詰み          ( 0:00/00:01:15)\r\nまで3手で先手の勝ち\r\n"},
        {"the top side moved first and is 先手", Builder(initialStart(), true).move(3, 3, 3, 4).g,
         {GameEnd::Resigned, true, 0}, "   2 投了          ( 0:00/00:00:00)\r\nまで1手で先手の勝ち\r\n"},
        {"a king taken", Builder(gold).move(5, 2, 5, 1).g, {GameEnd::KingTaken, false, 0},
         "   1 ５一金(52)    ( 0:01/00:00:01)\r\nまで1手で先手の勝ち\r\n"},
        {"a resignation before the first move", GameRecord{}, {GameEnd::Resigned, true, 0},
         "手数----指手---------消費時間--\r\n   1 投了          ( 0:00/00:00:00)\r\nまで0手で後手の勝ち\r\n"},
    };
    for (const auto& c : cases) {
        GameRecord g = c.game;
        g.result = c.result;
        g.sente = "あなた";
        g.gote = "LEVEL3";
        g.began = {2024, 5, 1, 9, 8, 7};
        g.ended = {2024, 5, 1, 10, 0, 0};
        std::string text, why;
        ASSERT_TRUE(kifText(g, text, why)) << c.what;
        const std::string tail = c.tail;
        ASSERT_GE(text.size(), tail.size()) << c.what;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.what << "\n" << text;
        EXPECT_EQ(text.find("# ---- zazu 棋譜ファイル ----\r\n開始日時：2024/05/01 09:08:07\r\n終了日時：2024/05/01 10:00:00\r\n"),
                  0u) << c.what;
        EXPECT_NE(text.find("先手：あなた\r\n後手：LEVEL3\r\n"), std::string::npos) << c.what;
        const KifReading r = roundTrip(g);
        ASSERT_EQ(r.badLine, 0) << c.what << ": " << r.why << "\n" << text;
        expectSameGame(r.game, g, c.what);
        std::string again;
        ASSERT_TRUE(kifText(r.game, again, why));
        EXPECT_EQ(again, text) << c.what;
    }
}

// The players the game knows (the person and the computer's level) are named where no name was
// given, never over one; what is read back is written again the same, the result with it.
TEST(KifFile, PlayersTheGameKnows) {
    Builder b;
    b.move(7, 6, 7, 5, false, 2).move(3, 3, 3, 4, false, 1);
    b.g.result = {GameEnd::Resigned, true, 4};
    b.g.senteKnown = "あなた", b.g.goteKnown = "ENGINE2";
    std::string text, why;
    ASSERT_TRUE(kifText(b.g, text, why)) << why;
    EXPECT_NE(text.find("先手：あなた\r\n後手：ENGINE2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("まで2手で後手の勝ち\r\n"), std::string::npos) << text;
    const KifReading r = roundTrip(b.g);
    ASSERT_EQ(r.badLine, 0) << r.why;
    EXPECT_EQ(r.game.sente, "あなた");
    EXPECT_EQ(r.game.gote, "ENGINE2");
    EXPECT_EQ(r.game.result, b.g.result);
    std::string again;
    ASSERT_TRUE(kifText(r.game, again, why));
    EXPECT_EQ(again, text);

    b.g.gote = "後手さん";
    ASSERT_TRUE(kifText(b.g, text, why));
    EXPECT_NE(text.find("先手：あなた\r\n後手：後手さん\r\n"), std::string::npos) << text;
    b.g.senteKnown = "a\nb";
    EXPECT_FALSE(kifText(b.g, text, why));
}

// A handicap and a turned start are written as a diagram from 先手's view, with the hands.
TEST(KifFile, DiagramOfTheStart) {
    Position start = withHandicap(2);
    start.SITA_MOCHI.set(2, 2), start.SITA_MOCHI.set(5, 0), start.SITA_MOCHI_SU = 2;
    GameRecord g;
    g.start = start;
    std::string text, why;
    ASSERT_TRUE(kifText(g, text, why));
    EXPECT_NE(text.find("後手の持駒：なし\r\n"
                        "  ９ ８ ７ ６ ５ ４ ３ ２ １\r\n"
                        "+---------------------------+\r\n"
                        "| ・v桂v銀v金v玉v金v銀v桂 ・|一\r\n"
                        "| ・ ・ ・ ・ ・ ・ ・ ・ ・|二\r\n"
                        "|v歩v歩v歩v歩v歩v歩v歩v歩v歩|三\r\n"
                        "| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\r\n"
                        "| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\r\n"
                        "| 歩 歩 歩 歩 歩 歩 歩 歩 歩|六\r\n"
                        "| ・ ・ ・ ・ ・ ・ ・ ・ ・|七\r\n"
                        "| 香 桂 銀 金 玉 金 銀 桂 香|八\r\n"
                        "+---------------------------+\r\n"
                        "先手の持駒：香二　\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("手合割"), std::string::npos);
    EXPECT_EQ(text.find("#zazu"), std::string::npos);

    // The top side to move first: the diagram is turned, so the top side's pieces are 先手's.
    g.topFirst = true;
    ASSERT_TRUE(kifText(g, text, why));
    EXPECT_NE(text.find("後手の持駒：香二　\r\n"), std::string::npos);
    EXPECT_NE(text.find("|v香v桂v銀v金v玉v金v銀v桂v香|一\r\n"), std::string::npos);
    EXPECT_NE(text.find("| ・ 桂 銀 金 玉 金 銀 桂 ・|八\r\n"), std::string::npos);
    EXPECT_NE(text.find("#zazu:先手 上\r\n"), std::string::npos);
    const KifReading r = readKif(text, KifEncoding::Utf8);
    ASSERT_EQ(r.badLine, 0) << r.why;
    expectSameGame(r.game, g, "turned diagram");

    // The initial board with a piece in hand is another start too.
    GameRecord hand;
    hand.start.UE_MOCHI.set(1, 1), hand.start.UE_MOCHI_SU = 1;
    ASSERT_TRUE(kifText(hand, text, why));
    EXPECT_NE(text.find("後手の持駒：歩　\r\n  ９ ８"), std::string::npos) << text;
    EXPECT_EQ(text.find("手合割"), std::string::npos);
}

// Games of random moves from every kind of start come back with the same log, start and header.
TEST(KifFile, GamesComeBackAsTheyWere) {
    std::mt19937 rng(141414);
    int drops = 0, promotions = 0, kings = 0, notes = 0, turned = 0, ends = 0;
    for (int game = 0; game < 120; ++game) {
        Position start = initialStart();
        const int kind = game % 4;
        if (kind == 1) start = withHandicap(int(rng() % 17) - 8);
        Builder b(start, rng() % 2 == 0);
        b.g.title = game % 3 ? "練習対局" : "";
        b.g.sente = "先手" + std::to_string(game);
        b.g.gote = game % 2 ? "ＣＯＭ" : "";
        if (game % 5) b.g.began = {2020 + game % 5, 1 + game % 12, 1 + game % 28, game % 24, game % 60, (game * 7) % 60};
        b.g.goteFirst = rng() % 6 == 0;
        const bool twoPeople = rng() % 2;  // top drops logged with the stand row clicked
        bool top = b.g.topFirst;
        const int length = kind == 2 ? 0 : int(rng() % 160);
        for (int k = 0; k < length; ++k) {
            if (kind == 3 && k == 20) {
                // Reversed here: the log starts again from the turned position.
                b = Builder(reversed(b.pos), !top);
                top = !top;
                b.g.title = "反転";
                b.sita = rng() % 50, b.ue = rng() % 50;
            }
            Position flags = b.pos;
            調査_2歩フラグ設定(flags);
            std::vector<Move> moves;
            forEachMove(flags, top, [&](const Move& m) { moves.push_back(m); });
            if (moves.empty()) break;
            const Move m = moves[rng() % moves.size()];
            drops += m.isDrop();
            promotions += m.promotes();
            // Whole seconds mostly, fractions now and then (files keep whole seconds).
            b.add(m, rng() % 8 == 0 ? double(rng() % 100000) / 1000 : double(rng() % 200),
                  twoPeople ? StandRows::Clicked : StandRows::Kinds);
            if (absolute(b.g.moves.back().TEJUN_TORI_KOMA) == OU) {
                ++kings;
                break;
            }
            if (rng() % 25 != 0) top = !top;  // now and then the same side again
        }
        if (b.g.moves.size() > 1 && rng() % 4 == 0) {
            b.g.moves[1].TEJUN_UE_JIKAN_ATO += 5;  // clocks the times of the moves do not give
            b.g.moves[1].TEJUN_SITA_JIKAN_MAE -= 2;
        }
        // An end as the game gives it: a king taken, or a side resigned or mated (of either side:
        // the file says who won).
        const bool kingTaken = !b.g.moves.empty() && absolute(b.g.moves.back().TEJUN_TORI_KOMA) == OU;
        if (kingTaken && rng() % 3) {
            b.g.result = {GameEnd::KingTaken, b.g.moves.back().byTop(), 0};
        } else if (!kingTaken && rng() % 2) {
            b.g.result.end = rng() % 2 ? GameEnd::Resigned : GameEnd::Mated;
            b.g.result.topWon = rng() % 2;
            b.g.result.spent = rng() % 3 ? double(rng() % 5000) / 10 : 0;
        }
        ends += b.g.result.end != GameEnd::None;
        if (game % 3 == 0) b.g.ended = {2024, 12, 31, 23, 59, int(rng() % 60)};
        std::string text, why;
        ASSERT_TRUE(kifText(b.g, text, why));
        notes += text.find("#zazu:打") != std::string::npos || text.find("#zazu:時間") != std::string::npos;
        turned += kifSenteIsTop(b.g);
        const KifReading r = roundTrip(b.g);
        ASSERT_EQ(r.badLine, 0) << "game " << game << ": " << r.why << "\n" << text;
        expectSameGame(r.game, b.g, "game " + std::to_string(game));
        // Written again, the game read is the same text.
        std::string again;
        ASSERT_TRUE(kifText(r.game, again, why));
        EXPECT_EQ(again, text) << "game " << game;
        // The same text in UTF-8, as ".kifu", reads the same.
        const KifReading u = readKif(text, KifEncoding::Utf8);
        ASSERT_EQ(u.badLine, 0) << u.why;
        expectSameGame(u.game, b.g, "kifu " + std::to_string(game));
        // Following the moves read from the start read gives the position the game reached.
        Position pos = r.game.start;
        for (const MoveEntry& m : r.game.moves) applyLoggedMove(pos, m.move(), m.TEJUN_TORI_KOMA);
        EXPECT_TRUE(samePlacement(pos, b.pos)) << "game " << game;
    }
    EXPECT_GT(drops, 50);
    EXPECT_GT(promotions, 20);
    EXPECT_GT(kings, 0);
    EXPECT_GT(notes, 5);
    EXPECT_GT(turned, 20);
    EXPECT_GT(ends, 30);
}

// Files written by other programs, in either encoding, with what they add around the moves.
TEST(KifReader, ReadsFilesOfOtherPrograms) {
    const struct {
        const char* file;
        KifEncoding encoding;
        std::size_t moves;
        const char* lastMove;
    } good[] = {
        {"other_program.kif", KifEncoding::Cp932, 6, "同　桂(21)"},
        {"other_program.kifu", KifEncoding::Utf8, 6, "同　桂(21)"},
        {"bom.kif", KifEncoding::Cp932, 1, "３五歩(36)"},
        {"diagram_gote_to_move.kifu", KifEncoding::Utf8, 2, "５五金打"},
    };
    for (const auto& c : good) {
        const KifReading r = readKif(fixture(c.file), c.encoding);
        ASSERT_EQ(r.badLine, 0) << c.file << ": " << r.why;
        ASSERT_EQ(r.game.moves.size(), c.moves) << c.file;
        EXPECT_EQ(kifMoveText(r.game, c.moves - 1), c.lastMove) << c.file;
    }
    const KifReading r = readKif(fixture("other_program.kif"), KifEncoding::Cp932);
    EXPECT_EQ(r.game.title, "練習");
    EXPECT_EQ(r.game.sente, "佐藤");
    EXPECT_EQ(r.game.gote, "鈴木");
    EXPECT_TRUE(r.game.began == (DateTime{2023, 11, 3, 14, 0, 5}));
    EXPECT_EQ(r.game.moves[0].TEJUN_SITA_JIKAN_ATO, 12);
    EXPECT_EQ(r.game.moves[3].TEJUN_UE_JIKAN_ATO, 65);
    // 後手 to move in the diagram: the top side moves first, and drops by turn.
    const KifReading d = readKif(fixture("diagram_gote_to_move.kifu"), KifEncoding::Utf8);
    EXPECT_TRUE(d.game.topFirst);
    EXPECT_EQ(d.game.moves[0].TEJUN_MAE_KOMA, KIN);
    EXPECT_EQ(d.game.moves[1].TEJUN_MAE_KOMA, -KIN);
    EXPECT_EQ(d.game.start.SITA_MOCHI(5), 1);
    EXPECT_EQ(d.game.start.UE_MOCHI(5), 1);
}

// The ends other programs write, and what reading makes of an end it cannot use.
TEST(KifReader, TheEndOfTheGame) {
    const KifReading other = readKif(fixture("other_program.kifu"), KifEncoding::Utf8);
    ASSERT_EQ(other.badLine, 0) << other.why;
    EXPECT_TRUE(other.game.ended == (DateTime{2023, 11, 3, 15, 0, 0}));
    EXPECT_TRUE(other.game.result == (GameResult{GameEnd::Resigned, true, 1}));  // 後手 is our top side

    const std::string two = "1 ７五歩(76)\r\n2 ３四歩(33)\r\n";
    const struct {
        std::string text;
        GameResult result;
    } cases[] = {
        // Without a summary the side to move lost (the bottom side, 先手, after two moves).
        {two + "3 投了\r\n", {GameEnd::Resigned, true, 0}},
        {two + "3 投了 ( 1:05/00:01:05)\r\n", {GameEnd::Resigned, true, 65}},
        {two + "3 詰み\r\n", {GameEnd::Mated, true, 0}},
        {"1 ７五歩(76)\r\n2 投了\r\n", {GameEnd::Resigned, false, 0}},
        // The summary names the winner, after comments; what follows it is not read.
        {two + "3 投了\r\n*感想\r\n\r\nまで2手で先手の勝ち\r\n4 ?\r\n", {GameEnd::Resigned, false, 0}},
        {two + "3 投了\r\nまで2手で下手の勝ち\r\n", {GameEnd::Resigned, false, 0}},
        // A summary of another count or form is passed over; so is one with no end before it.
        {two + "3 投了\r\nまで5手で先手の勝ち\r\n", {GameEnd::Resigned, true, 0}},
        {two + "3 投了\r\nまで2手で詰み\r\n", {GameEnd::Resigned, true, 0}},
        {two + "まで2手で先手の勝ち\r\n", {}},
        {two + "3 中断\r\nまで2手で中断\r\n", {}},
        {two + "3 切れ負け\r\nまで2手で後手の勝ち\r\n", {}},
        // After an end, even bytes that are no UTF-8 are not read.
        {two + "3 投了\r\n\xff\xfe\r\n", {GameEnd::Resigned, true, 0}},
    };
    for (const auto& c : cases) {
        const KifReading r = readKif(c.text, KifEncoding::Utf8);
        ASSERT_EQ(r.badLine, 0) << c.text << r.why;
        EXPECT_EQ(r.game.moves.size(), c.text.find("1 ７五歩(76)\r\n2 投了") == 0 ? 1u : 2u) << c.text;
        EXPECT_TRUE(r.game.result == c.result) << c.text << ": " << int(r.game.result.end) << " " << r.game.result.topWon
                                               << " " << r.game.result.spent;
    }
}

// Damaged and foreign files are refused at their first bad line, saying why.
TEST(KifReader, RefusesBadFilesWithTheLineAndTheReason) {
    const struct {
        const char* file;
        KifEncoding encoding;
        int line;
        const char* why;
    } bad[] = {
        {"shogi_9x9.kif", KifEncoding::Cp932, 7, "移動元に駒がありません"},
        {"csa.kif", KifEncoding::Cp932, 1, "棋譜の行として読めません"},
        {"nine_rows.kifu", KifEncoding::Utf8, 12, "局面図の段が多すぎます（この盤は８段です）"},
        {"rook_drop.kifu", KifEncoding::Utf8, 6, "この盤にない駒の指し手です"},
        {"handicap_name.kifu", KifEncoding::Utf8, 5, "手合割「香落ち」はこの盤にありません（局面図が要ります）"},
        {"skipped_number.kifu", KifEncoding::Utf8, 7, "手数が 2 になっていません"},
        {"illegal_step.kifu", KifEncoding::Utf8, 6, "その駒はそこへ動けません"},
        {"wrong_piece.kifu", KifEncoding::Utf8, 6, "移動元の駒が指し手の駒と違います"},
        {"row_nine.kifu", KifEncoding::Utf8, 6, "移動先の段が盤の外です（この盤は八段までです）"},
        {"after_king.kifu", KifEncoding::Utf8, 16, "王が取られた後に指し手があります"},
        {"bad_bytes.kifu", KifEncoding::Utf8, 6, "UTF-8 として読めない文字があります"},
        {"bad_bytes.kif", KifEncoding::Cp932, 6, "移動先の筋が読めません"},
        {"two_kings.kifu", KifEncoding::Utf8, 14, "局面図の玉が一枚ずつではありません"},
        {"bad_time.kifu", KifEncoding::Utf8, 6, "消費時間が読めません"},
        {"bad_note.kifu", KifEncoding::Utf8, 4, "補足の行（打）が正しくありません"},
        {"recapture_first.kifu", KifEncoding::Utf8, 6, "「同」の前に指し手がありません"},
        {"empty_hand_drop.kifu", KifEncoding::Utf8, 6, "打つ駒が持ち駒にありません"},
    };
    for (const auto& c : bad) {
        const std::string bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        const KifReading r = readKif(bytes, c.encoding);
        EXPECT_EQ(r.badLine, c.line) << c.file << ": " << r.why;
        EXPECT_EQ(r.why, c.why) << c.file;
        EXPECT_TRUE(r.game.moves.empty()) << c.file;
    }
    // Nothing at all is an even game with no moves; so is a header only.
    EXPECT_EQ(readKif("", KifEncoding::Cp932).badLine, 0);
    EXPECT_TRUE(samePlacement(readKif("", KifEncoding::Cp932).game.start, initialStart()));
}

namespace {

}  // namespace

// Reading applies the rules play applies: no move leaves a pawn, lance or knight unpromoted where
// it could never move again, and a diagram holds no such piece and no two unpromoted pawns of one
// side in a column. What fails is refused at its line, with the reason.
TEST(KifReader, RefusesWhatPlayForbids) {
    const std::string mustPromote = "その駒は成らずにそこへは動けません";
    const struct {
        std::vector<Placed> pieces;
        std::vector<std::string> moves;
        int line;  // 0: read
        std::string why;
    } cases[] = {
        {{{5, 3, " 歩"}}, {"1 ５二歩(53)", "2 ９二玉(91)", "3 ５一歩不成(52)"}, 17, mustPromote},
        {{{5, 3, " 歩"}}, {"1 ５二歩(53)", "2 ９二玉(91)", "3 ５一歩(52)"}, 17, mustPromote},
        {{{5, 3, " 歩"}}, {"1 ５二歩(53)", "2 ９二玉(91)", "3 ５一歩成(52)"}, 0, ""},
        {{{4, 4, " 桂"}}, {"1 ３二桂不成(44)"}, 15, mustPromote},
        {{{4, 4, " 桂"}}, {"1 ３二桂成(44)"}, 0, ""},
        {{{4, 5, " 桂"}}, {"1 ３三桂不成(45)"}, 0, ""},
        {{{1, 5, " 香"}}, {"1 １一香(15)"}, 15, mustPromote},
        {{{1, 5, " 香"}}, {"1 １二香(15)"}, 0, ""},
        {{{1, 7, "v歩"}}, {"1 ５七玉(58)", "2 １八歩(17)"}, 16, mustPromote},
        {{{5, 1, " 歩"}}, {}, 4, "局面図の先手の５一歩は動けない駒です（成っていない駒は置けません）"},
        {{{5, 1, " と"}}, {}, 0, ""},
        {{{2, 2, " 桂"}}, {}, 5, "局面図の先手の２二桂は動けない駒です（成っていない駒は置けません）"},
        {{{3, 7, "v桂"}}, {"1 ５七玉(58)"}, 10, "局面図の後手の３七桂は動けない駒です（成っていない駒は置けません）"},
        {{{1, 8, "v香"}}, {}, 11, "局面図の後手の１八香は動けない駒です（成っていない駒は置けません）"},
        {{{7, 4, " 歩"}, {7, 6, " 歩"}}, {}, 9, "局面図の先手の歩が二歩になっています（７筋）"},
        {{{2, 2, "v歩"}, {2, 5, "v歩"}}, {}, 8, "局面図の後手の歩が二歩になっています（２筋）"},
        {{{7, 4, " と"}, {7, 6, " 歩"}}, {}, 0, ""},
        {{{7, 4, "v歩"}, {7, 6, " 歩"}}, {}, 0, ""},
    };
    for (const auto& c : cases) {
        const std::string text = diagramKif(c.pieces, c.moves);
        const KifReading r = readKif(text, KifEncoding::Utf8);
        EXPECT_EQ(r.badLine, c.line) << text << r.why;
        EXPECT_EQ(r.why, c.why) << text;
        EXPECT_EQ(r.diagram, c.line == 0) << text;
        if (c.line) EXPECT_TRUE(r.game.moves.empty());
        else EXPECT_EQ(r.game.moves.size(), c.moves.size()) << text;
    }
    // A diagram turned round (先手 at the top of our board) is checked on our board's squares.
    const KifReading turned = readKif("#zazu:先手 上\r\n" + diagramKif({{5, 1, " 歩"}}, {}), KifEncoding::Utf8);
    EXPECT_EQ(turned.badLine, 5);
    EXPECT_EQ(turned.why, "局面図の先手の５一歩は動けない駒です（成っていない駒は置けません）");
    EXPECT_FALSE(readKif("手合割：平手\r\n", KifEncoding::Utf8).diagram);
}

// The header's names are taken as writing takes them: no control character (a tab or a NUL
// inside the text), and at most 256 characters.
TEST(KifReader, HeaderNamesAsWritingTakesThem) {
    std::string long256;
    for (int i = 0; i < 256; ++i) long256 += "あ";
    const struct {
        std::string line;
        int badLine;
        const char* why;
    } cases[] = {
        {"棋戦：春の\t大会", 1, "棋戦に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {"先手：名" + std::string(1, '\0') + "前", 1, "先手に制御文字（改行やﾀﾌﾞなど）は使えません"},
        {"上手：" + long256 + "あ", 1, "後手が長すぎます（256 文字まで）"},
        {"棋戦：" + long256, 0, ""},
        {"棋戦：春の大会\t", 0, ""},  // blanks around the text are not part of it
        {"場所：" + long256 + long256, 0, ""},  // a field the game does not keep
    };
    for (const auto& c : cases) {
        for (KifEncoding e : {KifEncoding::Utf8, KifEncoding::Cp932}) {
            std::string bytes = c.line + "\r\n手合割：平手\r\n1 ７五歩(76)\r\n";
            if (e == KifEncoding::Cp932) {
                ASSERT_TRUE(toCp932(bytes, bytes));
            }
            const KifReading r = readKif(bytes, e);
            EXPECT_EQ(r.badLine, c.badLine) << c.line;
            EXPECT_EQ(r.why, c.why) << c.line;
            if (!c.badLine) {
                ASSERT_EQ(r.game.moves.size(), 1u) << c.line;
                // What was read can be written again.
                std::string text, why;
                EXPECT_TRUE(kifText(r.game, text, why)) << why;
            }
        }
    }
    EXPECT_EQ(readKif("棋戦：" + long256 + "\r\n", KifEncoding::Utf8).game.title, long256);
    // A move line far longer than any move is refused at once, not taken apart.
    const KifReading longMove = readKif("1 ７五歩(76)" + long256 + long256, KifEncoding::Utf8);
    EXPECT_EQ(longMove.badLine, 1);
    EXPECT_EQ(longMove.why, "指し手の行として読めません");
}

TEST(KifReader, EncodingByName) {
    EXPECT_EQ(kifEncodingFor("a/対局.kif"), KifEncoding::Cp932);
    EXPECT_EQ(kifEncodingFor("対局.KIFU"), KifEncoding::Utf8);
    EXPECT_EQ(kifEncodingFor("x.kifu"), KifEncoding::Utf8);
    EXPECT_EQ(kifEncodingFor("kifu"), KifEncoding::Cp932);
}

TEST(MoveList, OneRowPerMove) {
    Builder b;
    b.move(5, 6, 5, 5, false, 3.9).move(5, 3, 5, 4, false, 61).move(5, 5, 5, 4, false, 0);
    const std::vector<MoveRow> rows = moveListRows(b.g);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "1 ５五歩(56) 0:03");
    EXPECT_EQ(rows[1].text, "2 ５四歩(53) 1:01");
    EXPECT_EQ(rows[2].number, 3);
    EXPECT_EQ(rows[2].move, "同　歩(55)");
    EXPECT_EQ(rows[2].spent, "0:00");
    EXPECT_TRUE(moveListRows(GameRecord{}).empty());
}
