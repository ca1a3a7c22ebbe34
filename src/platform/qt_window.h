// The game's main window on Qt Widgets, the platform the game runs on: the menu bar, message
// boxes, the 50 ms timer, the time of day and the computer's pause, keys, close, and the events
// of its parts handed to the game. Its parts each do one job:
//   Surface      (surface.h)        the persistent drawing surface and the mouse on it, with
//     DrawingStore (drawing_store.h)  what was drawn on it, to draw it again at another zoom
//     PictureCache (picture_cache.h)  the pictures at each zoom, drawn by art/art.h
//   WindowZoom   (window_zoom.h)    the zoom of the whole window, its menu and remembered choice
//   MoveListPane (move_list_pane.h) the move list beside the surface
//   RecordPanel  (record_panel.h)   the record-file panel over the board, made when first wanted
//   TimeOfDay    (time_of_day.h)    the time of day the clocks read
//   ClockTicks   (clock_ticks.h)    the 50 ms timer's ticks, given only when they can show
//                                   something, and the one owed before each input
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock_ticks.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "platform/time_of_day.h"

class QAction;
class QMenu;

namespace zazu {

class MoveListPane;
class RecordPanel;
class WindowZoom;

class QtWindow : public QMainWindow, public Platform {
public:
    QtWindow();
    ~QtWindow() override;

    void setEvents(WindowEvents* events) { events_ = events; }
    WindowEvents* events() const { return events_; }

    // The window's parts.
    Surface& surface() const { return *surface_; }
    WindowZoom& windowZoom() const { return *zoom_; }
    MoveListPane& moveList() const { return *moveList_; }
    RecordPanel& panel() const;

    // The player's window: the language chosen last, kept in `file` (zazu.conf) with the
    // window's other choices, and each new choice kept there. Without it (the script driver)
    // the window starts in Japanese and keeps nothing.
    void startLanguage(const std::string& file);
    Language language() const { return language_.language(); }
    // The font of the window's menus, boxes and dialogs at the zoom.
    QFont zoomedFont() const;

    // Runs a menu item's click (or a top menu's opening) as the user would.
    bool triggerMenu(const std::string& name);
    // Hands the game a person's input, `deliver` calling one of the events: the timer's tick owed
    // by the steps passed comes first, and the ticks start again from the next step after it.
    template <class F>
    void handOver(F&& deliver) {
        if (!events_) return;
        catchUpTick();
        deliver(*events_);
        ticks_.wake();
        armTicks();
    }
    bool menuEnabled(const std::string& name) const;

    // Platform
    void paintPicture(int code, double X, double Y) override;
    void drawBox(int colour, double X1, double Y1, double X2, double Y2) override;
    void printText(const std::string& text, double X, double Y, int colour, double size,
                   bool bold) override;
    void repaintNow() override;
    void setChecked(const std::string& name, bool on) override;
    bool isChecked(const std::string& name) const override;
    void setEnabled(const std::string& name, bool on) override;
    void setToolTip(const std::string& name, const std::string& text) override;
    void keepAlive() override;
    void waitReadable(int fd, std::chrono::steady_clock::time_point deadline) override;
    void holdInput(bool on) override;
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerEnabled() const override;
    void timerQuietFor(double seconds) override;
    float timeOfDay() override;
    void waitSeconds(double seconds) override;
    double windowTop() const override;
    void placeWindow(double left, double top, double width, double height) override;
    [[noreturn]] void quit() override;
    void setPanelLists(bool drive, bool folder, bool file) override;
    void setPanelFields(bool visible) override;
    std::string fieldText(int field) const override;
    void setFieldText(int field, const std::string& text) override;
    std::string panelFolder() const override;
    void refreshFileList() override;
    void setMoveList(int first, const std::vector<std::string>& rows, int current) override;
    std::string chooseKifFile(bool save) override;
    // In the file given to startZoom, where its zoom is kept; nothing before that.
    std::string remembered(const std::string& key) const override;
    void remember(const std::string& key, const std::string& value) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() const override;
    bool useLanguage(Language language) override;

protected:
    // Drops the person's input to every widget while ignoringInput(): mouse buttons, keys,
    // shortcuts, the wheel, context menus and input methods; and the release of a button whose
    // press was dropped, so that no click is completed later.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A key pressed in a widget of the window that is the game's whatever has the focus (Escape),
    // handled as the window's own key; true when it was.
    bool keyForTheGame(QObject* watched, QKeyEvent* e);
    // After `menu` (a menu of the bar) closes, the menu bar does not keep the keyboard.
    void keepFocusAfter(QMenu* menu);

private:
    void buildMenus();
    // Every caption and label of the window in the language in force.
    void retranslate();
    // Whether the person's clicks, keys and menu commands are dropped now: inside keepAlive, and
    // while the game holds input, except in the message boxes it shows meanwhile.
    bool ignoringInput() const { return ignoringInput_ || (inputHeld_ > 0 && boxesOpen_ == 0); }
    // A person's action: a click, a key, a menu's item or opening, the answer to a box. The
    // computer's pause is counted from the latest one.
    void noteInput();
    void mousePressed(int button, double X, double Y);
    void moveListClicked(int row);
    // The 50 ms timer's ticks (clock_ticks.h): one for `step`, read at the time of day of that
    // step; the one owed before input; the wake-up for the next.
    void tick(ClockTicks::Time step);
    void catchUpTick();
    void armTicks();

    WindowEvents* events_ = nullptr;
    QPointer<QWidget> focusBeforeMenu_;  // the focus as the last menu of the bar opened
    bool menuEscaped_ = false;           // the last key pressed in a menu was Escape
    std::chrono::steady_clock::time_point lastInput_{};
    bool ignoringInput_ = false;  // inside keepAlive and waitReadable: clicks, keys and menu commands are dropped
    int inputHeld_ = 0;           // holdInput(true) calls not yet ended
    int boxesOpen_ = 0;           // message boxes being shown
    Qt::MouseButtons droppedPresses_;  // buttons whose press was dropped, until their release
    TimeOfDay clock_;
    Surface* surface_ = nullptr;  // the central widget
    std::unique_ptr<MoveListPane> moveList_;
    std::unique_ptr<WindowZoom> zoom_;
    mutable std::unique_ptr<RecordPanel> panel_;  // made when first wanted
    ClockTicks ticks_;
    QTimer tickTimer_;  // single-shot, for the next tick that can show anything
    ClockTicks::Time tickStep_{};
    std::optional<float> tickTime_;  // the time of day read during a tick: its step's
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    WindowLanguage language_;
    std::string languageFile_;  // where the language chosen is kept; empty keeps none
};

}  // namespace zazu
