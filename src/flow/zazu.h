// The window object: owns the whole game state and handles the window's events.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "flow/game_state.h"
#include "opponent/engine_player.h"
#include "opponent/search.h"
#include "platform/platform.h"
#include "sound/sound_library.h"

namespace zazu {

// Screen grid: grid point (x, y) is window point (BAN_X0 + x * MASU_W, BAN_Y0 + y * MASU_H).
constexpr double BAN_X0 = 1050;
constexpr double BAN_Y0 = 100;
constexpr double MASU_W = 495;
constexpr double MASU_H = 615;

// Palette indices with a role on the board surface.
constexpr int IRO_KURO = 0;      // text shadows
constexpr int IRO_MIDORI = 2;    // window background, every cell outline
constexpr int IRO_AKA = 12;      // counts in hand, the picked cell
constexpr int IRO_KIIRO = 14;    // coordinate labels
constexpr int IRO_SHIRO = 15;    // move number, last-move panel

// Picture codes besides the piece codes.
constexpr int E_LOGO = 1;
constexpr int HAIKEI_MIDORI = 2, HAIKEI_TATAMI = 3, HAIKEI_TAKE = 4, HAIKEI_UCHU = 5, HAIKEI_RENGA = 6;

// Notation text of a square's file digit (1..9), row numeral (1001..1009) or piece code.
std::string 文字列変換(int value);
// The fixed text of a handicap step (-10..10) or the move-number suffix (99); empty otherwise.
std::string 文字列表(int code);

// Seconds from `start` to `now`, two times of day; past midnight the day wraps.
double 調査_経過秒(double start, double now);
// hh:mm:ss of a number of seconds.
std::string 調査_時間秒追加結果(double seconds);
// n as two digits ("07", "42"); empty when it takes more than two characters.
std::string 変換_数字から文字(long long n);

// The sound handles: the library's and one buffer per sound file.
struct Sounds {
    std::int32_t library = 0;
    std::int32_t OTO_SONOTA = 0;   // version box chime
    std::int32_t OTO_KINSHI = 0;   // refusal
    std::int32_t OTO_KOMAOTO = 0;  // a piece is placed
    std::int32_t OTO_BGM = 0;      // background music
};

class Zazu : public WindowEvents {
public:
    Zazu(Platform& window, SoundLibrary& sound);

    Platform& win;
    SoundLibrary& snd;
    GameState g;
    Sounds oto;
    std::map<std::int32_t, std::string> soundNames;  // buffer handle -> the file it was made from
    bool fontBold = false;  // the window font's bold switch; once on it stays on
    // The engine behind the levels after LEVEL3 and the hint; useEngine enables their items
    // only when it is found.
    std::unique_ptr<EnginePlayer> engine;
    void useEngine(EngineSetup setup);

    // Whether this build handles an event: a menu item's control name, or "mouse" (board and
    // stand clicks), "timer" (the clock's tick), "panel" (the record-file panel's controls).
    static bool handles(const std::string& event);

    // Start-up.
    void windowLoad();
    void 起動定数();
    void 初期設定();

    // Rules that also update the screen.
    void 駒移動(int fx, int fy, int tx, int ty, int piece);

    // Turn cycle, game end and quitting.
    void 終了(const std::string& name);
    void 終了処理();
    void quitProgram();

    // Start commands.
    void START_Click();
    void SENTE_Click();
    void GOTE_Click();
    void 消去_棋譜読込み部分();

    // The computer's turn, its level and the handicap ladder.
    void com_ban();
    void LEVEL_Click(int n);
    void レベル_設定(int n);
    void 描画_レベル(int n);
    void ハンデ設定(int d);  // △ with +1, ▽ with -1
    void 描画_ハンデレベル(int step);
    void 描画_メッセージ(int reason);
    // The engine's move for the computer's turn; false, after saying why and falling back to
    // LEVEL3, when the engine fails.
    bool engineMove(ChosenMove& m);
    // The hint: the engine's best move for the side to move, outlined until the next click.
    void HINT_Click();
    void 消去_ヒント();

    // Clocks.
    void Timer1_Timer();
    void 描画_所有時間(int side, double seconds);
    void 消去_所有時間(int side);
    void 待ち時間(double seconds);
    void KEIKA_Click();

    // Move guidance.
    void 描画_移動可能桝色(int x, int y, int colour, int piece);
    void SIDOU_Click();

    // Move log.
    void 手順保存(int fx, int fy, int tx, int ty, int before, int after, double sitaBefore,
                  double sitaAfter, double ueBefore, double ueAfter);
    // True, after telling the person and undoing the pick, when the log is full: no move may be
    // made then. Checked before a move changes anything.
    bool refusedAtMoveLimit();

    // Record files and their panel, replay and reversal.
    void 描画_可視(bool drive, bool folder, bool file);
    void 描画_棋譜_IO(int mode);
    void closeFilePanel();
    static double 取得_棋譜のX座標(const std::string& text);
    void KIFU_READ_Click();
    void KIFU_WRITE_Click();
    void REPLAY_Click();
    void AFTER_Click();
    void CANCEL_Click();
    void REVERSE_Click();

    // Settings file and options.
    void 読込_環境設定ファイル();
    void 書込_環境設定ファイル();
    void チェック設定(int code);
    void 背景_Click(int code);
    void BGM_Click();
    void VER_Click();

    // Sound.
    void OTO_SHOKIKA();
    std::int32_t OTO_YOMIKOMI(const std::string& file, int flags);
    void OTO_SHURYO();
    void OTO_KEIKOKU(const std::string& text);
    void play(std::int32_t buffer) { snd.dsPlay(buffer); }

    // Drawing primitives (grid coordinates).
    void 描画_絵(int code, double x, double y);
    void 描画_桝輪郭(int colour, double x, double y);
    void 描画_数値(double x, double y, int value, int colour, int form, double size);
    void 描画_数値(double x, double y, const std::string& text, int colour, int form, double size);

    // Board, stands, labels, background.
    void 描画_盤();
    void 描画_将棋盤桝();
    void 描画_背景(int code);
    void 描画_自持盤();
    void 描画_敵持盤();
    void 描画_桝_数値();
    void 画面_再描画();

    // Texts, move number, last-move panels.
    void 描画_文字列(double x, double y, int code, int colour, double size);
    void 描画_手数(int n, int colour);
    void 描画_移動駒種類(double x, double y, const std::string& text, int colour);
    void 消去_移動結果(int side);
    void 描画_移動結果(int side, int x, int y, int piece, int colour);

    // Window events.
    void onMenu(const std::string& name) override;
    void onMouseDown(int button, double X, double Y) override;
    void onKey(int code) override;
    void onClose() override;
    void onTimer() override;
    void onFileClick(const std::string& name) override;
    void onReturnClick() override;

private:
    void print(double x, double y, const std::string& text, int colour, double size);
    void boardClick(int button, int cx, int cy);
    void standClick(int cx, int cy);
    bool bottomSideCharged() const;
    void measureTurn();
    void startComputerGame();
    bool saveSettingsBytes(const std::string& bytes);
    bool settingsWarned_ = false;
    int hintCells_[4] = {0, 0, 0, 0};  // origin and destination cells of the hint on screen
    bool hintShown_ = false;
};

}  // namespace zazu
