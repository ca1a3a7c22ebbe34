// The built-in player: the one-move search of search.h at LEVEL1..3.
#pragma once

#include <memory>

#include "influence/maps.h"
#include "opponent/player.h"
#include "opponent/search_context.h"

namespace zazu {

// The search's working buffers: the influence maps it surveys into, its context, and the field
// the promotion survey leaves the promoted code in. (The kings' squares come with the turn.)
struct SearchBuffers {
    InfluenceMaps& maps;
    SearchContext& ctx;
    i16& NARI_KOMA;
};

class BuiltInPlayer : public Player {
public:
    // With buffers of its own: each turn begins with a survey of the position.
    explicit BuiltInPlayer(int level);
    // Working on buffers the game lends it, as the computer's turn of the game does: the search
    // starts from the maps as the game's last survey left them (its escape count is read from
    // them), leaves them and the turn's kings' squares describing its last trial, and its
    // context stays readable between turns.
    BuiltInPlayer(int level, const SearchBuffers& lent);

    PlayerKind kind() const override { return PlayerKind::BuiltIn; }
    // The top side's move is searched on the turn's position in place; the bottom side's on the
    // position turned round, with buffers of its own.
    PlayerAnswer play(Turn& turn) override;

    int level() const { return level_; }
    void setLevel(int level) { level_ = level; }
    // The score of the move last played.
    double lastScore() const { return lastScore_; }

private:
    struct Own {
        InfluenceMaps maps;
        KingSquares kings;
        SearchContext ctx;
        i16 nari = 0;
    };
    int level_;
    std::unique_ptr<Own> own_;  // for the buffers of its own and for the bottom side
    SearchBuffers buffers_;
    bool surveyFirst_;
    double lastScore_ = 0;
};

}  // namespace zazu
