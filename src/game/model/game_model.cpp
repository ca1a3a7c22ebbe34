#include "game/model/game_model.h"

#include <algorithm>

#include "influence/mate.h"
#include "influence/survey.h"
#include "rules/logged_move.h"
#include "rules/rules.h"

namespace zazu {

// A move's changes on the board, told to the observers as they happen.
struct GameModel::Painter {
    GameModel& m;
    void topStand() {
        m.tell([](GameObserver& o) { o.standChanged(true); });
    }
    void bottomStand() {
        m.tell([](GameObserver& o) { o.standChanged(false); });
    }
    void emptyCell(int x, int y) {
        m.tell([=](GameObserver& o) { o.cellEmptied(x, y); });
    }
    void pieceCell(int x, int y, int code) {
        m.tell([=](GameObserver& o) { o.piecePlaced(x, y, code); });
    }
};

GameModel::GameModel() : start_(initialStart()) {}

GameRecord GameModel::record(int count) const {
    GameRecord r;
    count = std::min(count, std::min(log_.TEJUN_SU, log_.capacity()));
    if (count > 0) {
        r.start = start_;
        r.moves = movesOfLog(log_, count);
        r.topFirst = r.moves.front().byTop();
    } else {
        // No move yet: the game starts from the position on the board.
        r.start = pos_;
        r.topFirst = sides_.TEBAN != NASHI && sides_.TEBAN == sides_.UE_TEBAN;
    }
    r.title = names_.title;
    r.sente = names_.sente;
    r.gote = names_.gote;
    r.senteKnown = r.topFirst ? players_.top : players_.bottom;
    r.goteKnown = r.topFirst ? players_.bottom : players_.top;
    r.began = names_.began;
    // The end belongs to the whole game, not to the moves up to a position before it.
    if (count == log_.TEJUN_SU) {
        r.result = result_;
        r.ended = names_.ended;
    }
    return r;
}

// --- the road of a move ----------------------------------------------------------------------

MoveClocks GameModel::charging(bool bottom, double seconds) const {
    const ClockTotals& c = clocks_;
    return {c.SITA_JIKAN, bottom ? c.SITA_JIKAN + seconds : c.SITA_JIKAN, c.UE_JIKAN,
            bottom ? c.UE_JIKAN : c.UE_JIKAN + seconds};
}

int GameModel::play(const Move& m, const Player& mover, const MoveClocks& clocks) {
    append(logEntry(m, mover.dropRows(), KARA, clocks));
    TESUU_ = TESUU_ + 1;
    const int n = log_.TEJUN_NO;
    tell([&](GameObserver& o) { o.moveRecorded(n, mover); });
    tell([&](GameObserver& o) { o.moveStarting(mover); });
    const int captured = pos_.BAN(m.toX, m.toY);
    Painter paint{*this};
    makeMove(pos_, sides_, kings_, m, paint);
    tell([&](GameObserver& o) { o.moveMade(n, mover); });
    return captured;
}

PlayerAnswer GameModel::ask(Player& player, bool top, std::function<void()> tick,
                            std::function<void(int, std::chrono::steady_clock::time_point)> wait) {
    Turn turn{pos_, kings_, top, std::move(tick), std::move(wait)};
    return player.play(turn);
}

void GameModel::survey(InfluenceMaps& maps) { 勢力調査(pos_.BAN, maps, kings_); }

bool GameModel::bottomKingMated(const InfluenceMaps& maps) { return 詰めかMAN(pos_, maps, kings_) == 1; }

bool GameModel::topKingMated(InfluenceMaps& maps) { return 詰めかCOM(pos_, maps, kings_) == 1; }

void GameModel::refreshTwoPawnFlags() { 調査_2歩フラグ設定(pos_); }

// --- turns, clocks -----------------------------------------------------------------------------

void GameModel::startUpSides() {
    sides_.TEBAN_SENTE = +1;
    sides_.TEBAN_GOTE = -1;
    sides_.UE_TEBAN = sides_.TEBAN_SENTE;
    sides_.SITA_TEBAN = sides_.TEBAN_GOTE;
}

void GameModel::seat(bool bottomFirst) {
    sides_.SITA_TEBAN = bottomFirst ? sides_.TEBAN_SENTE : sides_.TEBAN_GOTE;
    sides_.UE_TEBAN = bottomFirst ? sides_.TEBAN_GOTE : sides_.TEBAN_SENTE;
}

void GameModel::setTurn(int side) { sides_.TEBAN = i16(side); }

void GameModel::passTurn() {
    sides_.TEBAN = sides_.TEBAN == sides_.TEBAN_SENTE ? sides_.TEBAN_GOTE : sides_.TEBAN_SENTE;
}

void GameModel::nameFirstMover(bool topFirst) {
    sides_.TEBAN_SENTE = topFirst ? sides_.UE_TEBAN : sides_.SITA_TEBAN;
    sides_.TEBAN_GOTE = topFirst ? sides_.SITA_TEBAN : sides_.UE_TEBAN;
    sides_.TEBAN = sides_.TEBAN_SENTE;
}

void GameModel::charge(bool bottom, double seconds) { (bottom ? clocks_.SITA_JIKAN : clocks_.UE_JIKAN) += seconds; }

// --- the log -------------------------------------------------------------------------------------

void GameModel::append(MoveEntry e) {
    const int n = log_.TEJUN_NO + 1;
    // Callers stop at the limit first; a move past it is never kept.
    if (n < 1 || n > MoveLog::kMaxMoves) return;
    // The log has no fixed end below the limit: a long game makes room for more moves.
    if (n > log_.capacity()) log_.reserveEntries(std::max(n, log_.capacity() * 2));
    if (n == 1) start_ = pos_;
    // A move after the end: the game goes on, and has not ended.
    if (result_.end != GameEnd::None) {
        result_ = {};
        names_.ended = {};
    }
    log_.TEJUN_NO = n;
    e.TEJUN_TORI_KOMA = pos_.BAN(e.TEJUN_SAKI_X, e.TEJUN_SAKI_Y);
    log_.entry(std::size_t(n)) = e;
    log_.TEJUN_SU = n;
    if (n == 1) tell([](GameObserver& o) { o.logBegun(); });
    tell([n](GameObserver& o) { o.logChanged(n); });
}

void GameModel::cutLogAtCursor() {
    log_.TEJUN_SU = log_.TEJUN_NO;
    tell([this](GameObserver& o) { o.logChanged(log_.TEJUN_SU + 1); });
}

void GameModel::clearLog() {
    log_.TEJUN_SU = 0;
    tell([](GameObserver& o) { o.logChanged(1); });
}

// The side that made logged move k, by the sign of the piece it placed.
int GameModel::moverOf(int k) const {
    return log_.entry(std::size_t(k)).TEJUN_ATO_KOMA > 0 ? sides_.UE_TEBAN : sides_.SITA_TEBAN;
}

bool GameModel::stepBack() {
    const int n = log_.TEJUN_NO;
    if (n < 1) return false;
    const MoveEntry& e = log_.entry(std::size_t(n));
    takeBackLoggedMove(pos_, e.move(), e.TEJUN_TORI_KOMA);
    clocks_ = {e.TEJUN_SITA_JIKAN_MAE, e.TEJUN_UE_JIKAN_MAE};
    // The side to move is the one that did not make the last move still on the board, or, back
    // at the log's start, the one that made its first move. A log need not alternate.
    if (sides_.TEBAN != NASHI) sides_.TEBAN = i16(n > 1 ? otherSide(moverOf(n - 1)) : moverOf(n));
    log_.TEJUN_NO = n - 1;
    TESUU_ = TESUU_ - 1;
    tell([this](GameObserver& o) { o.logChanged(log_.TEJUN_SU + 1); });
    return true;
}

bool GameModel::stepForward() {
    if (log_.TEJUN_NO >= log_.TEJUN_SU) return false;
    const int n = log_.TEJUN_NO + 1;
    log_.TEJUN_NO = n;
    TESUU_ = TESUU_ + 1;
    const MoveEntry& e = log_.entry(std::size_t(n));
    // Made again from the start of the game, the first move tells which side moved first: a game
    // the computer opened is replayed with the top side as 先手.
    if (n == 1 && TESUU_ == 1 && (e.TEJUN_ATO_KOMA > 0) != (sides_.UE_TEBAN == sides_.TEBAN_SENTE))
        std::swap(sides_.SITA_TEBAN, sides_.UE_TEBAN);
    applyLoggedMove(pos_, e.move(), e.TEJUN_TORI_KOMA);
    clocks_ = {e.TEJUN_SITA_JIKAN_ATO, e.TEJUN_UE_JIKAN_ATO};
    // The side that did not make this move is to move, even where the log has two moves of one
    // side in a row.
    sides_.TEBAN = i16(otherSide(moverOf(n)));
    tell([this](GameObserver& o) { o.logChanged(log_.TEJUN_SU + 1); });
    return true;
}

bool GameModel::stepTo(int n) {
    if (n < 0 || n > log_.TEJUN_SU) return false;
    quiet_ = true;
    while (log_.TEJUN_NO > n) stepBack();
    while (log_.TEJUN_NO < n) stepForward();
    quiet_ = false;
    tell([this](GameObserver& o) { o.logChanged(log_.TEJUN_SU + 1); });
    return true;
}

// --- whole positions -----------------------------------------------------------------------------

void GameModel::reset(bool keepLog) {
    // The log is kept for replaying from the start position only when it was started there.
    if (!keepLog || startFromFile_) log_.TEJUN_SU = 0;
    startFromFile_ = false;
    sides_.SHOUSHA = NASHI;
    sides_.TEBAN = NASHI;
    log_.TEJUN_NO = 0;
    TESUU_ = 0;
    clocks_ = {};
    result_ = {};
    names_.ended = {};
    players_ = {};
    setUp_ = false;
    初期配置(pos_);
    tell([this](GameObserver& o) { o.logChanged(log_.TEJUN_SU + 1); });
}

void GameModel::reverse() {
    turnRound(pos_);
    setUp_ = false;
    sides_.TEBAN = i16(-sides_.TEBAN);
    log_.TEJUN_NO = 0;
    log_.TEJUN_SU = 0;
    tell([this](GameObserver& o) { o.logChanged(log_.TEJUN_SU + 1); });
}

void GameModel::load(const GameRecord& game) {
    startFromFile_ = !samePlacement(game.start, initialStart());
    if (startFromFile_) {
        pos_.BAN = game.start.BAN;
        pos_.SITA_MOCHI = game.start.SITA_MOCHI;
        pos_.UE_MOCHI = game.start.UE_MOCHI;
        pos_.SITA_MOCHI_SU = game.start.SITA_MOCHI_SU;
        pos_.UE_MOCHI_SU = game.start.UE_MOCHI_SU;
    }
    putMovesInLog(game.moves, log_);
    start_ = game.start;
    names_ = {game.title, game.sente, game.gote, game.began, game.ended};
    const bool topFirst = firstMoverIsTop(game);
    players_ = {topFirst ? game.goteKnown : game.senteKnown, topFirst ? game.senteKnown : game.goteKnown};
    result_ = game.result;
    setUp_ = false;
    TESUU_ = 0;
    tell([](GameObserver& o) { o.logChanged(1); });
}

void GameModel::setUp(const Position& pos, bool topToMove) {
    GameRecord game;
    game.start = pos;
    game.topFirst = topToMove;
    load(game);
    // load puts only a start other than the start position on the board.
    pos_ = pos;
    seat(!topToMove);
    setTurn(sides_.TEBAN_SENTE);
    setUp_ = true;
}

void GameModel::setNames(const std::string& title, const std::string& sente, const std::string& gote) {
    names_.title = title;
    names_.sente = sente;
    names_.gote = gote;
}

void GameModel::駒移動(int fx, int fy, int tx, int ty, int piece) {
    Painter paint{*this};
    zazu::駒移動(pos_, sides_, kings_, fx, fy, tx, ty, piece, paint);
}

}  // namespace zazu
