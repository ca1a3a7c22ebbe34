// The game's main window on Qt Widgets: menu bar, persistent drawing surface, message boxes,
// the 50 ms timer, mouse, keys and close.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

class QAction;
class QActionGroup;
class QListWidget;
class QMenu;

namespace zazu {

class Surface;
class RecordPanel;

// Twips to logical pixels: the one rounding used for pictures, boxes, text and the mouse.
int twipsToPixels(double twips);

class QtWindow : public QMainWindow, public Platform {
public:
    QtWindow();
    ~QtWindow() override;

    void setEvents(WindowEvents* events) { events_ = events; }
    WindowEvents* events() const { return events_; }

    // The drawing surface as it stands, zoom() pixels per 15 twips (times the screen's own
    // device pixel ratio where the window follows it).
    const QImage& surfaceImage() const { return image_; }

    // Zoom: the whole window, its pictures, texts, outlines and controls drawn z times as
    // large; clicks map back to the same twips. Starts at 1.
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
    // Pictures drawn at `scale` device pixels per 1x pixel, by picture code, all at once.
    static std::map<int, QImage> drawPictures(double scale);
    // One picture at `scale`, as the window makes it when it is first painted; null for a code
    // without a picture.
    static QImage makePicture(int code, double scale);
    // How many drawing operations the surface keeps to draw itself again at another zoom.
    std::size_t keptDrawings() const { return ops_.size(); }
    QWidget* surfaceWidget() const;
    // Runs a menu item's click (or a top menu's opening) as the user would.
    bool triggerMenu(const std::string& name);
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
    bool ignoringInput() const { return ignoringInput_; }
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerEnabled() const override;
    float timeOfDay() override;
    // Seconds since local midnight at `utcSeconds` and `nanoseconds` of the realtime clock, for a
    // local time `utcOffset` seconds ahead of UTC, to the millisecond.
    static float timeOfDayAt(std::int64_t utcSeconds, long nanoseconds, long utcOffset);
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
    RecordPanel& panel() const;

    // The move list pane beside the surface, as its menu item (or Ctrl+L) shows and hides it; the
    // choice is remembered with the zoom. Hidden, the window is as it is without it.
    void showMoveList(bool on);
    bool moveListShown() const { return moveListShown_; }
    const std::vector<std::string>& moveListRows() const { return moveRows_; }
    int moveListCurrent() const { return moveCurrent_; }
    QListWidget* moveListWidget() const { return moveList_; }
    // A click on row `row` (from 1), as the person's; false when there is no such row.
    bool clickMoveListRow(int row);

    static QColor paletteColour(int index);
    // A person's action: a click, a key, a menu's item or opening, the answer to a box. The
    // computer's pause is counted from the latest one.
    void noteInput();

    // Device pixels of the surface for a twip coordinate: the one rounding used for pictures,
    // boxes, text and the mouse.
    int toDevice(double twips) const;
    // Device pixels of the surface per logical pixel of the window.
    double surfaceRatio() const { return dpr_; }
    // Follows a change of the screen's device pixel ratio (the window moved to another screen).
    void checkDevicePixelRatio();
    // The surface widget has been painted over `region` (logical pixels).
    void painted(const QRegion& region);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // What was drawn, in twips, so that the surface can be drawn again at another zoom.
    struct DrawOp {
        enum Kind { Picture, Box, Text } kind;
        int value;  // picture code or colour
        double X1, Y1, X2, Y2;
        std::string text;
        double size;
        bool bold;
        QRect bounds;  // hundredths of a twip: all it may touch at any zoom
    };
    void buildMenus();
    void buildZoomMenu();
    const QImage* picture(int code);
    void draw(const DrawOp& op);
    struct Font {
        QFont font;
        QFontMetricsF metrics;  // on the surface image
    };
    const Font& font(double size, bool bold);
    void changed(const QRect& bounds);
    QRect toLogical(const QRect& device) const;
    void keep(DrawOp op);
    void dropHidden();
    void rescale();
    void applyWindowSize();
    QSize clientSize(double z) const;
    bool fits(double z) const;
    void updateZoomMenu();
    void buildMoveList();
    void placeMoveList();
    void rememberWindowChoices();

    WindowEvents* events_ = nullptr;
    std::chrono::steady_clock::time_point lastInput_{};
    long utcOffset_ = 0;                  // of the local time, looked up at offsetCheckedAt_
    std::int64_t offsetCheckedAt_ = -1000;  // realtime seconds
    bool ignoringInput_ = false;  // inside keepAlive: clicks, keys and menu commands are dropped
    QImage image_;
    Surface* surface_ = nullptr;
    mutable std::unique_ptr<RecordPanel> panel_;  // made when first wanted
    QTimer timer_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<double, std::map<int, QImage>> pictureCache_;  // by scale, then code
    std::future<std::vector<QImage>> pieces_;  // being drawn at piecesScale_
    double piecesScale_ = 0;
    double zoom_ = 1;
    double dpr_ = 1;
    double scale_ = 1;  // zoom_ * dpr_
    bool followScreen_ = false;
    std::vector<DrawOp> ops_;
    QRegion dirty_;  // device pixels changed since they were last painted
    std::map<std::pair<double, bool>, Font> fonts_;  // by size and weight, at scale_
    std::size_t dropAt_ = 4096;
    QSize baseClient_{600, 533};  // the client area at zoom 1
    int menuBarHeight1_ = 0;
    QFont menuFont1_;
    QFont panelFont1_;
    std::string zoomFile_;
    bool zoomFileWritable_ = false;
    QMenu* zoomMenu_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* zoomFitAction_ = nullptr;
    std::map<double, QAction*> zoomStepActions_;
    QListWidget* moveList_ = nullptr;
    QAction* moveListAction_ = nullptr;
    bool moveListShown_ = false;
    std::vector<std::string> moveRows_;
    int moveCurrent_ = 0;
};

}  // namespace zazu
