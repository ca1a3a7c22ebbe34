// The game layer: the window object and its parts.
//
// This folder owns everything that needs the window or the game in progress: the turn cycle and
// the game flow (Zazu, below), and the parts it is built of, each owning its own state and given
// references to exactly what else it touches:
//   Screen      (screen.h)        the drawing surface as the board's grid, primitives, painters
//   Clocks      (clocks.h)        each side's thinking time, the tick, the clock display
//   MoveHistory (move_history.h)  the move log as the moves are made
//   RecordFiles (record_files.h)  saving and loading record files through the file panel
//   OptionMenus (option_menus.h)  the settings file and the option menus
//   GameSounds  (sounds.h)        the sound handles
// Keeping the games as they are played, the move list and the KIF files are the turn cycle's own
// (keeping.cpp), over the pure records (records/kept_games.h, move_list.h, kif.h), and so are the
// menu's handlers (menu.cpp), row for row beside the window's menu layout. It builds on the pure
// core (rules, influence, opponent, records, settings, sound) and reaches the window only through
// the platform interface (platform/platform.h).
//
// Zazu's state and parts are private. The window reaches the game through its events, a reader
// through the const views below; the one way to change the state directly is StateAccess
// (state_access.h), for the script driver and for tests and benchmarks that set up a position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/clocks.h"
#include "game/game_state.h"
#include "game/move_history.h"
#include "game/option_menus.h"
#include "game/record_files.h"
#include "game/screen.h"
#include "game/sounds.h"
#include "opponent/engine_player.h"
#include "platform/platform.h"
#include "records/kept_games.h"
#include "settings/settings_file.h"
#include "sound/sound_library.h"

namespace zazu {

class StateAccess;

// The turn cycle and the game flow: owns the game's records and the parts, and handles the
// window's events.
class Zazu : public WindowEvents {
public:
    Zazu(Platform& window, SoundLibrary& sound);

    // Start-up, once the window is built: the sounds, the settings file, the first board.
    void windowLoad();

    // The outside engine behind the levels after LEVEL3 and the hint; the game looks for it as
    // it is made, and useEngine replaces it (tests give a stand-in). Their items are enabled
    // only when it is found.
    void useEngine(EngineSetup setup);

    // Window events.
    void onMenu(const std::string& name) override;
    void onMouseDown(int button, double X, double Y) override;
    void onKey(int code) override;
    void onClose() override;
    void onTimer() override;
    void onFileClick(const std::string& name) override;
    void onReturnClick() override;
    void onMoveListClick(int row) override;

    // Read-only views, for the driver and the tests.
    const GameState& state() const { return g; }
    const MoveLog& moveLog() const { return history.log; }
    const GameSounds& sounds() const { return sound; }
    const EngineSetup& engineSetup() const { return engine->setup(); }
    // The game on the board as a record: the log's first `count` moves from the log's start.
    GameRecord gameOnBoard(int count) const;

private:
    // Changes the state directly for the driver and for set-ups in tests (state_access.h).
    friend class StateAccess;

    // Start-up.
    void 起動定数();
    void 初期設定();
    void 画面_再描画();

    // Rules that also update the screen.
    void 駒移動(int fx, int fy, int tx, int ty, int piece);

    // Turn cycle, game end and quitting.
    void 終了(const std::string& name);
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

    // The computer's turn, its level and the handicap ladder.
    void com_ban();
    void LEVEL_Click(int n);  // n: 1..3 LEVEL1..LEVEL3, 3 + k the engine's step k
    void レベル_設定(int n);
    // At start: the level chosen last, kept by the window, where it can be played (an engine
    // step needs the engine); otherwise the start's LEVEL3 stands.
    void restoreLevel();
    void ハンデ設定(int d);  // △ with +1, ▽ with -1
    void 描画_メッセージ(int reason);

    // The hint: the engine's best move for the side to move, outlined until the next click.
    void HINT_Click();
    void 消去_ヒント();

    // Replay and reversal.
    void REPLAY_Click();
    void AFTER_Click();
    void CANCEL_Click();
    void REVERSE_Click();

    // A menu opens: the record panel closes.
    void closePanel();

    // Options that also redraw or close the panel.
    void 背景_Click(int code);
    void VER_Click();

    // Keeping the game as it is played, the move list, KIF files.
    // A start command: a game that was not being kept begins a kept game of its own.
    void beginKeptGame();
    // After a move and when a game ends: the game on the board is written to its kept file.
    void keepGame();
    // The move list follows the log and the move shown.
    void refreshMoveList();
    void KIF_WRITE_Click();
    void KIF_READ_Click();

    // The menu's handlers, row for row beside the window's menu layout (menu.cpp).
    struct MenuHandler;
    static const MenuHandler kMenuHandlers[];

    void play(std::int32_t buffer) { sound.play(buffer); }
    void boardClick(int button, int cx, int cy);
    void standClick(int cx, int cy);
    bool bottomSideCharged() const;
    void startComputerGame();
    void mouseDown(int button, double X, double Y);
    // After a record's moves are in the log: the cursor at the start, the messages, the sides.
    void recordLoaded();
    void pieceSound() {
        if (!quietSteps_) play(sound.oto.OTO_KOMAOTO);
    }

    GameState g;  // the position, sides, kings, maps, search context, input and options
    GameSounds sound;
    Screen screen;
    Clocks clocks;
    MoveHistory history;
    RecordFiles records;
    OptionMenus settings;
    std::unique_ptr<EnginePlayer> engine;
    // The header texts of the game on the board: those of the record last read or written, kept
    // until a new log begins.
    struct GameNames {
        std::string title, sente, gote;
        DateTime began;
    } names;
    int hintCells_[4] = {0, 0, 0, 0};  // origin and destination cells of the hint on screen
    bool hintShown_ = false;

    Platform& win;
    KeptGames kept_;
    bool keptLive_ = false;   // a game begun by a start command is being kept
    int startsSeen_ = 0;      // history.starts at the last keep
    bool quietSteps_ = false;  // steps of a move-list click make one piece sound, at the end
    // What the move list shows, to tell the window only of changes.
    int listVersion_ = -1, listCount_ = 0, listCurrent_ = -1;
};

}  // namespace zazu
