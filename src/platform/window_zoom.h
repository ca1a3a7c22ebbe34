// The zoom of the whole window: the surface, its pictures, texts and outlines, the menus, the
// panes and the window's size drawn z times as large, with clicks mapping back to the same
// twips. Its submenu and keys, the step chosen for the screen, and the window's choices (the
// zoom and whether the move list is shown) remembered in the window's own file.
#pragma once

#include <QFont>
#include <QSize>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMainWindow;
class QMenu;

namespace zazu {

class MoveListPane;
class Surface;

class WindowZoom {
public:
    // The zoom of `window`, of its `surface`, `moveList` and `menus`, at 1 to start with; its
    // submenu goes at the end of the menu OPTION. `zoomed` is told each new zoom, for the panes
    // made later.
    WindowZoom(QMainWindow& window, Surface& surface, MoveListPane& moveList, const std::map<std::string, QMenu*>& menus,
               std::function<void(double)> zoomed);

    double zoom() const { return zoom_; }
    // Sets a step of zoomSteps() (anything else is ignored) and draws everything again at it.
    void setZoom(double z);
    // The player's window: follows the screen's device pixel ratio, chooses the zoom for the
    // screen or takes the one remembered in `file`, and remembers the player's choices there.
    void startZoom(const std::string& file);
    // The largest step at which the whole window fits the available area of its screen.
    double fittingZoom() const;
    // What the zoom menu and keys do: a step (or the fitting one), remembered in the file.
    void chooseZoom(double z);
    void zoomIn();
    void zoomOut();
    // Its submenu (表示の大きさ).
    QMenu* menu() const { return menu_; }
    // Follows a change of the screen's device pixel ratio (the window moved to another screen).
    void checkDevicePixelRatio();

    // The window's client area at zoom 1, from the size the game gives its frame.
    void setBaseClient(QSize client);
    // The move list pane was shown or hidden: the window's size follows, and the choice is
    // remembered.
    void moveListShown();

    // The program's other choices kept in the same file (Platform::remembered, remember): nothing
    // before startZoom, nor in another program's file.
    std::string remembered(const std::string& key) const;
    void remember(const std::string& key, const std::string& value);

private:
    void buildMenu();
    void updateMenu();
    void rescale();
    void applyWindowSize();
    void placeMoveList();
    QSize clientSize(double z) const;
    bool fits(double z) const;
    void rememberChoices();

    QMainWindow& window_;
    Surface& surface_;
    MoveListPane& moveList_;
    const std::map<std::string, QMenu*>& menus_;
    std::function<void(double)> zoomed_;
    double zoom_ = 1;
    double dpr_ = 1;
    bool followScreen_ = false;
    QSize baseClient_{600, 533};  // the client area at zoom 1
    int menuBarHeight1_ = 0;
    QFont menuFont1_;
    std::string file_;
    bool fileWritable_ = false;
    QMenu* menu_ = nullptr;
    QAction* inAction_ = nullptr;
    QAction* outAction_ = nullptr;
    QAction* fitAction_ = nullptr;
    std::map<double, QAction*> stepActions_;
};

}  // namespace zazu
