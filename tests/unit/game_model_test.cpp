// The game model on its own, without a window: the notices of a move's road, the steps through
// the log, and loading a game and writing it out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/game_model.h"
#include "opponent/builtin_player.h"
#include "rules/moves.h"

using namespace zazu;

namespace {

// Writes down every notice, in order.
struct Notes : GameObserver {
    std::vector<std::string> heard;
    void moveRecorded(int n, const Player& p) override { add("recorded " + std::to_string(n), p); }
    void moveStarting(const Player& p) override { add("starting", p); }
    void standChanged(bool top) override { heard.push_back(top ? "top stand" : "bottom stand"); }
    void cellEmptied(int x, int y) override { heard.push_back("empty " + std::to_string(x) + std::to_string(y)); }
    void piecePlaced(int x, int y, int c) override {
        heard.push_back("place " + std::to_string(x) + std::to_string(y) + " " + std::to_string(c));
    }
    void moveMade(int n, const Player& p) override { add("made " + std::to_string(n), p); }
    void logBegun() override { heard.push_back("log begun"); }
    void logChanged(int first) override { heard.push_back("log from " + std::to_string(first)); }
    void add(const std::string& what, const Player& p) {
        heard.push_back(what + (p.kind() == PlayerKind::Person ? " by the person" : " by the computer"));
    }
};

// A game of `n` moves from the start, each side's first legal move in turn (clocks: one second
// each), made on a model of its own.
GameModel playedGame(int n, const Player& mover) {
    GameModel m;
    m.reset(false);
    m.startUpSides();
    m.seat(true);
    m.setTurn(m.sides().SITA_TEBAN);
    for (int k = 0; k < n; ++k) {
        Position p = m.position();
        調査_2歩フラグ設定(p);
        Move first;
        bool found = false;
        forEachMove(p, m.sides().TEBAN == m.sides().UE_TEBAN, [&](const Move& mv) {
            if (!found) first = mv, found = true;
        });
        const bool bottom = m.sides().TEBAN == m.sides().SITA_TEBAN;
        m.play(first, mover, m.charging(bottom, 1));
        m.charge(bottom, 1);
        m.passTurn();
    }
    return m;
}

struct Snapshot {
    Position pos;
    Sides sides;
    ClockTotals clocks;
    int moveNumber, cursor;
    bool operator==(const Snapshot& o) const {
        return pos.BAN == o.pos.BAN && samePlacement(pos, o.pos) && sides.TEBAN == o.sides.TEBAN &&
               sides.SITA_TEBAN == o.sides.SITA_TEBAN && clocks.SITA_JIKAN == o.clocks.SITA_JIKAN &&
               clocks.UE_JIKAN == o.clocks.UE_JIKAN && moveNumber == o.moveNumber && cursor == o.cursor;
    }
};
Snapshot snapshot(const GameModel& m) {
    return {m.position(), m.sides(), m.clocks(), m.moveNumber(), m.log().TEJUN_NO};
}

}  // namespace

// A capture by the person and a drop by the computer: the notices come in the road's order, and
// the entry keeps the mover's form of the drop row.
TEST(GameModel, TheRoadOfAMoveInItsOrder) {
    GameModel m;
    Notes notes;
    m.watch(notes);
    GameRecord start;
    start.start.BAN.set(5, 5, HU);
    start.start.UE_MOCHI.set(2, 1);
    start.start.UE_MOCHI_SU = 1;
    start.start.BAN.set(5, 7, KARA);  // room for the lance's drop
    m.load(start);
    notes.heard.clear();
    const PersonPlayer person;
    BuiltInPlayer computer(1);
    EXPECT_EQ(m.play(Move::onBoard(5, 6, 5, 5, -HU, -HU), person, m.charging(true, 4)), HU);
    EXPECT_EQ(m.play(Move::drop(2, true, 5, 7), computer, m.charging(false, 2)), KARA);
    const std::vector<std::string> heard = {
        "log begun", "log from 1", "recorded 1 by the person", "starting by the person", "bottom stand",
        "empty 56", "place 55 -10", "made 1 by the person",
        "log from 2", "recorded 2 by the computer", "starting by the computer", "empty -12", "top stand",
        "place 57 20", "made 2 by the computer"};
    EXPECT_EQ(notes.heard, heard);
    EXPECT_EQ(m.moveNumber(), 2);
    EXPECT_EQ(m.position().SITA_MOCHI(1), 1);
    EXPECT_EQ(m.position().UE_MOCHI_SU, 0);
    const MoveEntry& e1 = m.log().entry(1);
    EXPECT_EQ(e1.TEJUN_TORI_KOMA, HU);
    EXPECT_EQ(e1.TEJUN_SITA_JIKAN_ATO, 4);
    EXPECT_EQ(e1.TEJUN_UE_JIKAN_ATO, 0);
    const MoveEntry& e2 = m.log().entry(2);
    EXPECT_EQ(e2.TEJUN_MOTO_X, UE_STAND_X);
    EXPECT_EQ(e2.TEJUN_MOTO_Y, 2);  // the computer's form: the hand kind
    EXPECT_EQ(e2.TEJUN_UE_JIKAN_ATO, 2);
}

