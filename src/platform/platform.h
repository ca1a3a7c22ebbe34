// What the game asks of the window system. The game talks to the window only through this
// interface; the Qt window implements it, and the script driver replaces the parts a person or
// the wall clock would supply.
#pragma once

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "records/game_record.h"

namespace zazu {

enum class BoxKind { Ok, OkExclamation, YesNo };
enum class Answer { Ok, Yes, No };
enum class Language { Japanese, English };

// Keys without a character, as onKey delivers them: codes past every character's.
inline constexpr int kKeyLeft = 0x110001;
inline constexpr int kKeyRight = 0x110002;
inline constexpr int kKeyHome = 0x110003;
inline constexpr int kKeyEnd = 0x110004;

// Events the window delivers to the game.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void onMenu(const std::string& name) = 0;  // a menu item's click, or a top menu's opening
    virtual void onMouseDown(int button, double X, double Y) = 0;  // button 1 left, 2 right; twips
    virtual void onKey(int code) = 0;  // character code (27 Escape), or one of the kKey codes above
    virtual void onClose() = 0;                                     // the user closes the window
    virtual void onTimer() = 0;                                     // the 50 ms timer fired
    virtual void onFileClick(const std::string& name) = 0;  // a file of the record panel's list
    virtual void onReturnClick() = 0;                       // the panel's RETURN button
    virtual void onMoveListClick(int row) = 0;              // a row of the move list (from 1)
};

class Platform {
public:
    virtual ~Platform() = default;

    // Drawing surface. Positions are twips (15 twips = 1 logical pixel); what is drawn stays
    // until painted over. Colours are indices 0..15 of the 16-colour palette.
    virtual void paintPicture(int code, double X, double Y) = 0;  // codes without a picture paint nothing
    virtual void drawBox(int colour, double X1, double Y1, double X2, double Y2) = 0;  // unfilled
    virtual void printText(const std::string& text, double X, double Y, int colour, double size,
                           bool bold) = 0;  // glyphs only; (X, Y) is the text's top-left corner
    virtual void repaintNow() = 0;

    // Menu items by control name.
    virtual void setChecked(const std::string& name, bool on) = 0;
    virtual bool isChecked(const std::string& name) const = 0;
    virtual void setEnabled(const std::string& name, bool on) = 0;

    // Modal message box; YesNo answers Yes or No, the others Ok.
    virtual Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) = 0;

    // The 50 ms timer.
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual bool timerEnabled() const = 0;
    // Told by the tick: the ticks of the next `seconds` would change nothing the game shows. The
    // window may leave them out, as long as the game's state is what the 50 ms timer would have
    // left whenever the game hears of anything else: before it hands the game input (or a box's
    // answer) it ticks once, reading the time of day of the last 50 ms step passed.
    virtual void timerQuietFor(double /*seconds*/) {}

    // Seconds since midnight.
    virtual float timeOfDay() = 0;
    // Returns once `seconds` have passed on the time of day; nothing else is processed meanwhile.
    virtual void waitSeconds(double seconds) = 0;

    // Window placement in twips.
    virtual double windowTop() const = 0;
    virtual void placeWindow(double left, double top, double width, double height) = 0;

    // The record-file panel over the board: a drive list, a folder list, a file list of
    // "*.棋譜" files, four one-line fields (1 file name, 2 game name, 3 first player, 4 second
    // player) with their labels, and the RETURN button.
    virtual void setPanelLists(bool drive, bool folder, bool file) = 0;
    virtual void setPanelFields(bool visible) = 0;  // the four fields, their labels and RETURN
    virtual std::string fieldText(int field) const = 0;
    virtual void setFieldText(int field, const std::string& text) = 0;
    virtual std::string panelFolder() const = 0;  // the folder the file list shows
    virtual void refreshFileList() = 0;

    // Tooltip of a menu item (shown also while it is disabled).
    virtual void setToolTip(const std::string& /*name*/, const std::string& /*text*/) {}

    // Lets the window repaint and its timer run while the game waits on something outside it;
    // clicks, keys and menu commands that arrive meanwhile are dropped. Returns at once.
    virtual void keepAlive() {}
    // The game waits on something outside it (the engine) that will make `fd` readable: the
    // window sleeps until then, or until `deadline`, or sooner, repainting and running its timer
    // meanwhile, with clicks, keys and menu commands dropped as in keepAlive.
    virtual void waitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
        keepAlive();
        using namespace std::chrono;
        const long long left = duration_cast<milliseconds>(deadline - steady_clock::now()).count() + 1;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, int(std::clamp<long long>(left, 0, 60000)));
    }
    // The computer's turn (or the engine's hint) begins (true) or ends (false); the calls nest.
    // Meanwhile nothing the person does with the window reaches the game: clicks, keys and
    // menu commands, on the board, the move list or any other control, are dropped, and those
    // that arrived while the game held the event thread are dropped as the turn ends, never
    // delivered after it. Only a message box shown meanwhile takes the person's answer, and
    // closing the window still quits.
    virtual void holdInput(bool /*on*/) {}
    // The move list pane beside the board (outside the drawing surface), shown or hidden by the
    // window. Its rows from `first` (from 1) on are replaced by `rows`, so that it then holds
    // first - 1 + rows.size() rows, and row `current` (0 for none) is highlighted and scrolled to.
    virtual void setMoveList(int first, const std::vector<std::string>& rows, int current) = 0;

    // The desktop's file dialog for a KIF file, to write (`save`) or to read: the path chosen,
    // empty when the person cancels.
    virtual std::string chooseKifFile(bool save) = 0;

    // The program's own choices kept for its next start (zazu.conf in the working folder, beside
    // the game's settings): the value kept for `key`, empty when there is none; remember() keeps
    // one. The player's window keeps them; the script driver keeps none.
    virtual std::string remembered(const std::string& /*key*/) const { return ""; }
    virtual void remember(const std::string& /*key*/, const std::string& /*value*/) {}

    // The desktop's clipboard as text (UTF-8): put there, and what it holds now (empty when it
    // holds no text).
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() const = 0;

    // The local date and time now.
    virtual DateTime dateTimeNow() { return localNow(); }
    // The folder of the working folder where games are kept as they are played; empty keeps
    // none.
    virtual std::string keptGamesFolder() const { return "対局記録"; }

    // The language of every text from now on: the menus, the boxes, the panel and what the game
    // draws (texts/texts.h), kept for the next start where the window keeps its choices. False,
    // with everything as it was, when the language cannot be had (its translation is missing).
    virtual bool useLanguage(Language /*language*/) { return true; }

    // Ends the program at once.
    [[noreturn]] virtual void quit() = 0;
};

}  // namespace zazu
