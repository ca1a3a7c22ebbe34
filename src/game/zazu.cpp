// Start-up, the start commands, quitting, and the dispatch of the window's events.
#include "game/zazu.h"

#include "game/controls.h"
#include "rules/rules.h"

namespace zazu {

Zazu::Zazu(Platform& window, SoundLibrary& soundLibrary)
    : sound(soundLibrary, window),
      screen(window, model_.position(), model_.sides(), g.opt),
      clocks(window, screen, model_.sides(), model_.clocks()),
      records(window, screen, model_, g.opt),
      settings(window, g.opt, screen, clocks, sound),
      players(g),
      input_(window),
      levels_(window, g.opt, g.TAISEN_MODE, screen, sound, model_),
      replay_(window, model_, g, screen, clocks, sound, [this] { 画面_再描画(); }),
      hint_(window, screen, model_, players, g, sound, input_),
      board_(screen, model_),
      picked_(screen, g.input),
      moveSounds_(sound),
      kept_(window, model_),
      moveList_(window, model_),
      win(window) {
    for (GameObserver* o : std::initializer_list<GameObserver*>{&board_, &picked_, &moveSounds_, &kept_, &moveList_})
        model_.watch(*o);
    useEngine(findEngine());
}

void Zazu::useEngine(EngineSetup setup) {
    // The engine's levels need the engine; the hint says so itself when it is asked.
    static_assert(sizeof kEngineItems / sizeof kEngineItems[0] == kEngineSteps + 1,
                  "controls.h names one ENGINE item for each step of the ladder");
    players.useEngine(std::move(setup));
    const bool found = players.engine->setup().found;
    for (int k = 1; k <= kEngineSteps; ++k) {
        win.setEnabled(kEngineItems[k], found);
        win.setToolTip(kEngineItems[k], found ? std::string(kEngineLadder[k - 1].name) + " (" + kEnginePackage + ")"
                                              : engineMissingText(players.engine->setup()));
    }
}

void Zazu::windowLoad() {
    sound.load();
    起動定数();
    levels_.restoreLevel(players.engine && players.engine->setup().found);
    settings.読込_環境設定ファイル();
    初期設定();
    if (win.windowTop() != -60) win.placeWindow(-10, -10, 9000, 8000);
}

void Zazu::startWithoutSettings() {
    起動定数();
    初期設定();
}

void Zazu::起動定数() {
    g.opt.KIFU_MODE = 0;
    g.opt.SIDOU_ON = 0;
    model_.clearLog();
    g.opt.COM_LEVEL = 3;
    win.setChecked(kLevelItems[3], true);
    model_.startUpSides();
}

void Zazu::初期設定() {
    // The log is kept for replaying from the start position only when it was started there: the
    // moves of a reversed board or of a handicap position belong to no game on the fresh board.
    const bool keepLog = g.opt.HANTEN == 0 && g.opt.HANDE_LEVEL == 0;
    kept_.stop();
    g.input.SENTAKU = 0;
    g.opt.HANDE_LEVEL = 0;
    g.opt.HANDE_SETTEI = 0;
    g.TAISEN_MODE = NASHI;
    g.opt.HANTEN = 0;
    win.stopTimer();
    clocks.times.HYOUJI_BYOU = 0;
    g.input.SAIKAI_MACHI = 0;
    g.opt.KIFU_MODE = 0;
    model_.reset(keepLog);
    画面_再描画();
}

void Zazu::画面_再描画() {
    screen.描画_背景(g.opt.HAIKEI_CODE);
    screen.描画_桝_数値();
    screen.描画_自持盤();
    screen.描画_敵持盤();
    screen.描画_盤();
    clocks.showBoth();
    if (g.TAISEN_MODE == MODE_COM) screen.描画_レベル(g.opt.COM_LEVEL);
    if (g.opt.HANDE_SETTEI) screen.描画_ハンデレベル(g.opt.HANDE_LEVEL);
    screen.描画_絵(E_LOGO, 11.5, 0);
}

// --- start commands --------------------------------------------------------------------------

void Zazu::消去_棋譜読込み部分() {
    screen.描画_桝_数値();
    screen.paintBackground(-1, 10);
    screen.paintBackground(0, 10);
    for (int i = 1; i <= 9; ++i) {
        screen.paintBackground(i, 9);
        screen.paintBackground(i, 10);
        screen.描画_桝輪郭(IRO_MIDORI, i, 8);
    }
}

void Zazu::START_Click() {
    kept_.begin();
    消去_棋譜読込み部分();
    for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 0);
    screen.描画_将棋盤桝();
    clocks.times.KAISHI_JIKOKU = win.timeOfDay();
    if (clocks.shown()) win.startTimer();
    g.input.SENTAKU = 0;
    g.TAISEN_MODE = MODE_NINGEN;
    g.opt.KIFU_MODE = 0;
    const Sides& s = model_.sides();
    std::string text;
    if (model_.moveNumber() == 0 || s.TEBAN == NASHI) {
        model_.seat(true);
        model_.setTurn(s.SITA_TEBAN);
        text = "先手の番です";
    } else if (s.TEBAN == s.TEBAN_SENTE) {
        text = "先手の番です";
    } else if (s.TEBAN == s.TEBAN_GOTE) {
        text = "後手の番です";
    }
    win.messageBox(text, " ", BoxKind::Ok);
    g.input.SAIKAI_MACHI = 0;
}

