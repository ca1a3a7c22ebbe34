// The record panel: saving and loading games as "*.棋譜" record files through the file panel.
#pragma once

#include <optional>
#include <string>

#include "game/game_state.h"
#include "game/model/game_model.h"
#include "game/screen.h"
#include "platform/platform.h"
#include "records/move_log.h"
#include "records/record_format.h"

namespace zazu {

// The panel's lists (drive, folder, file) shown or hidden.
void 描画_可視(Platform& win, bool drive, bool folder, bool file);
// Mode 0 shows the four fields and RETURN; any other empties and hides them.
void 描画_棋譜_IO(Platform& win, int mode);
// Hides the whole panel.
void closeFilePanel(Platform& win);

class RecordFiles {
public:
    // Reads the game's log to save, its sides for the header's player lines and its start, and
    // the options for the modes that forbid saving; prints the header on the screen.
    RecordFiles(Platform& window, Screen& screen, const GameModel& model, const Options& opt)
        : win(window), screen_(screen), model_(model), opt_(opt) {}

    static double 取得_棋譜のX座標(const std::string& text);
    void KIFU_READ_Click();
    void KIFU_WRITE_Click();
    // RETURN: saves the log under the name in field 1; whether it was saved.
    bool save();
    // A file of the list, read and checked whole; nothing when it cannot be used (the person is
    // told why).
    std::optional<ParsedRecord> read(const std::string& name);
    // The same for the file at `path`, named to the person as `name`.
    std::optional<ParsedRecord> readPath(const std::string& path, const std::string& name);
    // Shows the header's lines of a file read, and gives its game as a record: the start
    // position, the moves, the names of the game and of 先手 and 後手.
    GameRecord shown(const ParsedRecord& rec);
    // Prints the three header lines where a record's are shown: the game name, the top side's
    // player and the bottom side's.
    void showHeader(const std::string& title, const std::string& top, const std::string& bottom);

private:
    Platform& win;
    Screen& screen_;
    const GameModel& model_;
    const Options& opt_;
};

}  // namespace zazu
