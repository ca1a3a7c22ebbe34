// The zoom of the whole window: the surface, its pictures, texts and outlines, the menus, the
// panes and the window's size drawn z times as large, with clicks mapping back to the same
// twips. Its submenu and keys, the step chosen for the screen, and the window's choices (the
// zoom and whether the move list is shown) remembered in the window's own file.
#pragma once

#include <QFont>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QStyle;

namespace zazu {

class MoveListPane;
class Surface;

class WindowZoom : public QObject {
public:
    // The zoom of `window`, of its `surface`, `moveList` and `menus`, at 1 to start with; its
    // submenu goes at the end of the menu OPTION. `zoomed` is told each new zoom, for the panes
    // made later.
    WindowZoom(QMainWindow& window, Surface& surface, MoveListPane& moveList, const std::map<std::string, QMenu*>& menus,
               std::function<void(double)> zoomed);

    double zoom() const { return zoom_; }
    // Sets a step of zoomSteps() (anything else is ignored) and draws everything again at it.
    void setZoom(double z);
    // Any zoom from the first step to the last, as dragging the window's edge sets it: the
    // window takes the size of that zoom, everything drawn again at it, and it is remembered.
    void chooseFreeZoom(double z);
    // The zoom a window of client size `client` shows: the one whose size the edge dragged
    // (the width or the height, whichever changed more) asks for, within the steps' range and
    // what fits the screen.
    double zoomForClient(QSize client) const;
    // The window's client area at zoom `z`.
    QSize clientSize(double z) const;
    // The player's window: follows the screen's device pixel ratio, chooses the zoom for the
    // screen or takes the one remembered in `file`, and remembers the player's choices there.
    void startZoom(const std::string& file);
    // The largest step at which the whole window fits the available area of its screen.
    double fittingZoom() const;
    // What the zoom menu and keys do: a step (or the fitting one), remembered in the file.
    void chooseZoom(double z);
    void zoomIn();
    void zoomOut();
    // The menus' font at the zoom, for the boxes and dialogs too.
    QFont zoomedFont() const;
    // Its captions in the language in force.
    void retranslate();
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

protected:
    // The window's resizes: one the person made by its edge sets the zoom it asks for.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void updateMenu();
    void rescale();
    void applyWindowSize();
    void placeMoveList();
    bool fits(double z) const;
    // The largest zoom at which the whole window fits its screen (at most the last step).
    double largestFittingZoom() const;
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
    QStyle* menuStyle_ = nullptr;  // the menus' style, owned by the window
    QAction* inAction_ = nullptr;
    QAction* outAction_ = nullptr;
    QAction* fitAction_ = nullptr;
    std::map<double, QAction*> stepActions_;
    bool sizing_ = false;      // the window is being given its zoom's size
    QTimer dragged_;           // the edge has rested: the zoom its size asks for is set
    QSize draggedTo_;
};

}  // namespace zazu