// The start of a game against the computer, common to 先手 and 後手.
void Zazu::startComputerGame() {
    kept_.begin();
    消去_棋譜読込み部分();
    screen.描画_レベル(g.opt.COM_LEVEL);
    screen.描画_将棋盤桝();
    g.input.SENTAKU = 0;
    g.TAISEN_MODE = MODE_COM;
    g.opt.KIFU_MODE = 0;
    // Moves taken back can no longer be made again. The log is cut at its cursor, not at the move
    // number: after a reversal the log is empty while the move number runs on.
    model_.cutLogAtCursor();
    clocks.times.KAISHI_JIKOKU = win.timeOfDay();
    win.startTimer();
}

void Zazu::SENTE_Click() {
    startComputerGame();
    const Sides& s = model_.sides();
    if (model_.moveNumber() == 0 || s.TEBAN == NASHI) {
        model_.seat(true);
        model_.setTurn(s.SITA_TEBAN);
        win.messageBox("MANの番です", " ", BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.SITA_TEBAN) {
        model_.seat(true);
        model_.setTurn(s.TEBAN_SENTE);
        win.messageBox("MANの番です", "対局", BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.UE_TEBAN) {
        com_ban();
    }
}

void Zazu::GOTE_Click() {
    startComputerGame();
    const Sides& s = model_.sides();
    if (model_.moveNumber() == 0 || s.TEBAN == NASHI) {
        model_.seat(false);
        model_.setTurn(s.TEBAN_SENTE);
        com_ban();
    } else if (s.TEBAN == s.SITA_TEBAN) {
        win.messageBox("MANの番です", "対局", BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.UE_TEBAN) {
        com_ban();
    }
}

// --- quitting --------------------------------------------------------------------------------

void Zazu::終了(const std::string& name) {
    keepGame();
    win.messageBox(name + "の勝ちです", "終了", BoxKind::Ok);
    if (win.messageBox("続けますか？", "再ゲーム", BoxKind::YesNo) == Answer::Yes) {
        初期設定();
    } else {
        終了処理();
        win.quit();
    }
}

void Zazu::終了処理() {
    // The program ends at once after this: the engine, thinking or not, ends before it.
    players.engine->shutDown();
    sound.release();
    // The kept game is on the disk before the program ends.
    kept_.flush();
}

void Zazu::quitProgram() {
    終了処理();
    win.quit();
}

// --- events ----------------------------------------------------------------------------------

void Zazu::closePanel() { closeFilePanel(win); }

void Zazu::背景_Click(int code) {
    settings.chooseBackground(code);
    画面_再描画();
}

void Zazu::CANCEL_Click() {
    初期設定();
    play(sound.oto.OTO_KOMAOTO);
}

void Zazu::VER_Click() {
    closeFilePanel(win);
    play(sound.oto.OTO_SONOTA);
}

void Zazu::onKey(int code) {
    if (input_.held()) return;
    if (code == 27) quitProgram();
}

void Zazu::onClose() { quitProgram(); }

void Zazu::onTimer() { clocks.Timer1_Timer(); }

void Zazu::onMoveListClick(int row) {
    if (input_.held()) return;
    replay_.goToRow(row);
    moveList_.refresh();
}

void Zazu::keepGame() {
    kept_.keep();
    moveList_.refresh();
}

}  // namespace zazu
