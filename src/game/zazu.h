// The game layer: the window's game, its flows and its views.
//
// The game on the board is the pure model (model/game_model.h): the position, the sides, the log,
// the clocks' totals, the move number, the result. Zazu (below) handles the window's events and
// runs the game's flow over it: the start commands, the turn cycle of the person and of the
// computer (one road for every move, GameModel::play), the end of a game (a taken king, a mate,
// 投了), the record panel's files and KIF files, the last game reopened (last_game.cpp) and the
// position strings through the clipboard (position_strings.cpp). It owns the parts the flow uses,
// each given references to exactly what it touches:
//   Screen       (screen.h)          the drawing surface as the board's grid, primitives, painters
//   Clocks       (clocks.h)          the running turn's time, the tick, the clock display
//   RecordFiles  (record_files.h)    saving and loading record files through the file panel
//   OptionMenus  (option_menus.h)    the settings file and the option menus
//   GameSounds   (sounds.h)          the sound handles
//   GamePlayers  (players.h)         the person and the computer's players (opponent/player.h)
//   Levels       (levels.h)          the computer's level and the handicap ladder
//   Replay       (replay.h)          戻, 進, a click on the move list, 反転
//   Hint         (hint.h)            the engine's best move outlined
//   InputGate    (input_gate.h)      the person's input held while the computer thinks
// and the views that follow the model's notices:
//   BoardView, PickedPiece, MoveSounds (views.h)   the board, the person's pick, the piece sound
//   KeptGame     (kept_game.h)       the game kept as it is played
//   MoveListView (move_list_view.h)  the move list pane
// It builds on the pure core and reaches the window only through the platform interface
// (platform/platform.h).
//
// Zazu's state and parts are private. The window reaches the game through its events, a reader
// through the const views below, and a test or a tool drives the model through its operations
// (the views follow it). The one way to change the state directly is StateAccess
// (state_access.h), the script driver's door for its fields and procedures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/clocks.h"
#include "game/game_state.h"
#include "game/hint.h"
#include "game/input_gate.h"
#include "game/kept_game.h"
#include "game/levels.h"
#include "game/model/game_model.h"
#include "game/move_list_view.h"
#include "game/option_menus.h"
#include "game/players.h"
#include "game/record_files.h"
#include "game/replay.h"
#include "game/screen.h"
#include "game/sounds.h"
#include "game/views.h"
#include "platform/platform.h"
#include "settings/settings_file.h"
#include "sound/sound_library.h"

namespace zazu {

class StateAccess;

// The turn cycle and the game flow: owns the game's parts and views, and handles the window's
// events.
class Zazu : public WindowEvents {
public:
    Zazu(Platform& window, SoundLibrary& sound);

    // Start-up, once the window is built: the sounds, the settings file, the first board.
    void windowLoad();
    // The start-up without the window's settings and sounds: the first board, no game in
    // progress (what windowLoad leaves but for the options and the sounds).
    void startWithoutSettings();

    // The whole screen drawn again from the game as it stands.
    void redrawScreen() { 画面_再描画(); }

    // The outside engine behind the levels after LEVEL3 and the hint; the game looks for it as
    // it is made, and useEngine replaces it (tests give a stand-in). Their items are enabled
    // only when it is found.
    void useEngine(EngineSetup setup);

    // The computer's side played by `player` at every level instead of the levels' own (tests
    // give a stand-in); nullptr gives the levels back. The player outlives its use here.
    void useComputer(Player* player) { players.standIn = player; }

    // Window events.
    void onMenu(const std::string& name) override;
    void onMouseDown(int button, double X, double Y) override;
    void onKey(int code) override;
    void onClose() override;
    void onTimer() override;
    void onFileClick(const std::string& name) override;
    void onReturnClick() override;
    void onMoveListClick(int row) override;

    // The game on the board. Its operations keep the views in step (they follow its notices).
    const GameModel& model() const { return model_; }
    GameModel& model() { return model_; }
    // Read-only views, for the driver and the tests.
    const GameState& state() const { return g; }
    const GameSounds& sounds() const { return sound; }
    const EngineSetup& engineSetup() const { return players.engine->setup(); }
    // The position on the board as 局面をコピー puts it on the clipboard: the engine's position
    // string with both hands and the side to move (the bottom side when no game is in progress).
    std::string positionString() const;

private:
    // Changes the state directly for the script driver (state_access.h).
    friend class StateAccess;

    // Start-up.
    void 起動定数();
    void 初期設定();
    void 画面_再描画();

    // Turn cycle, game end and quitting.
    void 終了(const std::string& name);
    // 対局 → 投了: the side to move loses, as if its king were taken.
    void TOURYOU_Click();
    // Who plays each side, for the files that name the players: the person and the computer's
    // level in a game against the computer, nobody in a game between two people.
    void namePlayers();
    void 終了処理();
    void quitProgram();
    // True, after telling the person and undoing the pick, when the log is full: no move may be
    // made then. Checked before a move changes anything.
    bool refusedAtMoveLimit();

    // Start commands.
    void START_Click();
    void SENTE_Click();
    void GOTE_Click();
    void 消去_棋譜読込み部分();

    // The computer's turn.
    void com_ban();

    // 局面 → 最初: the start position.
    // 日本語 / English: every text in that language from now on, the board's drawn again.
    void chooseLanguage(Language language);
    // The engine's items enabled where it was found, each with its tooltip.
    void showEngineItems();
    void CANCEL_Click();

    // A menu opens: the record panel closes.
    void closePanel();

    // Options that also redraw or close the panel.
    void 背景_Click(int code);
    void VER_Click();

    // After a move and when a game ends: the game on the board is written to its kept file and
    // the move list follows.
    void keepGame();
    void KIF_WRITE_Click();
    void KIF_READ_Click();
    // A KIF file opened in record mode, as KIF読込 opens the file chosen.
    void openKif(const std::string& path);
    // 棋譜 → 直前の対局: the last finished game of 対局記録/ opened in record mode.
    void LAST_GAME_Click();
    // 局面 → 局面をコピー and 局面を貼り付け: the position string through the clipboard.
    void COPY_POSITION_Click();
    void PASTE_POSITION_Click();

    // The menu's handlers, row for row beside the window's menu layout (menu.cpp).
    struct MenuHandler;
    static const MenuHandler kMenuHandlers[];

    void play(std::int32_t buffer) { sound.play(buffer); }
    void boardClick(int button, int cx, int cy);
    void standClick(int cx, int cy);
    bool bottomSideCharged() const;
    void startComputerGame();
    void mouseDown(int button, double X, double Y);
    // After a record's moves are in the log: the messages, the sides.
    void recordLoaded();

    GameModel model_;  // the position, sides, kings, log, clock totals, move number, result, names
    GameState g;       // the maps and search context, the person's input, the options, the mode
    GameSounds sound;
    Screen screen;
    Clocks clocks;
    RecordFiles records;
    OptionMenus settings;
    GamePlayers players;
    InputGate input_;
    Levels levels_;
    Replay replay_;
    Hint hint_;
    // The views of the model, in the order they hear its notices.
    BoardView board_;
    PickedPiece picked_;
    MoveSounds moveSounds_;
    KeptGame kept_;
    MoveListView moveList_;

    Platform& win;
};

}  // namespace zazu
