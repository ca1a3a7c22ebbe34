/*
 * Keeps a list of text rows, the highlighted row and the shown state in step with a Qt list widget
 * and a checkable menu action. The owner pushes rows in through setRows, while clicks and showing
 * or hiding go back out through the two callbacks. rows_ and the widget's items must match one for
 * one, because clicks and the highlight are checked against rows_ but carried out on the widget.
 * Rows count from 1 here and from 0 in Qt.
 */
#include "platform/move_list_pane.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/surface.h"
#include "texts/texts.h"

namespace zazu {

namespace {
// The pane, in pixels at zoom 1, and its text.
constexpr int kMoveListW = 200;
constexpr double kMoveListPoints = 10;

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

MoveListPane::MoveListPane(QWidget* surface, std::function<void(int)> clicked, std::function<void()> shown)
    : clicked_(std::move(clicked)), shownChanged_(std::move(shown)) {
    // On the surface widget, right of the drawing: the surface's own pixels never change for it.
    list_ = new QListWidget(surface);
    list_->setObjectName("MOVELIST");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicking the list leaves the keyboard focus where it was.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setUniformItemSizes(true);
    setZoom(1);
    list_->hide();
    QObject::connect(list_, &QListWidget::itemClicked, [this](QListWidgetItem* item) { clickRow(list_->row(item) + 1); });
}

void MoveListPane::addMenuItem(QMenu* menu, QWidget* window) {
    action_ = menu->addAction(QString());
    retranslate();
    action_->setObjectName("MOVELIST");
    action_->setCheckable(true);
    // Picks up a showAtStart that ran before the action existed.
    action_->setChecked(shown_);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    window->addAction(action_);  // the key works with the menu closed
    QObject::connect(action_, &QAction::triggered, [this](bool on) { show(on); });
}

void MoveListPane::retranslate() {
    if (action_) action_->setText(QString::fromStdString(translate("window", "指し手一覧")));
}

int MoveListPane::width(double zoom) { return int(std::lround(kMoveListW * zoom)); }

void MoveListPane::setZoom(double zoom) {
    QFont f(kWindowFont);
    f.setPointSizeF(kMoveListPoints * zoom);
    list_->setFont(f);
}

void MoveListPane::place(const QRect& geometry) { list_->setGeometry(geometry); }

void MoveListPane::show(bool on) {
    // Set even when the state is unchanged, since a call from code has not moved the check mark.
    // setChecked does not emit triggered, so this does not call show again.
    if (action_) action_->setChecked(on);
    if (on == shown_) return;
    shown_ = on;
    list_->setVisible(on);
    if (shownChanged_) shownChanged_();
}

void MoveListPane::showAtStart() {
    shown_ = true;
    list_->setVisible(true);
    if (action_) action_->setChecked(true);
}

void MoveListPane::setRows(int first, const std::vector<std::string>& rows, int current) {
    const QSignalBlocker quiet(list_);
    // Rows before `first` stay: with 10 rows, first 8 and two new rows, 7 are kept and 9 result. A
    // `first` past the end appends, and with no new rows only the highlight is redone.
    const int keep = std::clamp(first - 1, 0, int(rows_.size()));
    if (keep < int(rows_.size()) || !rows.empty()) {
        rows_.resize(std::size_t(keep));
        rows_.insert(rows_.end(), rows.begin(), rows.end());
        if (keep == 0) list_->clear();
        while (list_->count() > keep) delete list_->takeItem(list_->count() - 1);
        QStringList items;
        for (const std::string& r : rows) items << q(r);
        list_->addItems(items);
    }
    current_ = current >= 1 && current <= int(rows_.size()) ? current : 0;
    if (current_ == 0) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        list_->scrollToTop();
    } else {
        list_->setCurrentRow(current_ - 1);
        list_->scrollToItem(list_->item(current_ - 1));
    }
}

bool MoveListPane::clickRow(int row) {
    if (row < 1 || row > int(rows_.size())) return false;
    // The callback may itself call setRows, so the call below reads the row count and current_
    // only afterwards.
    if (clicked_) clicked_(row);
    // The highlight is the game's: a refused click leaves it where it was.
    setRows(int(rows_.size()) + 1, {}, current_);
    return true;
}

}  // namespace zazu
