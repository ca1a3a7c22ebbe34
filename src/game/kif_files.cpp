// KIF files written and read through the desktop's file dialog.
#include "game/zazu.h"
#include "records/kif.h"
#include "records/text_files.h"
#include "texts/texts.h"

namespace zazu {

namespace {
// A KIF file of the longest game a log can hold is a few megabytes.
constexpr std::size_t kKifReadLimit = 8 * 1024 * 1024;

std::string lastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// --- KIF files -------------------------------------------------------------------------------

void Zazu::KIF_WRITE_Click() {
    closeFilePanel(win);
    const std::string path = win.chooseKifFile(true);
    if (path.empty()) return;
    // The moves that lead to the position on the board, as 書込 writes them.
    const GameRecord game = model_.record(model_.log().TEJUN_NO);
    std::string bytes, why;
    const bool made =
        kifEncodingFor(path) == KifEncoding::Utf8 ? kifText(game, bytes, why) : writeKif(game, bytes, why);
    if (!made) {
        win.messageBox(fill(translate("game", "KIFﾌｧｲﾙに書けません（%1）"), {why}), translate("game", "KIF書出"), BoxKind::Ok);
        return;
    }
    if (!writeFileReplacing(path, bytes, why)) {
        win.messageBox(fill(translate("game", "KIFﾌｧｲﾙを書き込めませんでした（%1）"), {why}), translate("game", "KIF書出"),
                       BoxKind::Ok);
        return;
    }
    win.messageBox(translate("game", "KIFﾌｧｲﾙを書き込みました"), translate("game", "KIF書出"), BoxKind::Ok);
}

void Zazu::KIF_READ_Click() {
    closeFilePanel(win);
    const std::string path = win.chooseKifFile(false);
    if (path.empty()) return;
    openKif(path);
}

void Zazu::openKif(const std::string& path) {
    const std::string shown = shownFileName(lastPart(path));
    std::string bytes;
    if (!readFilePrefix(path, kKifReadLimit + 1, bytes)) {
        win.messageBox(fill(translate("game", "KIFﾌｧｲﾙ「%1」を読めません"), {shown}), translate("game", "棋譜"), BoxKind::Ok);
        return;
    }
    if (bytes.size() > kKifReadLimit) {
        win.messageBox(fill(translate("game", "KIFﾌｧｲﾙ「%1」が大きすぎます"), {shown}), translate("game", "棋譜"), BoxKind::Ok);
        return;
    }
    // Every line is checked before the game on the board is given up.
    const KifReading r = readKif(bytes, kifEncodingFor(path));
    if (r.badLine) {
        win.messageBox(fill(translate("game", "KIFﾌｧｲﾙの %1 行目が正しくありません（%2）。読み込みをやめました"),
                            {std::to_string(r.badLine), r.why}),
                       translate("game", "棋譜"), BoxKind::Ok);
        return;
    }
    // A file cut off while a move was being kept (a crash): read up to its last whole line.
    if (r.tornLine)
        win.messageBox(fill(translate("game", "KIFﾌｧｲﾙの %1 行目は途中で切れていました。その前の行までを読み込みます"),
                            {std::to_string(r.tornLine)}),
                       translate("game", "棋譜"), BoxKind::Ok);
    // The game's names as the record holds them: 先手 is the first mover's player.
    GameRecord game = r.game;
    const bool senteTop = kifSenteIsTop(game);
    const bool senteFirst = senteTop == firstMoverIsTop(game);
    if (!senteFirst) std::swap(game.sente, game.gote);
    初期設定();
    g.opt.KIFU_MODE = 1;
    model_.load(game);
    if (model_.startFromFile()) 画面_再描画();
    // The file's 先手 is its first mover unless 後手 moved first; the top side's player is printed
    // at the top.
    const std::string& fileSente = senteFirst ? game.sente : game.gote;
    const std::string& fileGote = senteFirst ? game.gote : game.sente;
    records.showHeader(game.title, senteTop ? fileSente : fileGote, senteTop ? fileGote : fileSente);
    if (game.moves.empty() && r.diagram) {
        // A position without moves: it is on the board, ready for a start command.
        win.messageBox(translate("game", "局面を読み込みました"), translate("game", "棋譜"), BoxKind::Ok);
        return;
    }
    recordLoaded();
}

}  // namespace zazu