// Each step back and forward leaves what the moves' entries say; stepTo is that many single
// steps, told once.
TEST(GameModel, StepsThroughTheLog) {
    const PersonPlayer person;
    GameModel m = playedGame(12, person);
    std::vector<Snapshot> at(13);
    at[12] = snapshot(m);
    for (int k = 11; k >= 0; --k) {
        ASSERT_TRUE(m.stepBack());
        at[std::size_t(k)] = snapshot(m);
        EXPECT_EQ(m.clocks().SITA_JIKAN, m.log().entry(std::size_t(k + 1)).TEJUN_SITA_JIKAN_MAE);
    }
    EXPECT_FALSE(m.stepBack());
    for (int k = 1; k <= 12; ++k) {
        ASSERT_TRUE(m.stepForward());
        EXPECT_TRUE(snapshot(m) == at[std::size_t(k)]) << k;
    }
    EXPECT_FALSE(m.stepForward());
    Notes notes;
    m.watch(notes);
    for (int to : {3, 9, 0, 12, 12}) {
        notes.heard.clear();
        ASSERT_TRUE(m.stepTo(to));
        EXPECT_TRUE(snapshot(m) == at[std::size_t(to)]) << to;
        EXPECT_EQ(notes.heard, std::vector<std::string>{"log from 13"}) << to;
    }
    EXPECT_FALSE(m.stepTo(13));
    EXPECT_FALSE(m.stepTo(-1));
}

// A game written out as a record and loaded into another model is the same game; the start of
// the board comes with it, and reset keeps the log only for a game from the start position.
TEST(GameModel, RecordLoadAndReset) {
    const PersonPlayer person;
    GameModel m = playedGame(6, person);
    m.setNames("対局", "先手の人", "後手の人");
    const GameRecord r = m.record(6);
    EXPECT_EQ(r.moves.size(), 6u);
    EXPECT_TRUE(samePlacement(r.start, initialStart()));
    GameModel other;
    other.load(r);
    EXPECT_EQ(other.log().TEJUN_SU, 6);
    EXPECT_EQ(other.log().TEJUN_NO, 0);
    EXPECT_FALSE(other.startFromFile());
    EXPECT_EQ(other.names().sente, "先手の人");
    EXPECT_EQ(other.record(6).moves, r.moves);
    other.reset(true);
    EXPECT_EQ(other.log().TEJUN_SU, 6);

    // From a start of its own: on the board at once, and the log goes with the next reset.
    GameRecord handicap;
    handicap.start.BAN.set(2, 1, KARA);
    handicap.moves = {logEntry(Move::onBoard(7, 6, 7, 5, -HU, -HU), StandRows::Kinds, KARA, {})};
    other.load(handicap);
    EXPECT_TRUE(other.startFromFile());
    EXPECT_EQ(other.position().BAN(2, 1), KARA);
    other.reset(true);
    EXPECT_EQ(other.log().TEJUN_SU, 0);
    EXPECT_TRUE(samePlacement(other.position(), initialStart()));
}
