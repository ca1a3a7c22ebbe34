// The computer's turn on the window: the pause, the thinking notice, the search, the move, the
// announcements and the hand-over to the person.
#include "game/zazu.h"
#include "influence/survey.h"
#include "opponent/opponent.h"
#include "influence/mate.h"

namespace zazu {

void Zazu::com_ban() {
    ClockTimes& c = clocks.times;
    Sides& s = g.sides;
    if (refusedAtMoveLimit()) return;
    // From the pause to the hand-over the person's clicks, keys and menu commands are dropped,
    // at every level: none of them is played later on a board the person has not seen.
    const InputHold hold(*this);
    // The person's move and its panel are on screen before the pause, which lets no paint in.
    win.repaintNow();
    clocks.待ち時間(0.4);
    c.KAISHI_JIKOKU = win.timeOfDay();
    if (clocks.shown()) win.startTimer();
    for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 8);
    screen.描画_数値(-1.5, 8.5, "思考中", IRO_KURO, 0, 12);
    screen.描画_数値(-1.6, 8.4, "思考中", IRO_SHIRO, 0, 12);
    screen.描画_桝輪郭(IRO_MIDORI, 1, 8);
    win.repaintNow();

    // The search holds the event thread; it runs the clock's tick itself so the clock moves on.
    // An outside engine thinks while the window goes on repainting and running the clock.
    MoveRequest request{g.pos, g.maps, g.kings, g.ctx, g.opt.COM_LEVEL, g.input.NARI_KOMA,
                        [this] { clocks.Timer1_Timer(); }};
    request.engineStep = g.opt.ENGINE_LEVEL;
    request.engine = engine.get();
    request.idle = [this] { win.keepAlive(); };
    MoveChoice choice = chooseMove(request);
    if (!choice.failure.empty()) {
        // The game goes on from the same position with the built-in search at LEVEL3.
        win.messageBox(choice.failure + "\r\r" + "LEVEL3 で続けます", "思考エンジン", BoxKind::OkExclamation);
        for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 0);
        レベル_設定(3);
        request.level = g.opt.COM_LEVEL;
        request.engineStep = 0;
        choice = chooseMove(request);
    }
    const ChosenMove& m = choice.move;
    if (!m.found) {
        // The top side cannot move at all: the computer has lost.
        win.stopTimer();
        終了("あなた");
        return;
    }

    clocks.measureTurn();
    history.手順保存(m.fx, m.fy, m.tx, m.ty, m.before, m.after, c.SITA_JIKAN, c.SITA_JIKAN, c.UE_JIKAN,
             c.UE_JIKAN + c.KEIKA_BYOU);
    g.TESUU = g.TESUU + 1;
    screen.描画_手数(g.TESUU, IRO_SHIRO);
    駒移動(m.fx, m.fy, m.tx, m.ty, m.after);
    play(sound.oto.OTO_KOMAOTO);
    win.stopTimer();
    勢力調査(g.pos.BAN, g.maps, g.kings);

    // A taken king ends the game before anything is said about mate: with the king gone, its
    // old square would still be read as the king's. The game is kept as it ends.
    if (s.SHOUSHA == s.UE_TEBAN) {
        終了("ｺﾝﾋﾟｭｰﾀ");
        return;
    }
    // The move is kept before a box waits for the person; with nothing to say, it is on the
    // screen first and written to its file after, so the file's writing does not delay it.
    const bool mate = 詰めかMAN(g.pos, g.maps, g.kings) == 1;
    const bool check = !mate && g.maps.UE_SEIRYOKU(g.kings.SITA_OU_X, g.kings.SITA_OU_Y) > 0;
    if (mate || check) {
        keepGame();
        if (mate) win.messageBox("よし！!", "詰め ?", BoxKind::Ok);
        else win.messageBox("   ** 王手 **", "", BoxKind::Ok);
    }
    screen.描画_移動結果(s.UE_TEBAN, m.tx, m.ty, m.after, IRO_SHIRO);
    screen.描画_桝輪郭(IRO_SHIRO, m.tx, m.ty);
    if (!mate && !check) {
        win.repaintNow();
        keepGame();
    }
    c.UE_JIKAN += c.KEIKA_BYOU;
    c.KAISHI_JIKOKU = win.timeOfDay();
    s.TEBAN = s.SITA_TEBAN;
    if (clocks.shown()) win.startTimer();
}

}  // namespace zazu
