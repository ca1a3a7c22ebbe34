// Start-up, the start commands, quitting, and the dispatch of the window's events.
#include "flow/zazu.h"

#include "platform/menu_table.h"
#include "rules/rules.h"

namespace zazu {

Zazu::Zazu(Platform& window, SoundLibrary& sound) : win(window), snd(sound) {
    // Items without a handler yet are shown but cannot be chosen.
    for (const auto& e : kMenuTable)
        if (e.kind == MenuKind::Item || e.kind == MenuKind::BarItem) win.setEnabled(e.name, handles(e.name));
    // Must follow the loop above: handles() accepts the ENGINE names, so the loop enables them
    // whether or not an engine exists, and useEngine then sets them by what was found.
    useEngine(findEngine());
}

// Replaces any earlier player, then brings the ENGINE menu items into line with the new one. An
// item that is disabled explains in its tool tip what is missing.
void Zazu::useEngine(EngineSetup setup) {
    // The engine's levels need the engine; the hint says so itself when it is asked.
    static_assert(kEngineSteps == 5, "the menu table has one ENGINE item per step of the ladder");
    engine = std::make_unique<EnginePlayer>(std::move(setup));
    // The argument has been moved from, so the setup is read back from the player from here on.
    const bool found = engine->setup().found;
    // Item names count from 1 and the ladder from 0: ENGINE1 shows kEngineLadder[0], ENGINE5 shows
    // kEngineLadder[4].
    for (int k = 1; k <= kEngineSteps; ++k) {
        const std::string item = "ENGINE" + std::to_string(k);
        win.setEnabled(item, found);
        win.setToolTip(item, found ? std::string(kEngineLadder[k - 1].name) + " (" + kEnginePackage + ")"
                                   : engineMissingText(engine->setup()));
    }
}

// Exact match against the list. A menu item needs its name both here, or the constructor disables
// it, and in onMenu, or choosing it does nothing.
bool Zazu::handles(const std::string& event) {
    static const char* const handled[] = {
        "TAIKYOKU", "START", "SENTE", "GOTE", "LEVEL1", "LEVEL2", "LEVEL3", "ENGINE1",
        "ENGINE2", "ENGINE3", "ENGINE4", "ENGINE5", "HINT", "OWARI", "STOP", "CANCEL",
        "REVERSE", "REPLAY", "AFTER", "LBEL_UP", "LEBEL_DOWN", "KIFU_READ", "KIFU_WRITE", "OPTION", "MIDORI",
        "TATAMI", "TAKE", "UCHU", "RENGA", "SIDOU", "KEIKA", "BGM", "VER", "mouse", "timer", "panel"};
    for (const char* h : handled)
        if (event == h) return true;
    return false;
}

void Zazu::windowLoad() {
    OTO_SHOKIKA();
    oto.OTO_SONOTA = OTO_YOMIKOMI("その他.wav", 3);
    oto.OTO_KINSHI = OTO_YOMIKOMI("禁止.wav", 3);
    oto.OTO_KOMAOTO = OTO_YOMIKOMI("駒打音.wav", 3);
    oto.OTO_BGM = OTO_YOMIKOMI("BGM.wav", 1);
    // Defaults first, then the settings file, then the reset. The reset ends in a full redraw that
    // paints with HAIKEI_CODE, so the settings have to be read before it.
    起動定数();
    読込_環境設定ファイル();
    初期設定();
    if (win.windowTop() != -60) win.placeWindow(-10, -10, 9000, 8000);
}

void Zazu::起動定数() {
    g.opt.KIFU_MODE = 0;
    g.opt.SIDOU_ON = 0;
    g.log.TEJUN_SU = 0;
    g.opt.COM_LEVEL = 3;
    win.setChecked("LEVEL3", true);
    // The two sides are +1 and -1. The top and bottom assignments below are only starting values:
    // START, SENTE and GOTE assign them again while no move has been made.
    g.sides.TEBAN_SENTE = +1;
    g.sides.TEBAN_GOTE = -1;
    g.sides.UE_TEBAN = g.sides.TEBAN_SENTE;
    g.sides.SITA_TEBAN = g.sides.TEBAN_GOTE;
}

// Returns to the state before a start command, at start-up and when a finished game is followed by
// another. With TEBAN at NASHI and TESUU at 0, the next START, SENTE or GOTE takes its new-game
// branch. The computer's level, the background and the guidance options are kept.
void Zazu::初期設定() {
    // The log is kept for replaying from the start position only when it was started there: the
    // moves of a reversed board or of a handicap position belong to no game on the fresh board.
    if (g.opt.HANTEN != 0 || g.opt.HANDE_LEVEL != 0) g.log.TEJUN_SU = 0;
    g.input.SENTAKU = 0;
    // Cleared only now because the test at the top needs the old value; the same goes for HANTEN
    // below.
    g.opt.HANDE_LEVEL = 0;
    g.opt.HANDE_SETTEI = 0;
    g.TAISEN_MODE = NASHI;
    g.sides.SHOUSHA = NASHI;
    g.sides.TEBAN = NASHI;
    // Only the cursor goes back. After a 40-move game from the normal start, TEJUN_SU stays 40
    // with TEJUN_NO at 0, so the whole game lies ahead of the cursor for replay.
    g.log.TEJUN_NO = 0;
    g.TESUU = 0;
    g.opt.HANTEN = 0;
    win.stopTimer();
    g.clocks.UE_JIKAN = 0;
    g.clocks.SITA_JIKAN = 0;
    g.clocks.HYOUJI_BYOU = 0;
    g.input.SAIKAI_MACHI = 0;
    g.opt.KIFU_MODE = 0;
    初期配置(g.pos);
    // Comes last, since the redraw reads the position, the clock totals and the mode set above.
    画面_再描画();
}

namespace {
// Paints a move's changes as they happen, through the window object's primitives.
struct MovePainter {
    // Borrowed for the length of one move; the painter is a local of 駒移動.
    Zazu& z;
    void topStand() { z.描画_敵持盤(); }
    void bottomStand() { z.描画_自持盤(); }
    // Board squares and grid points share the same numbers, so x and y go straight to the drawing
    // primitives. The outline follows the picture, which would otherwise cover it.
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
    MovePainter p{*this};
    // The qualifier is needed: inside the class the plain name finds this member, not the rules
    // function that changes the position and calls the painter back.
    zazu::駒移動(g.pos, g.sides, g.kings, fx, fy, tx, ty, piece, p);
}

// --- start commands --------------------------------------------------------------------------

void Zazu::消去_棋譜読込み部分() {
    描画_桝_数値();
    描画_絵(g.opt.HAIKEI_CODE, -1, 10);
    描画_絵(g.opt.HAIKEI_CODE, 0, 10);
    for (int i = 1; i <= 9; ++i) {
        描画_絵(g.opt.HAIKEI_CODE, i, 9);
        描画_絵(g.opt.HAIKEI_CODE, i, 10);
        // Row 9 begins on the bottom edge of row 8, at 100 + 9 * 615 = 5635, so painting it can
        // cover that line; the outline is drawn again.
        描画_桝輪郭(IRO_MIDORI, i, 8);
    }
}

void Zazu::START_Click() {
    消去_棋譜読込み部分();
    for (int x = -2; x <= 0; ++x) 描画_絵(g.opt.HAIKEI_CODE, x, 0);
    描画_将棋盤桝();
    g.clocks.KAISHI_JIKOKU = win.timeOfDay();
    // The timer runs here only when KEIKA is checked, whereas a game against the computer starts
    // it regardless.
    if (win.isChecked("KEIKA")) win.startTimer();
    g.input.SENTAKU = 0;
    g.TAISEN_MODE = MODE_NINGEN;
    g.opt.KIFU_MODE = 0;
    Sides& s = g.sides;
    std::string text;
    // A new game gives the bottom side the first move. Otherwise the game goes on from the current
    // position: sides and turn stay as they are and only the message is chosen, so a reversed
    // board stays reversed.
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
    // The turn has just been started, so the next board click must count as a move and not as a
    // restart.
    g.input.SAIKAI_MACHI = 0;
}

// The start of a game against the computer, common to 先手 and 後手.
void Zazu::startComputerGame() {
    消去_棋譜読込み部分();
    描画_レベル(g.opt.COM_LEVEL);
    描画_将棋盤桝();
    g.input.SENTAKU = 0;
    g.TAISEN_MODE = MODE_COM;
    g.opt.KIFU_MODE = 0;
    // Moves taken back can no longer be made again. The log is cut at its cursor, not at the move
    // number: after a reversal the log is empty while the move number runs on.
    g.log.TEJUN_SU = g.log.TEJUN_NO;
    g.clocks.KAISHI_JIKOKU = win.timeOfDay();
    win.startTimer();
}

void Zazu::SENTE_Click() {
    startComputerGame();
    Sides& s = g.sides;
    // New game: the person sits at the bottom and moves first, so the computer isn't called.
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
        // In a game under way with the top side to move, the sides are kept and the computer moves
        // at once.
        com_ban();
    }
}

void Zazu::GOTE_Click() {
    startComputerGame();
    Sides& s = g.sides;
    if (g.TESUU == 0 || s.TEBAN == NASHI) {
        // The person still sits at the bottom but moves second: SITA_TEBAN is -1, UE_TEBAN and
        // TEBAN are +1. The top side is therefore to move, and com_ban makes the opening move.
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
    win.messageBox(name + "の勝ちです", "終了", BoxKind::Ok);
    // Yes resets the board in the same window; any other answer releases the sound and ends the
    // program.
    if (win.messageBox("続けますか？", "再ゲーム", BoxKind::YesNo) == Answer::Yes) {
        初期設定();
    } else {
        終了処理();
        win.quit();
    }
}

// Releases sound only. Both callers follow it with win.quit(), and it has to come first because
// quit() may end the process without returning, as ScriptWindow's does.
void Zazu::終了処理() {
    snd.dsFree(oto.OTO_SONOTA);
    snd.dsFree(oto.OTO_KINSHI);
    snd.dsFree(oto.OTO_KOMAOTO);
    snd.dsFree(oto.OTO_BGM);
    OTO_SHURYO();
}

// Shared by the OWARI item, onKey and onClose; it asks no question.
void Zazu::quitProgram() {
    終了処理();
    win.quit();
}

// --- events ----------------------------------------------------------------------------------

void Zazu::onMenu(const std::string& name) {
    if (name == "TAIKYOKU" || name == "STOP" || name == "OPTION") closeFilePanel();
    else if (name == "START") START_Click();
    else if (name == "SENTE") SENTE_Click();
    else if (name == "GOTE") GOTE_Click();
    else if (name == "OWARI") quitProgram();
    else if (name == "LEVEL1") LEVEL_Click(1);
    else if (name == "LEVEL2") LEVEL_Click(2);
    else if (name == "LEVEL3") LEVEL_Click(3);
    else if (name.size() == 7 && name.compare(0, 6, "ENGINE") == 0) LEVEL_Click(3 + (name[6] - '0'));
    else if (name == "HINT") HINT_Click();
    else if (name == "LBEL_UP") ハンデ設定(+1);
    else if (name == "LEBEL_DOWN") ハンデ設定(-1);
    else if (name == "KEIKA") KEIKA_Click();
    else if (name == "SIDOU") SIDOU_Click();
    else if (name == "MIDORI") 背景_Click(HAIKEI_MIDORI);
    else if (name == "TATAMI") 背景_Click(HAIKEI_TATAMI);
    else if (name == "TAKE") 背景_Click(HAIKEI_TAKE);
    else if (name == "UCHU") 背景_Click(HAIKEI_UCHU);
    else if (name == "RENGA") 背景_Click(HAIKEI_RENGA);
    else if (name == "BGM") BGM_Click();
    else if (name == "VER") VER_Click();
    else if (name == "REPLAY") REPLAY_Click();
    else if (name == "AFTER") AFTER_Click();
    else if (name == "CANCEL") CANCEL_Click();
    else if (name == "REVERSE") REVERSE_Click();
    else if (name == "KIFU_READ") KIFU_READ_Click();
    else if (name == "KIFU_WRITE") KIFU_WRITE_Click();
}

void Zazu::onKey(int code) {
    if (code == 27) quitProgram();
}

void Zazu::onClose() { quitProgram(); }

void Zazu::onTimer() { Timer1_Timer(); }

}  // namespace zazu
