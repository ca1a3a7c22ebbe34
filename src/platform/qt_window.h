// The game's main window on Qt Widgets: menu bar, persistent drawing surface, message boxes,
// the 50 ms timer, mouse, keys and close.
#pragma once

#include <chrono>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMainWindow>
#include <QRegion>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/platform.h"

class QAction;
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

    // The drawing surface as it stands, one pixel per 15 twips.
    const QImage& surfaceImage() const { return image_; }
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
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerEnabled() const override;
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
    RecordPanel& panel() { return *panel_; }

    static QColor paletteColour(int index);
    // A person's action: a click, a key, a menu's item or opening, the answer to a box. The
    // computer's pause is counted from the latest one.
    void noteInput();
    // The surface has been painted over `region`.
    void painted(const QRegion& region) { dirty_ -= region; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    const QImage* picture(int code);
    // Part of the surface image has changed: it is painted on the next paint or repaintNow.
    void changed(const QRect& r);

    WindowEvents* events_ = nullptr;
    QImage image_;
    Surface* surface_ = nullptr;
    std::unique_ptr<RecordPanel> panel_;
    QTimer timer_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<int, QImage> pictures_;
    QRegion dirty_;  // changed since it was last painted
    std::map<std::pair<double, bool>, std::pair<QFont, QFontMetricsF>> fonts_;  // by size, bold
    std::chrono::steady_clock::time_point lastInput_{};
};

}  // namespace zazu
