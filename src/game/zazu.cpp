// Start-up, the start commands, quitting, and the dispatch of the window's events.
#include "game/zazu.h"

#include "game/controls.h"
#include "rules/rules.h"

namespace zazu {

Zazu::Zazu(Platform& window, SoundLibrary& soundLibrary)
    : sound(soundLibrary, window),
      screen(window, g.pos, g.sides, g.opt),
      clocks(window, screen, g.sides),
      history(g.pos),
      records(window, screen, history.log, g.sides, g.opt),
      settings(window, g.opt, screen, clocks, sound),
      win(window),
      kept_(window.keptGamesFolder(), [&window](const std::string& why) {
          // Once a run: the game goes on, only its kept file falls behind.
          window.messageBox(why, "対局記録", BoxKind::Ok);
      }) {
    useEngine(findEngine());
}

void Zazu::useEngine(EngineSetup setup) {
    // The engine's levels need the engine; the hint says so itself when it is asked.
    static_assert(sizeof kEngineItems / sizeof kEngineItems[0] == kEngineSteps + 1,
                  "controls.h names one ENGINE item for each step of the ladder");
    engine = std::make_unique<EnginePlayer>(std::move(setup));
    const bool found = engine->setup().found;
    for (int k = 1; k <= kEngineSteps; ++k) {
        win.setEnabled(kEngineItems[k], found);
        win.setToolTip(kEngineItems[k], found ? std::string(kEngineLadder[k - 1].name) + " (" + kEnginePackage + ")"
                                              : engineMissingText(engine->setup()));
    }
}

void Zazu::windowLoad() {
    sound.load();
    起動定数();
    restoreLevel();
    settings.読込_環境設定ファイル();
    初期設定();
    if (win.windowTop() != -60) win.placeWindow(-10, -10, 9000, 8000);
}

void Zazu::起動定数() {
    g.opt.KIFU_MODE = 0;
    g.opt.SIDOU_ON = 0;
    history.log.TEJUN_SU = 0;
    g.opt.COM_LEVEL = 3;
    win.setChecked(kLevelItems[3], true);
    g.sides.TEBAN_SENTE = +1;
    g.sides.TEBAN_GOTE = -1;
    g.sides.UE_TEBAN = g.sides.TEBAN_SENTE;
    g.sides.SITA_TEBAN = g.sides.TEBAN_GOTE;
}

void Zazu::初期設定() {
    // The log is kept for replaying from the start position only when it was started there: the
    // moves of a reversed board or of a handicap position belong to no game on the fresh board.
    if (g.opt.HANTEN != 0 || g.opt.HANDE_LEVEL != 0 || history.startFromFile) history.log.TEJUN_SU = 0;
    history.startFromFile = false;
    records.startNotInitial = false;
    keptLive_ = false;
    g.input.SENTAKU = 0;
    g.opt.HANDE_LEVEL = 0;
    g.opt.HANDE_SETTEI = 0;
    g.TAISEN_MODE = NASHI;
    g.sides.SHOUSHA = NASHI;
    g.sides.TEBAN = NASHI;
    history.log.TEJUN_NO = 0;
    g.TESUU = 0;
    g.opt.HANTEN = 0;
    win.stopTimer();
    clocks.times.UE_JIKAN = 0;
    clocks.times.SITA_JIKAN = 0;
    clocks.times.HYOUJI_BYOU = 0;
    g.input.SAIKAI_MACHI = 0;
    g.opt.KIFU_MODE = 0;
    初期配置(g.pos);
    画面_再描画();
}

namespace {
// Paints a move's changes as they happen, through the window object's primitives.
struct MovePainter {
    Screen& z;
    void topStand() { z.描画_敵持盤(); }
    void bottomStand() { z.描画_自持盤(); }
    void emptyCell(int x, int y) {
        z.描画_絵(KARA, x, y);
        z.描画_桝輪郭(IRO_MIDORI, x, y);
    }
    void pieceCell(int x, int y, int piece) {
        z.描画_絵(piece, x, y);
        z.描画_桝輪郭(IRO_MIDORI, x, y);
        z.描画_桝輪郭(IRO_MIDORI, x, y);
    }
};
}  // namespace

void Zazu::駒移動(int fx, int fy, int tx, int ty, int piece) {
    MovePainter p{screen};
    zazu::駒移動(g.pos, g.sides, g.kings, fx, fy, tx, ty, piece, p);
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
    beginKeptGame();
    消去_棋譜読込み部分();
    for (int x = -2; x <= 0; ++x) screen.paintBackground(x, 0);
    screen.描画_将棋盤桝();
    clocks.times.KAISHI_JIKOKU = win.timeOfDay();
    if (clocks.shown()) win.startTimer();
    g.input.SENTAKU = 0;
    g.TAISEN_MODE = MODE_NINGEN;
    g.opt.KIFU_MODE = 0;
    Sides& s = g.sides;
    std::string text;
    if (g.TESUU == 0 || s.TEBAN == NASHI) {
        s.SITA_TEBAN = s.TEBAN_SENTE;
        s.UE_TEBAN = s.TEBAN_GOTE;
        s.TEBAN = s.SITA_TEBAN;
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
    beginKeptGame();
    消去_棋譜読込み部分();
    screen.描画_レベル(g.opt.COM_LEVEL);
    screen.描画_将棋盤桝();
    g.input.SENTAKU = 0;
    g.TAISEN_MODE = MODE_COM;
    g.opt.KIFU_MODE = 0;
    // Moves taken back can no longer be made again. The log is cut at its cursor, not at the move
    // number: after a reversal the log is empty while the move number runs on.
    history.log.TEJUN_SU = history.log.TEJUN_NO;
    clocks.times.KAISHI_JIKOKU = win.timeOfDay();
    win.startTimer();
}

void Zazu::SENTE_Click() {
    startComputerGame();
    Sides& s = g.sides;
    if (g.TESUU == 0 || s.TEBAN == NASHI) {
        s.SITA_TEBAN = s.TEBAN_SENTE;
        s.UE_TEBAN = s.TEBAN_GOTE;
        s.TEBAN = s.SITA_TEBAN;
        win.messageBox("MANの番です", " ", BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.SITA_TEBAN) {
        s.SITA_TEBAN = s.TEBAN_SENTE;
        s.UE_TEBAN = s.TEBAN_GOTE;
        s.TEBAN = s.TEBAN_SENTE;
        win.messageBox("MANの番です", "対局", BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.UE_TEBAN) {
        com_ban();
    }
}

void Zazu::GOTE_Click() {
    startComputerGame();
    Sides& s = g.sides;
    if (g.TESUU == 0 || s.TEBAN == NASHI) {
        s.SITA_TEBAN = s.TEBAN_GOTE;
        s.UE_TEBAN = s.TEBAN_SENTE;
        s.TEBAN = s.TEBAN_SENTE;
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
    refreshMoveList();
    win.messageBox(name + "の勝ちです", "終了", BoxKind::Ok);
    if (win.messageBox("続けますか？", "再ゲーム", BoxKind::YesNo) == Answer::Yes) {
        初期設定();
    } else {
        終了処理();
        win.quit();
    }
}

void Zazu::終了処理() { sound.release(); }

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

void Zazu::VER_Click() {
    closeFilePanel(win);
    play(sound.oto.OTO_SONOTA);
}

void Zazu::onKey(int code) {
    if (code == 27) quitProgram();
}

void Zazu::onClose() { quitProgram(); }

void Zazu::onTimer() { clocks.Timer1_Timer(); }

}  // namespace zazu
