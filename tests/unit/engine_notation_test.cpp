// The engine's notation: positions both ways, move texts both ways, and which of the engine's
// moves the rules accept.
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "opponent/engine_notation.h"
#include "rules/moves.h"

using namespace zazu;
using namespace zazu::fixtures;

namespace {

// A move as the tests write it: origin column and row (a drop: the stand column and the hand kind
// form's row), destination, piece before and after; all zero for no move.
struct Cols {
    int fx, fy, tx, ty, before, after;
    Move move() const { return moveOfColumns(fx, fy, tx, ty, before, after, StandRows::Kinds); }
};

bool samePosition(const Position& a, const Position& b) {
    if (!(a.BAN == b.BAN) || a.SITA_MOCHI_SU != b.SITA_MOCHI_SU || a.UE_MOCHI_SU != b.UE_MOCHI_SU) return false;
    for (int k = 1; k <= 5; ++k)
        if (a.SITA_MOCHI(k) != b.SITA_MOCHI(k) || a.UE_MOCHI(k) != b.UE_MOCHI(k)) return false;
    return true;
}

struct FenCase {
    const char* what;
    Position pos;
    bool top;
    const char* fen;
};

std::vector<FenCase> fenCases() {
    return {
        {"start, bottom to move", startPosition(), false,
         "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1"},
        {"start, top to move", startPosition(), true, "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] b - - 0 1"},
        // Promoted pieces of both sides and hands of both sides, strongest kind first.
        {"promoted pieces and hands",
         makePosition({{5, 1, OU}, {1, 8, -OU}, {2, 7, TO}, {3, 6, NARIKYOU}, {4, 5, NARIKEI}, {9, 8, NARIGIN},
                       {6, 2, -TO}, {7, 3, -NARIKYOU}, {8, 4, -NARIKEI}, {9, 1, -NARIGIN}},
                      {2, 0, 1, 0, 1}, {0, 1, 0, 3, 0}),
         true, "4k3+S/5+P3/6+L2/7+N1/3+n5/2+l6/1+p7/K7+s[GNPPsssl] b - - 0 1"},
        {"a lone king against a full hand", makePosition({{9, 8, OU}, {1, 1, -OU}}, {9, 2, 2, 2, 2}), false,
         "K8/9/9/9/9/9/9/8k[GGSSNNLLPPPPPPPPP] w - - 0 1"},
    };
}

}  // namespace

TEST(EngineFen, PositionsBothWays) {
    for (const FenCase& c : fenCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toEngineFen(c.pos, c.top), c.fen);
        const auto back = fromEngineFen(c.fen);
        ASSERT_TRUE(back);
        EXPECT_TRUE(samePosition(back->pos, c.pos));
        EXPECT_EQ(back->topToMove, c.top);
        // The two-pawn flags are filled from the board.
        Position refreshed = c.pos;
        調査_2歩フラグ設定(refreshed);
        for (int x = 1; x <= 9; ++x) {
            EXPECT_EQ(back->pos.SITA_NIFU(x), refreshed.SITA_NIFU(x));
            EXPECT_EQ(back->pos.UE_NIFU(x), refreshed.UE_NIFU(x));
        }
    }
    // The engine's own way of writing empty hands.
    const auto dash = fromEngineFen("lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[-] w - - 0 1");
    ASSERT_TRUE(dash);
    EXPECT_TRUE(samePosition(dash->pos, startPosition()));
}

