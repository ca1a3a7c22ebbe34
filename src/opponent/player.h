// A player: whoever makes the moves of one side. Three kinds play this game:
//   - the person, whose moves come from the window's clicks (PersonPlayer, below);
//   - the built-in one-move search at LEVEL1..3 (BuiltInPlayer, builtin_player.h);
//   - the outside engine at a step of its ladder (EnginePlayer, engine_player.h).
// The window's game asks the computer's player for its move on the computer's turn, the hint
// asks the engine for the side to move, and the match tool sets two computer players against
// each other. A new opponent is one more kind behind this interface.
//
// This folder owns the players and how the computer chooses: the one-move search (search.h) with
// its context and probes (search_context.h, probes.h), the score of a trial move (evaluation.h),
// the danger sum (danger.h), the handicap ladder (handicap.h), the outside engine's notation,
// process and client with its ladder of levels (engine_*), and the one rule all its levels keep
// beside it (king_capture.h). It builds on the rules and the influence survey and on nothing of
// the game or the window.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "rules/move.h"
#include "rules/state.h"

namespace zazu {

enum class PlayerKind { Person, BuiltIn, Engine };

// What a player is asked for one move.
struct Turn {
    Position& pos;        // the position; the built-in search makes its trials on it and puts it back
    KingSquares& kings;   // its kings' squares, which a survey of it sets
    bool top;             // the side to move is the top side
    std::function<void()> tick = nullptr;  // the clock's tick, run now and then by the search
    // Where the caller sleeps while an engine thinks, until `fd` can be read or `deadline` has
    // passed (or sooner): the window stays alive there.
    std::function<void(int fd, std::chrono::steady_clock::time_point deadline)> wait = nullptr;
};

// How a player judges the position it moves in, from the side to move's view, where it says so:
// centipawns, or mate in `value` moves (positive: the side to move mates; negative: it is mated).
struct Score {
    enum Kind { None, Centipawns, Mate } kind = None;
    int value = 0;
};

// A player's answer to a turn.
struct PlayerAnswer {
    enum Status {
        Moved,    // `move` is the player's move, one the rules allow
        NoMove,   // the side to move has no move at all
        Failed,   // `error` says why in a sentence; the player may be asked again
        Waiting,  // the move comes later, from the window (the person)
    } status = Failed;
    Move move;
    std::string error;
    Score score;  // with a move, where the player gave one
};

class Player {
public:
    virtual ~Player() = default;
    virtual PlayerKind kind() const = 0;
    // A new game begins: whatever the player learnt of the last one is forgotten.
    virtual void newGame() {}
    // The player's move in the turn's position.
    virtual PlayerAnswer play(Turn& turn) = 0;

    // The form the log writes this player's drops in (rules/move.h): the person's drop the stand
    // row it clicked, a computer's the hand kind.
    StandRows dropRows() const { return kind() == PlayerKind::Person ? StandRows::Clicked : StandRows::Kinds; }
};

// The person: its moves are made with the mouse on the window (the turn cycle), so a turn only
// waits for them.
class PersonPlayer : public Player {
public:
    PlayerKind kind() const override { return PlayerKind::Person; }
    PlayerAnswer play(Turn&) override {
        PlayerAnswer a;
        a.status = PlayerAnswer::Waiting;
        return a;
    }
};

}  // namespace zazu
