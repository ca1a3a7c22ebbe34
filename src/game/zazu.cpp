// Start-up, the start commands, quitting, and the dispatch of the window's events.
#include "game/zazu.h"

#include "game/controls.h"
#include "rules/rules.h"
#include "texts/texts.h"

namespace zazu {

namespace {
// The texts of resigning.
const char* const kResignTitle = ZAZU_TEXT("game", "投了");
const char* const kResignNoGame = ZAZU_TEXT("game", "対局中にだけ投了できます");
const char* const kResignComputersTurn = ZAZU_TEXT("game", "ｺﾝﾋﾟｭｰﾀの手番では投了できません");
// The person's name in the files of a game against the computer, where none was typed.
const char* const kPersonName = ZAZU_TEXT("game", "あなた");

// A game begins afresh, not from the position on the board: at the start position, or with no
// game in progress. A position set up with its side to move is gone on from.
bool newGame(const GameModel& model) {
    return (model.moveNumber() == 0 && !model.positionSetUp()) || model.sides().TEBAN == NASHI;
}
}  // namespace

Zazu::Zazu(Platform& window, SoundLibrary& soundLibrary)
    : sound(soundLibrary, window),
      screen(window, model_.position(), model_.sides(), g.opt),
      clocks(window, screen, model_.sides(), model_.clocks()),
      records(window, screen, model_, g.opt),
      settings(window, g.opt, screen, clocks, sound),
      players(g),
      input_(window),
      levels_(window, g.opt, g.TAISEN_MODE, screen, sound, model_,
              [this] {
                  if (!players.standIn) players.engine->prepare();
              }),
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
    showEngineItems();
}

void Zazu::showEngineItems() {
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
    hint_.erase();  // what it drew is painted over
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
    namePlayers();
    const Sides& s = model_.sides();
    std::string text;
    if (newGame(model_)) {
        model_.seat(true);
        model_.setTurn(s.SITA_TEBAN);
        text = translate("game", "先手の番です");
    } else if (s.TEBAN == s.TEBAN_SENTE) {
        text = translate("game", "先手の番です");
    } else if (s.TEBAN == s.TEBAN_GOTE) {
        text = translate("game", "後手の番です");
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
    // At an engine's level the engine gets ready while the person thinks, or the computer pauses.
    if (g.opt.ENGINE_LEVEL > 0 && !players.standIn) players.engine->prepare();
    namePlayers();
    clocks.times.KAISHI_JIKOKU = win.timeOfDay();
    win.startTimer();
}

void Zazu::SENTE_Click() {
    startComputerGame();
    const Sides& s = model_.sides();
    if (newGame(model_)) {
        model_.seat(true);
        model_.setTurn(s.SITA_TEBAN);
        win.messageBox(translate("game", "MANの番です"), " ", BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.SITA_TEBAN) {
        model_.seat(true);
        model_.setTurn(s.TEBAN_SENTE);
        win.messageBox(translate("game", "MANの番です"), translate("game", "対局"), BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.UE_TEBAN) {
        com_ban();
    }
}

void Zazu::GOTE_Click() {
    startComputerGame();
    const Sides& s = model_.sides();
    if (newGame(model_)) {
        model_.seat(false);
        model_.setTurn(s.TEBAN_SENTE);
        com_ban();
    } else if (s.TEBAN == s.SITA_TEBAN) {
        win.messageBox(translate("game", "MANの番です"), translate("game", "対局"), BoxKind::Ok);
        g.input.SAIKAI_MACHI = 0;
    } else if (s.TEBAN == s.UE_TEBAN) {
        com_ban();
    }
}

// --- quitting --------------------------------------------------------------------------------

void Zazu::終了(const std::string& name) {
    keepGame();
    win.messageBox(fill(translate("game", "%1の勝ちです"), {name}), translate("game", "終了"), BoxKind::Ok);
    if (win.messageBox(translate("game", "続けますか？"), translate("game", "再ゲーム"), BoxKind::YesNo) == Answer::Yes) {
        初期設定();
    } else {
        終了処理();
        win.quit();
    }
}

void Zazu::TOURYOU_Click() {
    closeFilePanel(win);
    const Sides& s = model_.sides();
    if (s.TEBAN == NASHI || g.opt.KIFU_MODE != 0) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(translate("game", kResignNoGame), translate("game", kResignTitle), BoxKind::Ok);
        return;
    }
    // Against the computer the person resigns, on its own turn: a computer's turn left waiting
    // after 戻 or 進 is not the person's to give up.
    const bool againstComputer = g.TAISEN_MODE == MODE_COM;
    if (againstComputer && s.TEBAN == s.UE_TEBAN) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(translate("game", kResignComputersTurn), translate("game", kResignTitle), BoxKind::Ok);
        return;
    }
    hint_.erase();
    // The pick is put down, as when a move cannot be made.
    g.input.SENTAKU = 0;
    screen.描画_将棋盤桝();
    screen.描画_自持盤();
    screen.描画_敵持盤();
    // The time the side to move thought before it resigned, unless its turn waits to restart.
    win.stopTimer();
    const double spent = g.input.SAIKAI_MACHI == 0 ? 調査_経過秒(clocks.times.KAISHI_JIKOKU, win.timeOfDay()) : 0;
    // The game ends at the position on the board: moves taken back are no longer part of it.
    model_.cutLogAtCursor();
    const bool topResigns = s.TEBAN == s.UE_TEBAN;
    model_.finish(GameEnd::Resigned, !topResigns, win.dateTimeNow(), spent);
    // The end is heard and told as a taken king's: the piece's sound, then the winner.
    play(sound.oto.OTO_KOMAOTO);
    if (againstComputer) 終了(translate("game", "ｺﾝﾋﾟｭｰﾀ"));
    else 終了(s.TEBAN == s.TEBAN_SENTE ? translate("game", "後手") : translate("game", "先手"));
}

void Zazu::namePlayers() {
    if (g.TAISEN_MODE != MODE_COM) {
        model_.setPlayers("", "");
        return;
    }
    const Options& o = g.opt;
    const bool engine = o.ENGINE_LEVEL >= 1 && o.ENGINE_LEVEL <= kEngineSteps;
    const int level = o.COM_LEVEL >= 1 && o.COM_LEVEL <= 3 ? o.COM_LEVEL : 3;
    model_.setPlayers(translate("game", kPersonName), engine ? kEngineItems[o.ENGINE_LEVEL] : kLevelItems[level]);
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

void Zazu::chooseLanguage(Language language) {
    if (!win.useLanguage(language)) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(translate("game", "英語の翻訳ファイル zazu_en.qm が見つかりません"), translate("game", "言語"),
                       BoxKind::OkExclamation);
        return;
    }
    win.setChecked(kJapaneseItem, language == Language::Japanese);
    win.setChecked(kEnglishItem, language == Language::English);
    showEngineItems();  // their tooltips
    // What the game drew in the old language is drawn again, as a change of background does.
    画面_再描画();
    if (model_.moveNumber() > 0) screen.描画_手数(model_.moveNumber(), IRO_SHIRO);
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
    // Left and Right step as 戻 and 進, Home is 最初, and End goes to the last logged move as the
    // move list's last row does (there is none while the list is empty).
    if (code == 27) quitProgram();
    else if (code == kKeyLeft) onMenu("REPLAY");
    else if (code == kKeyRight) onMenu("AFTER");
    else if (code == kKeyHome) onMenu("CANCEL");
    else if (code == kKeyEnd && moveList_.rows() > 0) onMoveListClick(moveList_.rows());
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