// What is no position of this board: refused by both readers, and the paste says why.
TEST(EngineFen, RefusesWhatIsNoPositionOfThisBoard) {
    const std::string start = "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL";
    const struct {
        std::string fen;
        const char* why;  // inside "局面の文字列が読めません（…）"
    } cases[] = {
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9[] w - - 0 1", "盤が８段ではありません"},
        {start + "/9[] w - - 0 1", "盤が８段より多くあります"},
        {"lnsgkgsnlp/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1", "上から 1 段目が９升より多くあります"},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSN[] w - - 0 1", "上から 8 段目が９升ではありません"},
        {"lnsgkgsnl/9/ppppppppp/46/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1", "上から 4 段目が９升より多くあります"},
        {"lnsgkgsnr/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1", "「r」はこの盤の駒ではありません"},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNS+GKGSNL[] w - - 0 1", "「+G」は成れない駒です"},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSN+[] w - - 0 1", "「+」の後に駒がありません"},
        {start + "[K] w - - 0 1", "持駒に玉があります"},
        {start + "[+P] w - - 0 1", "持駒の「+」は持駒になりません"},
        {start + "[P w - - 0 1", "持駒の終わりの「]」がありません"},
        {start + "[PPPPPPPPPPPPPPPPPPP] w - - 0 1", "持駒が多すぎます"},
        {start + "[] x - - 0 1", "手番（w か b）がありません"},
        {start + "[]", "手番（w か b）がありません"},
        {"", "盤が８段ではありません"},
        {"盤", "読めない文字はこの盤の駒ではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_FALSE(fromEngineFen(c.fen));
        FenPosition read;
        std::string why;
        EXPECT_FALSE(readPositionString(c.fen, read, why));
        EXPECT_EQ(why, c.fen.empty() ? std::string("局面の文字列がありません")
                                     : std::string("局面の文字列が読めません（") + c.why + "）");
    }
    // After the side to move the paste takes nothing or the engine's own fields; the engine's
    // reader anything.
    for (const std::string tail : {"wx", "w - - 0 1 x", "w KQkq - 0 1", "w - e3 0 1", "w - - a 1", "w  - - 0 1"}) {
        SCOPED_TRACE(tail);
        EXPECT_TRUE(fromEngineFen(start + "[] " + tail));
        FenPosition read;
        std::string why;
        EXPECT_FALSE(readPositionString(start + "[] " + tail, read, why));
        EXPECT_EQ(why, "局面の文字列が読めません（手番の後が読めません）");
    }
    FenPosition read;
    std::string why;
    EXPECT_FALSE(readPositionString(std::string(kMaxPositionString + 1, ' '), read, why));
    EXPECT_EQ(why, "局面の文字列が長すぎます");
}

// A pasted position is one the rules allow; the side to move may take the other king.
TEST(EngineFen, PastedPositionsAreOnesTheRulesAllow) {
    const struct {
        const char* fen;
        const char* why;  // inside "ルールにない局面です（…）"; empty when it is taken
    } cases[] = {
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] b", ""},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] b - - 12 34", ""},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL w - -", ""},
        {"4k4/4G4/9/9/9/9/9/4K4[] w - - 0 1", ""},  // the bottom side takes the king next
        {"4k4/4G4/9/9/9/9/9/4K4[] b - - 0 1", ""},
        {"+P3k3+P/9/9/9/9/9/9/+p3K3+n[] w - - 0 1", ""},  // promoted on the rows they could not leave
        {"4k4/9/9/9/9/9/9/9[] w - - 0 1", "下側の玉がありません"},
        {"9/9/9/9/9/9/9/4K4[] w - - 0 1", "上側の玉がありません"},
        {"4k4/9/9/9/9/9/9/3KK4[] w - - 0 1", "下側の玉が二枚以上あります"},
        {"3kk4/9/9/9/9/9/9/4K4[] w - - 0 1", "上側の玉が二枚以上あります"},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[P] w - - 0 1", "歩が18枚より多くあります"},
        {"lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[l] w - - 0 1", "香が4枚より多くあります"},
        {"4k4/9/9/9/9/9/9/4K4[NNNnn] w - - 0 1", "桂が4枚より多くあります"},
        {"4k4/9/+s+s+s+s5/9/9/9/9/4K4[s] w - - 0 1", "銀が4枚より多くあります"},
        {"4k4/9/9/9/9/9/9/4K4[GGGGG] w - - 0 1", "金が4枚より多くあります"},
        {"4k3P/9/9/9/9/9/9/4K4[] w - - 0 1", "下側の i8 の歩は動けない駒です"},
        {"L3k4/9/9/9/9/9/9/4K4[] w - - 0 1", "下側の a8 の香は動けない駒です"},
        {"4k4/9/9/9/9/9/n8/4K4[] w - - 0 1", "上側の a2 の桂は動けない駒です"},
        {"4k4/9/9/9/9/9/9/p3K4[] w - - 0 1", "上側の a1 の歩は動けない駒です"},
        {"4k4/9/4P4/9/4P4/9/9/4K4[] w - - 0 1", "下側の歩が e 筋で二歩になっています"},
        {"4k4/9/4p4/4+p4/4P4/9/9/4K4[] w - - 0 1", ""},  // a tokin and the other side's pawn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        FenPosition read;
        std::string why;
        const bool taken = readPositionString(c.fen, read, why);
        EXPECT_EQ(taken, !*c.why);
        EXPECT_EQ(why, *c.why ? std::string("ルールにない局面です（") + c.why + "）" : std::string());
    }
    // What the game copies comes back whole, whatever blanks and line ends the clipboard adds.
    for (const FenCase& c : fenCases()) {
        SCOPED_TRACE(c.what);
        FenPosition read;
        std::string why;
        if (std::string(c.what) == "promoted pieces and hands") {
            // Five silvers: the engine's notation holds it, the game does not.
            EXPECT_FALSE(readPositionString(toEngineFen(c.pos, c.top), read, why));
            continue;
        }
        ASSERT_TRUE(readPositionString(" \t" + toEngineFen(c.pos, c.top) + "\r\n", read, why)) << why;
        EXPECT_TRUE(samePosition(read.pos, c.pos));
        EXPECT_EQ(read.topToMove, c.top);
    }
}

