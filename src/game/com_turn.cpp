// The computer's turn on the window: the pause, the thinking notice, the search, the move, the
// announcements and the hand-over to the person.
#include "game/zazu.h"
#include "influence/mate.h"
#include "influence/survey.h"
#include "texts/texts.h"

namespace zazu {

void Zazu::com_ban() {
    ClockTimes& c = clocks.times;
    const Sides& s = model_.sides();
    if (refusedAtMoveLimit()) return;
    // From the pause to the hand-over the person's clicks, keys and menu commands are dropped,
    // at every level: none of them is played later on a board the person has not seen.
    const InputGate::Hold hold(input_);
    // The person's move and its panel are on screen before the pause, which lets no paint in.
    win.repaintNow();
    clocks.待ち時間(0.4);
    c.KAISHI_JIKOKU = win.timeOfDay();
    if (clocks.shown()) win.startTimer();
    for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 8);
    const std::string thinking = translate("game", "思考中");
    screen.描画_数値(-1.5, 8.5, thinking, IRO_KURO, 0, 12);
    screen.描画_数値(-1.6, 8.4, thinking, IRO_SHIRO, 0, 12);
    screen.描画_桝輪郭(IRO_MIDORI, 1, 8);
    win.repaintNow();

    // The search holds the event thread; it runs the clock's tick itself so the clock moves on.
    // While an outside engine thinks the window sleeps until its answer, repainting and running
    // the clock meanwhile.
    const auto tick = [this] { clocks.Timer1_Timer(); };
    const auto wait = [this](int fd, std::chrono::steady_clock::time_point deadline) { win.waitReadable(fd, deadline); };
    Player* computer = &players.computer(g.opt);
    PlayerAnswer answer = model_.ask(*computer, true, tick, wait);
    if (answer.status == PlayerAnswer::Failed) {
        // The game goes on from the same position with the built-in search at LEVEL3.
        win.messageBox(answer.error + "\r\r" + translate("game", "LEVEL3 で続けます"), translate("game", "思考エンジン"),
                       BoxKind::OkExclamation);
        for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 0);
        levels_.レベル_設定(3);
        computer = &players.computer(g.opt);
        answer = model_.ask(*computer, true, tick, wait);
    }
    if (answer.status != PlayerAnswer::Moved) {
        // The top side cannot move at all: the computer has lost.
        win.stopTimer();
        model_.finish(GameEnd::NoMove, false, win.dateTimeNow());
        終了(translate("game", "あなた"));
        return;
    }

    // The road of every move: logged with the time the computer took, counted and made, while
    // the views follow (the move number, the board, the piece sound). The level that moved is
    // the one the files name.
    namePlayers();
    const Move m = answer.move;
    clocks.measureTurn();
    model_.play(m, *computer, model_.charging(false, c.KEIKA_BYOU));
    win.stopTimer();
    model_.survey(g.maps);

    // A taken king ends the game before anything is said about mate: with the king gone, its
    // old square would still be read as the king's. The game is kept as it ends.
    if (s.SHOUSHA == s.UE_TEBAN) {
        model_.finish(GameEnd::KingTaken, true, win.dateTimeNow());
        終了(translate("game", "ｺﾝﾋﾟｭｰﾀ"));
        return;
    }
    // The move is kept before a box waits for the person; with nothing to say, it is on the
    // screen first and written to its file after, so the file's writing does not delay it.
    const KingSquares& kings = model_.kings();
    const bool mate = model_.bottomKingMated(g.maps);
    const bool check = !mate && g.maps.UE_SEIRYOKU(kings.SITA_OU_X, kings.SITA_OU_Y) > 0;
    if (mate || check) {
        keepGame();
        if (mate) win.messageBox(translate("game", "よし！!"), translate("game", "詰め ?"), BoxKind::Ok);
        else win.messageBox(translate("game", "   ** 王手 **"), "", BoxKind::Ok);
    }
    screen.描画_移動結果(s.UE_TEBAN, m.toX, m.toY, m.after, IRO_SHIRO);
    screen.描画_桝輪郭(IRO_SHIRO, m.toX, m.toY);
    if (!mate && !check) {
        win.repaintNow();
        keepGame();
    }
    model_.charge(false, c.KEIKA_BYOU);
    c.KAISHI_JIKOKU = win.timeOfDay();
    model_.setTurn(s.SITA_TEBAN);
    if (clocks.shown()) win.startTimer();
}

}  // namespace zazu
