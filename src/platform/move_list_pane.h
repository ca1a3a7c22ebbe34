// The move list pane beside the surface: one row a move in the notation players know, the move
// shown highlighted and scrolled to, a click on a row handed to the game. Its menu item (and
// Ctrl+L) shows and hides it; hidden, the window is as it is without it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QRect;
class QWidget;

namespace zazu {

class MoveListPane {
public:
    // The pane on `surface`, hidden. `clicked` gets a row (from 1) the person clicked; `shown`
    // is told when the menu item (or a call of show) shows or hides the pane.
    MoveListPane(QWidget* surface, std::function<void(int)> clicked, std::function<void()> shown);
    // Its item at the end of `menu`, with its key working on `window` with the menu closed.
    void addMenuItem(QMenu* menu, QWidget* window);
    // Its item's caption in the language in force.
    void retranslate();

    // Rows from `first` (from 1) on are replaced by `rows`; row `current` (0 for none) is
    // highlighted and scrolled to.
    void setRows(int first, const std::vector<std::string>& rows, int current);
    // A click on row `row` (from 1), as the person's; false when there is no such row.
    bool clickRow(int row);

    // As the menu item shows or hides it.
    void show(bool on);
    // Shown from the start, as the window's remembered choice says; nothing is told.
    void showAtStart();
    bool shown() const { return shown_; }
    const std::vector<std::string>& rows() const { return rows_; }
    int current() const { return current_; }
    QListWidget* widget() const { return list_; }

    // The pane's width and text size at `zoom`, and its place.
    static int width(double zoom);
    void setZoom(double zoom);
    void place(const QRect& geometry);

private:
    std::function<void(int)> clicked_;
    std::function<void()> shownChanged_;
    QListWidget* list_ = nullptr;
    QAction* action_ = nullptr;
    bool shown_ = false;
    std::vector<std::string> rows_;
    int current_ = 0;
};

}  // namespace zazu