TEST(EngineMoves, TextsBothWays) {
    const Position pos = makePosition({{5, 1, OU}, {5, 8, -OU}, {5, 3, HU}, {4, 6, GIN}, {3, 7, KEI},
                                       {5, 6, -HU}, {6, 3, -GIN}, {2, 3, -KYOU}},
                                      {1, 0, 0, 0, 1}, {0, 0, 1, 0, 0});
    struct Case {
        const char* text;
        bool top;
        Cols move;
    } cases[] = {
        {"e6e5", true, {5, 3, 5, 4, HU, HU}},                      // top pawn one step toward row 8
        {"d3c2", true, {4, 6, 3, 7, GIN, GIN}},                    // top silver inside its zone
        {"d3c2+", true, {4, 6, 3, 7, GIN, NARIGIN}},
        {"c2b0", true, {}},                                        // no rank 0: refused
        {"N@a3", true, {UE_STAND_X, 3, 1, 6, KEI, KEI}},           // top drop: (-1, kind)
        {"e3e4", false, {5, 6, 5, 5, -HU, -HU}},
        {"f6g7+", false, {6, 3, 7, 2, -GIN, -NARIGIN}},
        {"b6b7+", false, {2, 3, 2, 2, -KYOU, -NARIKYOU}},
        {"G@e5", false, {SITA_STAND_X, 8, 5, 4, -KIN, -KIN}},      // bottom drop: (11, kind + 3)
        {"p@a2", false, {SITA_STAND_X, 4, 1, 7, -HU, -HU}},        // either case names the kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = parseEngineMove(c.text, pos, c.top);
        if (c.move.before == 0) {
            EXPECT_FALSE(m);
            continue;
        }
        ASSERT_TRUE(m);
        EXPECT_EQ(*m, c.move.move());
        std::string upper = c.text;
        upper[0] = char(std::toupper(static_cast<unsigned char>(upper[0])));
        EXPECT_EQ(engineMoveText(*m), upper[1] == '@' ? upper : std::string(c.text));
    }
    // Texts that name no piece of the mover, or are no move at all.
    for (const char* bad : {"e6e5", "a1a2", "e3e4+x", "P@e", "R@e5", "S@e5", "e3", "e3e4-", "@@e5", "k@e5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseEngineMove(bad, pos, false));
    }
    EXPECT_FALSE(parseEngineMove("e3e4", pos, true)) << "a bottom pawn is not the top side's";
    EXPECT_FALSE(parseEngineMove("g@e5", pos, true)) << "the top side holds no gold";
}

TEST(EngineMoves, OnlyWhatTheRulesAllow) {
    const Position pos = makePosition({{5, 1, OU}, {5, 8, -OU}, {5, 7, HU}, {1, 6, KEI}, {9, 2, -HU}, {2, 7, HU},
                                       {3, 5, GIN}, {6, 8, KIN}, {4, 5, -HU}},
                                      {1, 1, 1, 0, 0}, {1, 0, 1, 0, 0});
    struct Case {
        const char* what;
        bool top;
        Cols move;
        bool legal;
    } cases[] = {
        {"a pawn takes the king on the last row, promoted", true, {5, 7, 5, 8, HU, TO}, true},
        {"a pawn step into the last row unpromoted", true, {2, 7, 2, 8, HU, HU}, false},
        {"the same promoted", true, {2, 7, 2, 8, HU, TO}, true},
        {"a knight into row 8 unpromoted", true, {1, 6, 2, 8, KEI, KEI}, false},
        {"a knight into row 8 promoted", true, {1, 6, 2, 8, KEI, NARIKEI}, true},
        {"a silver promoting outside the zone", true, {3, 5, 3, 4, GIN, NARIGIN}, false},
        {"a silver entering the zone may promote", true, {3, 5, 3, 6, GIN, NARIGIN}, true},
        {"a gold cannot promote", true, {6, 8, 6, 7, KIN, KIN + 1}, false},
        {"a gold's sideways step", true, {6, 8, 7, 8, KIN, KIN}, true},
        {"a top pawn drop beside its own pawn", true, {UE_STAND_X, 1, 5, 4, HU, HU}, false},
        {"a top pawn drop in a free column", true, {UE_STAND_X, 1, 4, 4, HU, HU}, true},
        {"a top knight drop on row 7", true, {UE_STAND_X, 3, 8, 7, KEI, KEI}, false},
        {"a drop of a kind not in hand", true, {UE_STAND_X, 5, 8, 5, KIN, KIN}, false},
        {"a drop of the other side's piece", true, {SITA_STAND_X, 4, 8, 5, -HU, -HU}, false},
        {"the other side's piece", true, {4, 5, 4, 4, -HU, -HU}, false},
        {"a bottom pawn drop on row 1", false, {SITA_STAND_X, 4, 4, 1, -HU, -HU}, false},
        {"a bottom pawn drop beside its own pawn", false, {SITA_STAND_X, 4, 9, 5, -HU, -HU}, false},
        {"a bottom lance drop on row 2", false, {SITA_STAND_X, 5, 7, 2, -KYOU, -KYOU}, true},
        {"a bottom knight drop on row 2", false, {SITA_STAND_X, 6, 7, 2, -KEI, -KEI}, false},
        {"the bottom king steps next to the top pawn", false, {5, 8, 4, 7, -OU, -OU}, true},
        {"the bottom king takes the pawn on its file", false, {5, 8, 5, 7, -OU, -OU}, true},
        {"a piece that is not where the move says", false, {5, 8, 4, 7, -KIN, -KIN}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isLegalMove(pos, c.top, c.move.move()), c.legal);
    }
    // Every move the rules list is accepted, and its text reads back as the same move.
    for (bool top : {false, true}) {
        Position p = pos;
        調査_2歩フラグ設定(p);
        forEachMove(p, top, [&](const Move& m) {
            EXPECT_TRUE(isLegalMove(pos, top, m)) << engineMoveText(m);
            const auto back = parseEngineMove(engineMoveText(m), pos, top);
            ASSERT_TRUE(back) << engineMoveText(m);
            EXPECT_EQ(*back, m) << engineMoveText(m);
        });
    }
}
