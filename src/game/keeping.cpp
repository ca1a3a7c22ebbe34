// Keeping every game as it is played, the move list beside the board, and KIF files written and
// read through the desktop's file dialog.
#include <algorithm>

#include "game/zazu.h"
#include "records/kif.h"
#include "records/move_list.h"
#include "records/text_files.h"

namespace zazu {

namespace {
// A KIF file of the longest game a log can hold is a few megabytes.
constexpr std::size_t kKifReadLimit = 8 * 1024 * 1024;

std::string lastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// --- kept games ------------------------------------------------------------------------------

void Zazu::beginKeptGame() {
    if (keptLive_) return;
    keptLive_ = true;
    names.began = win.dateTimeNow();
    kept_.beginGame(names.began);
}

void Zazu::keepGame() {
    if (history.starts != startsSeen_) {
        // The log was begun afresh (the first move of a game, another first move after 戻 back
        // to the start, the first move after a reversal or a handicap): a game of its own. What
        // was kept before stays in its file, and the names of an earlier record do not carry over.
        startsSeen_ = history.starts;
        if (keptLive_ && !kept_.path().empty()) {
            names.began = win.dateTimeNow();
            kept_.beginGame(names.began);
        }
        names.title.clear(), names.sente.clear(), names.gote.clear();
    }
    if (!keptLive_) beginKeptGame();
    const int n = history.log.TEJUN_NO;
    if (n >= 1 && !win.keptGamesFolder().empty()) kept_.keep(gameOnBoard(n));
    refreshMoveList();
}

GameRecord Zazu::gameOnBoard(int count) const {
    GameRecord r;
    const MoveLog& log = history.log;
    count = std::min(count, std::min(log.TEJUN_SU, log.capacity()));
    if (count > 0) {
        r.start = history.start;
        r.moves = movesOfLog(log, count);
        r.topFirst = r.moves.front().byTop();
    } else {
        // No move yet: the game starts from the position on the board.
        r.start = g.pos;
        r.topFirst = g.sides.TEBAN != NASHI && g.sides.TEBAN == g.sides.UE_TEBAN;
    }
    r.title = names.title;
    r.sente = names.sente;
    r.gote = names.gote;
    r.began = names.began;
    return r;
}

// --- the move list ---------------------------------------------------------------------------

void Zazu::refreshMoveList() {
    const MoveLog& log = history.log;
    const int count = std::max(0, std::min(log.TEJUN_SU, log.capacity()));
    const int current = std::clamp(log.TEJUN_NO, 0, count);
    // Only the rows from the first entry written since the last look are made again: a move
    // costs one row, however long the game.
    int first = count + 1;
    if (history.version != listVersion_) first = std::min(first, history.firstWritten);
    first = std::min(first, listCount_ + 1);
    if (first > count && count == listCount_ && current == listCurrent_) return;
    std::vector<std::string> rows;
    if (first <= count) {
        // The moves a row's text needs: the first (which side is 先手), the one before it (同)
        // and its own.
        GameRecord game;
        game.start = history.start;
        const int from = std::max(1, first - 1);
        game.moves.push_back(movesOfLog(log, 1).front());
        for (int k = std::max(2, from); k <= count; ++k) {
            const auto i = std::size_t(k);
            GameMove m;
            m.fx = log.entry(i).TEJUN_MOTO_X, m.fy = log.entry(i).TEJUN_MOTO_Y, m.tx = log.entry(i).TEJUN_SAKI_X, m.ty = log.entry(i).TEJUN_SAKI_Y;
            m.before = log.entry(i).TEJUN_MAE_KOMA, m.after = log.entry(i).TEJUN_ATO_KOMA, m.taken = log.entry(i).TEJUN_TORI_KOMA;
            m.sitaBefore = log.entry(i).TEJUN_SITA_JIKAN_MAE, m.sitaAfter = log.entry(i).TEJUN_SITA_JIKAN_ATO;
            m.ueBefore = log.entry(i).TEJUN_UE_JIKAN_MAE, m.ueAfter = log.entry(i).TEJUN_UE_JIKAN_ATO;
            game.moves.push_back(m);
        }
        // Entry k stands at index k - 1 when the moves run on from entry 1, else one after `from`.
        const int base = from <= 2 ? 1 : from - 1;
        for (int k = first; k <= count; ++k) {
            const std::size_t idx = std::size_t(k - base);
            rows.push_back(std::to_string(k) + " " + kifMoveText(game, idx) + " " + kifSpentText(game, idx));
        }
    } else {
        first = count + 1;
    }
    listVersion_ = history.version;
    history.firstWritten = MoveLog::kMaxMoves + 1;
    listCount_ = count;
    listCurrent_ = current;
    win.setMoveList(first, rows, current);
}

void Zazu::onMoveListClick(int row) {
    if (inputHeld()) return;
    const MoveLog& log = history.log;
    if (row >= 1 && row <= log.TEJUN_SU && row != log.TEJUN_NO) {
        // As many 戻 or 進 as it takes, each refused as it would be, with one piece sound.
        quietSteps_ = true;
        bool stepped = false;
        while (log.TEJUN_NO != row) {
            const int before = log.TEJUN_NO;
            if (row < before) REPLAY_Click();
            else AFTER_Click();
            if (log.TEJUN_NO == before) break;
            stepped = true;
        }
        quietSteps_ = false;
        if (stepped) play(sound.oto.OTO_KOMAOTO);
    }
    refreshMoveList();
}

// --- KIF files -------------------------------------------------------------------------------

void Zazu::KIF_WRITE_Click() {
    closeFilePanel(win);
    const std::string path = win.chooseKifFile(true);
    if (path.empty()) return;
    // The moves that lead to the position on the board, as 書込 writes them.
    const GameRecord game = gameOnBoard(history.log.TEJUN_NO);
    std::string bytes, why;
    const bool made =
        kifEncodingFor(path) == KifEncoding::Utf8 ? kifText(game, bytes, why) : writeKif(game, bytes, why);
    if (!made) {
        win.messageBox("KIFﾌｧｲﾙに書けません（" + why + "）", "KIF書出", BoxKind::Ok);
        return;
    }
    if (!writeFileReplacing(path, bytes, why)) {
        win.messageBox("KIFﾌｧｲﾙを書き込めませんでした（" + why + "）", "KIF書出", BoxKind::Ok);
        return;
    }
    win.messageBox("KIFﾌｧｲﾙを書き込みました", "KIF書出", BoxKind::Ok);
}

void Zazu::KIF_READ_Click() {
    closeFilePanel(win);
    const std::string path = win.chooseKifFile(false);
    if (path.empty()) return;
    const std::string shown = shownFileName(lastPart(path));
    std::string bytes;
    if (!readFilePrefix(path, kKifReadLimit + 1, bytes)) {
        win.messageBox("KIFﾌｧｲﾙ「" + shown + "」を読めません", "棋譜", BoxKind::Ok);
        return;
    }
    if (bytes.size() > kKifReadLimit) {
        win.messageBox("KIFﾌｧｲﾙ「" + shown + "」が大きすぎます", "棋譜", BoxKind::Ok);
        return;
    }
    // Every line is checked before the game on the board is given up.
    const KifReading r = readKif(bytes, kifEncodingFor(path));
    if (r.badLine) {
        win.messageBox("KIFﾌｧｲﾙの " + std::to_string(r.badLine) + " 行目が正しくありません（" + r.why +
                           "）。読み込みをやめました",
                       "棋譜", BoxKind::Ok);
        return;
    }
    if (r.tornLine)
        win.messageBox("KIFﾌｧｲﾙの " + std::to_string(r.tornLine) + " 行目は途中で切れていました。その前の行までを読み込みます",
                       "棋譜", BoxKind::Ok);
    const GameRecord& game = r.game;
    初期設定();
    g.opt.KIFU_MODE = 1;
    const bool otherStart = !samePlacement(game.start, initialStart());
    if (otherStart) {
        g.pos.BAN = game.start.BAN;
        g.pos.SITA_MOCHI = game.start.SITA_MOCHI;
        g.pos.UE_MOCHI = game.start.UE_MOCHI;
        g.pos.SITA_MOCHI_SU = game.start.SITA_MOCHI_SU;
        g.pos.UE_MOCHI_SU = game.start.UE_MOCHI_SU;
        画面_再描画();
    }
    // The file's 先手 is its first mover unless 後手 moved first.
    const bool senteTop = kifSenteIsTop(game);
    const bool firstTop = firstMoverIsTop(game);
    records.showHeader(game.title, senteTop ? game.sente : game.gote, senteTop ? game.gote : game.sente);
    putMovesInLog(game.moves, history.log);
    history.start = game.start;
    ++history.version;
    history.firstWritten = 1;
    history.startFromFile = otherStart;
    records.startNotInitial = otherStart;
    const bool senteFirst = senteTop == firstTop;
    names = {game.title, senteFirst ? game.sente : game.gote, senteFirst ? game.gote : game.sente, game.began};
    if (game.moves.empty() && r.diagram) {
        // A position without moves: it is on the board, ready for a start command.
        g.TESUU = 0;
        win.messageBox("局面を読み込みました", "棋譜", BoxKind::Ok);
        return;
    }
    recordLoaded();
}

}  // namespace zazu
