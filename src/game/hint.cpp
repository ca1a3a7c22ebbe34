#include "game/hint.h"

#include "game/record_files.h"
#include "records/kif.h"
#include "texts/texts.h"

namespace zazu {

namespace {
constexpr int IRO_HINT = 11;  // light cyan: no other outline on the board uses it

// The hint's texts. A score is the engine's, from the side to move's view; mate in N moves is
// told in plies, as shogi players count a mate.
const char* const kHintText = ZAZU_TEXT("game", "ヒント %1");
std::string scoreText(const Score& score) {
    if (score.kind == Score::Centipawns)
        return fill(translate("game", "　評価値 %1"), {std::string(score.value > 0 ? "+" : "") + std::to_string(score.value)});
    if (score.kind == Score::Mate && score.value > 0)
        return fill(translate("game", "　%1手で詰み"), {std::to_string(2 * score.value - 1)});
    if (score.kind == Score::Mate && score.value < 0)
        return fill(translate("game", "　%1手で詰まされる"), {std::to_string(-2 * score.value)});
    return "";
}

// Where the text stands: under the board, row 9 of the grid from column 1, clear of the clocks.
constexpr double kTextX = 1, kTextY = 9.2;
constexpr int kTextFirstCell = 1, kTextLastCell = 10;
}  // namespace

std::string Hint::text(const Move& m, const Score& score) const {
    // The move as the move list would show it were it made next: the game so far, and the move.
    GameRecord game = model_.record(model_.log().TEJUN_NO);
    game.moves.push_back(logEntry(m, StandRows::Kinds, model_.position().BAN(m.toX, m.toY), MoveClocks{}));
    return fill(translate("game", kHintText), {kifMoveText(game, game.moves.size() - 1)}) + scoreText(score);
}

void Hint::HINT_Click() {
    closeFilePanel(win);
    const Sides& s = model_.sides();
    if (s.TEBAN == NASHI || g_.opt.KIFU_MODE != 0) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(translate("game", "対局中にだけ使えます"), translate("game", "ヒント"), BoxKind::Ok);
        return;
    }
    if (!players_.engine->setup().found) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(engineMissingText(players_.engine->setup()), translate("game", "ヒント"), BoxKind::Ok);
        return;
    }
    erase();
    // A picked or shown piece loses its highlight as with a click beside the board; it stays picked.
    const InputState& in = g_.input;
    if (in.IDOU_KOMA >= 10 || in.IDOU_KOMA <= -10) {
        screen_.描画_移動可能桝色(in.MOTO_X, in.MOTO_Y, IRO_MIDORI, in.IDOU_KOMA);
        screen_.描画_桝輪郭(IRO_MIDORI, in.MOTO_X, in.MOTO_Y);
    }
    PlayerAnswer a;
    {
        // The hint is worked out for the position as it stands: nothing the person does
        // meanwhile reaches the game.
        const InputGate::Hold hold(input_);
        a = model_.ask(*players_.hint, s.TEBAN == s.UE_TEBAN, nullptr,
                       [this](int fd, std::chrono::steady_clock::time_point deadline) { win.waitReadable(fd, deadline); });
    }
    if (a.status != PlayerAnswer::Moved) {
        sound_.play(sound_.oto.OTO_KINSHI);
        win.messageBox(a.status == PlayerAnswer::NoMove ? translate("game", "指せる手がありません") : a.error,
                       translate("game", "ヒント"), BoxKind::Ok);
        return;
    }
    // A drop is shown on the stand cell of its kind, where the person would click it.
    const Move& m = a.move;
    cells_[0] = originColumn(m), cells_[1] = originRow(m, StandRows::Clicked), cells_[2] = m.toX, cells_[3] = m.toY;
    shown_ = true;
    screen_.描画_桝輪郭(IRO_HINT, cells_[0], cells_[1]);
    screen_.描画_桝輪郭(IRO_HINT, cells_[2], cells_[3]);
    const std::string t = text(m, a.score);
    screen_.描画_数値(kTextX + 0.1, kTextY + 0.1, t, IRO_KURO, 0, 12);
    screen_.描画_数値(kTextX, kTextY, t, IRO_HINT, 0, 12);
    win.repaintNow();
}

void Hint::erase() {
    if (!shown_) return;
    shown_ = false;
    screen_.描画_桝輪郭(IRO_MIDORI, cells_[0], cells_[1]);
    screen_.描画_桝輪郭(IRO_MIDORI, cells_[2], cells_[3]);
    // The text's cells, and the outlines of the board's last row they touch.
    for (int x = kTextFirstCell; x <= kTextLastCell; ++x) screen_.paintBackground(x, 9);
    for (int x = 1; x <= 9; ++x) screen_.描画_桝輪郭(IRO_MIDORI, x, 8);
}

}  // namespace zazu
