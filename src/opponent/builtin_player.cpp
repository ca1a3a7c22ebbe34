/*
 * Answers a turn by searching one move for the side to move, on buffers chosen by side and
 * constructor, and keeps the search's score for lastScore.
 */
#include "opponent/builtin_player.h"

#include "influence/survey.h"
#include "opponent/search.h"
#include "rules/rules.h"

namespace zazu {

namespace {

PlayerAnswer answerOf(const SearchResult& r) {
    PlayerAnswer a;
    a.status = r.found ? PlayerAnswer::Moved : PlayerAnswer::NoMove;
    a.move = r.move;
    return a;
}

}  // namespace

// buffers_ holds references into *own_, so own_ must stay declared before it.
BuiltInPlayer::BuiltInPlayer(int level)
    : level_(level), own_(std::make_unique<Own>()), buffers_{own_->maps, own_->ctx, own_->nari},
      surveyFirst_(true) {}

// own_ is allocated here too, because a bottom turn never uses the lent buffers.
BuiltInPlayer::BuiltInPlayer(int level, const SearchBuffers& lent)
    : level_(level), own_(std::make_unique<Own>()), buffers_(lent), surveyFirst_(false) {}

PlayerAnswer BuiltInPlayer::play(Turn& turn) {
    const auto tick = [&turn] {
        if (turn.tick) turn.tick();
    };
    if (turn.top) {
        SearchBuffers& b = buffers_;
        if (surveyFirst_) 勢力調査(turn.pos.BAN, b.maps, turn.kings);
        const SearchResult r = com_search(turn.pos, b.maps, turn.kings, b.ctx, level_, b.NARI_KOMA, tick);
        lastScore_ = r.best;
        return answerOf(r);
    }
    // The search plays the top side: the bottom side's move is found on the board turned round.
    Position turned = turn.pos;
    turnRound(turned);
    Own& o = *own_;
    勢力調査(turned.BAN, o.maps, o.kings);
    const SearchResult r = com_search(turned, o.maps, o.kings, o.ctx, level_, o.nari, tick);
    lastScore_ = r.best;
    PlayerAnswer a = answerOf(r);
    // r.move is in the turned board's terms; it must be turned back to fit turn.pos.
    a.move = turnedRound(r.move);
    return a;
}

}  // namespace zazu
