#include "platform/window_zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/move_list_pane.h"
#include "platform/surface.h"
#include "platform/conf_file.h"
#include "platform/zoom_file.h"
#include "texts/texts.h"

namespace zazu {

namespace {
// Room around the window that its frame and the screen's edge need when the zoom is chosen:
// a frame not yet known is taken as this large, and the window keeps this margin besides.
const QSize kAssumedFrame(16, 48);
constexpr int kScreenMargin = 16;

// The menus' style: the application's, with each item as wide as its drawing needs at any font
// size. The style leaves a column for the check mark that grows with the item's height (about
// four fifths of it, and at least the width it sizes the item for); the room it sizes the item
// for does not grow, so that at a large font the caption lost the difference and was cut
// ("EN…E1"). The item is widened by that difference; at the usual font sizes there is none.
class MenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_MenuItem && s.height() > 0) {
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            const int sized = std::max(item ? item->maxIconWidth : 0, int(std::lround(21 * scale(widget))));
            const int drawn = int(std::ceil(s.height() * 0.79)) + 1;
            s.rwidth() += std::max(0, drawn - sized);
        }
        return s;
    }

private:
    static double scale(const QWidget* widget) {
        // The style's own sizes follow the screen's logical dots per inch (96 is 1).
        const double dpi = widget ? widget->logicalDpiX() : 96;
        return dpi > 0 ? dpi / 96.0 : 1.0;
    }
};
}  // namespace

WindowZoom::WindowZoom(QMainWindow& window, Surface& surface, MoveListPane& moveList,
                       const std::map<std::string, QMenu*>& menus, std::function<void(double)> zoomed)
    : window_(window), surface_(surface), moveList_(moveList), menus_(menus), zoomed_(std::move(zoomed)) {
    menuFont1_ = window_.menuBar()->font();
    menuBarHeight1_ = window_.menuBar()->sizeHint().height();
    buildMenu();
    menuStyle_ = new MenuStyle();
    menuStyle_->setParent(&window_);
    for (auto& [name, m] : menus_) m->setStyle(menuStyle_);
    menu_->setStyle(menuStyle_);
    // A drag of the edge sends many sizes; the zoom follows once it rests for a moment, so that
    // the pictures are drawn at the size the person stops at rather than at every one passed.
    dragged_.setSingleShot(true);
    dragged_.setInterval(60);
    QObject::connect(&dragged_, &QTimer::timeout, [this] { chooseFreeZoom(zoomForClient(draggedTo_)); });
    window_.installEventFilter(this);
}

void WindowZoom::buildMenu() {
    // A submenu of the window's own at the end of ｵﾌﾟｼｮﾝ, after the game's items, so that
    // the bar and the game's items stay as they are (keyboard ways through them too); it
    // reports nothing to the game.
    QMenu* options = menus_.count("OPTION") ? menus_.at("OPTION") : window_.menuBar()->addMenu(QString::fromUtf8("表示"));
    options->addSeparator();
    menu_ = options->addMenu(QString());
    inAction_ = menu_->addAction(QString());
    inAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    outAction_ = menu_->addAction(QString());
    outAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    fitAction_ = menu_->addAction(QString());
    fitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    menu_->addSeparator();
    auto* group = new QActionGroup(menu_);
    for (double z : zoomSteps()) {
        QAction* a = menu_->addAction(QString("%1%").arg(int(z * 100)));
        a->setCheckable(true);
        a->setChecked(z == 1);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, [this, z] { chooseZoom(z); });
        stepActions_[z] = a;
    }
    QObject::connect(inAction_, &QAction::triggered, [this] { zoomIn(); });
    QObject::connect(outAction_, &QAction::triggered, [this] { zoomOut(); });
    QObject::connect(fitAction_, &QAction::triggered, [this] { chooseZoom(fittingZoom()); });
    QObject::connect(menu_, &QMenu::aboutToShow, [this] { updateMenu(); });
    retranslate();
    updateMenu();
}

void WindowZoom::retranslate() {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    menu_->setTitle(q(translate("window", "表示の大きさ")));
    inAction_->setText(q(translate("window", "拡大")));
    outAction_->setText(q(translate("window", "縮小")));
    fitAction_->setText(q(translate("window", "画面に合わせる")));
}

QFont WindowZoom::zoomedFont() const {
    if (zoom_ == 1) return menuFont1_;
    QFont f = menuFont1_;
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * zoom_);
    else f.setPixelSize(int(std::lround(f.pixelSize() * zoom_)));
    return f;
}

void WindowZoom::updateMenu() {
    const auto& steps = zoomSteps();
    const double fit = fittingZoom();
    for (auto& [z, a] : stepActions_) {
        a->setChecked(z == zoom_);
        a->setEnabled(z <= fit || z == zoom_);
    }
    inAction_->setEnabled(zoom_ < fit && zoom_ < steps.back());
    outAction_->setEnabled(zoom_ > steps.front());
}

void WindowZoom::setZoom(double z) {
    if (!isZoomStep(z) || z == zoom_) return;
    zoom_ = z;
    rescale();
}

void WindowZoom::chooseFreeZoom(double z) {
    if (!(z >= zoomSteps().front())) z = zoomSteps().front();
    if (z > zoomSteps().back()) z = zoomSteps().back();
    // Thousandths are as fine as a window's size can tell apart; the file keeps no more.
    z = std::round(z * 1000) / 1000;
    if (z != zoom_) {
        zoom_ = z;
        rescale();
    } else {
        applyWindowSize();  // back to the zoom's own size
    }
    updateMenu();
    rememberChoices();
}

double WindowZoom::zoomForClient(QSize client) const {
    const QSize now = clientSize(zoom_);
    const QSize pane(moveList_.shown() ? MoveListPane::width(zoom_) : 0, 0);
    // The surface's width grows with the zoom, and so, nearly, does the height with the bar.
    const double byWidth = double(client.width() - pane.width()) / baseClient_.width();
    const double byHeight = double(client.height()) / baseClient_.height();
    const bool width = std::abs(client.width() - now.width()) >= std::abs(client.height() - now.height());
    double z = width ? byWidth : byHeight;
    z = std::max(zoomSteps().front(), std::min(z, largestFittingZoom()));
    return std::max(zoomSteps().front(), std::min(z, zoomSteps().back()));
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &window_ && e->type() == QEvent::Resize && !sizing_ && followScreen_) {
        const QSize to = static_cast<QResizeEvent*>(e)->size();
        if (to != clientSize(zoom_)) {
            draggedTo_ = to;
            dragged_.start();
        }
    }
    return QObject::eventFilter(watched, e);
}

void WindowZoom::checkDevicePixelRatio() {
    if (followScreen_ && window_.devicePixelRatioF() != dpr_) rescale();
}

void WindowZoom::rescale() {
    dpr_ = followScreen_ ? window_.devicePixelRatioF() : 1.0;
    surface_.setScale(zoom_, dpr_);
    if (zoomed_) zoomed_(zoom_);
    QMenuBar* bar = window_.menuBar();
    if (zoom_ == 1) {
        bar->setFont(menuFont1_);
        for (auto& [name, m] : menus_) m->setFont(menuFont1_);
        menu_->setFont(menuFont1_);
    } else {
        const QFont f = zoomedFont();
        bar->setFont(f);
        for (auto& [name, m] : menus_) m->setFont(f);
        menu_->setFont(f);
    }
    moveList_.setZoom(zoom_);
    applyWindowSize();
    updateMenu();
    surface_.update();
}

QSize WindowZoom::clientSize(double z) const {
    // The move list, when shown, stands to the right of the surface.
    const QSize pane(moveList_.shown() ? MoveListPane::width(z) : 0, 0);
    if (z == 1) return baseClient_ + pane;
    // The surface's part scales by the zoom; the menu bar's height follows its font.
    const int bar = z == zoom_ ? window_.menuBar()->sizeHint().height() : int(std::ceil(menuBarHeight1_ * z));
    return QSize(int(std::lround(baseClient_.width() * z)),
                 int(std::lround((baseClient_.height() - menuBarHeight1_) * z)) + bar) +
           pane;
}

void WindowZoom::applyWindowSize() {
    const QSize size = clientSize(zoom_);
    // The player's window is resized by its edge between the first step's size and the largest
    // that fits; the others keep the zoom's size.
    sizing_ = true;
    if (followScreen_) {
        window_.setMinimumSize(clientSize(zoomSteps().front()));
        window_.setMaximumSize(clientSize(std::max(zoom_, largestFittingZoom())));
        window_.resize(size);
    } else {
        window_.setFixedSize(size);
    }
    sizing_ = false;
    placeMoveList();
    // Keep the whole of a zoomed window on its screen (at 1x it stays where the game puts it).
    if (!followScreen_ || zoom_ == 1) return;
    const QScreen* s = window_.screen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    const QSize frame = window_.isVisible() ? window_.frameGeometry().size() - window_.geometry().size() : QSize(0, 0);
    QPoint at = window_.pos();
    at.setX(std::max(avail.left(), std::min(at.x(), avail.right() + 1 - size.width() - frame.width())));
    at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() + 1 - size.height() - frame.height())));
    if (at != window_.pos()) window_.move(at);
}

void WindowZoom::placeMoveList() {
    const int left = zoom_ == 1 ? baseClient_.width() : int(std::lround(baseClient_.width() * zoom_));
    const int bar = zoom_ == 1 ? menuBarHeight1_ : window_.menuBar()->sizeHint().height();
    moveList_.place(QRect(left, 0, MoveListPane::width(zoom_), std::max(1, clientSize(zoom_).height() - bar)));
}

bool WindowZoom::fits(double z) const {
    const QScreen* s = window_.screen();
    if (!s) return z == 1;
    const QRect avail = s->availableGeometry();
    const QSize frame = window_.isVisible() ? window_.frameGeometry().size() - window_.geometry().size() : kAssumedFrame;
    const QSize need = clientSize(z) + frame + QSize(2 * kScreenMargin, 2 * kScreenMargin);
    return need.width() <= avail.width() && need.height() <= avail.height();
}

double WindowZoom::largestFittingZoom() const {
    double lo = zoomSteps().front(), hi = zoomSteps().back();
    if (fits(hi)) return hi;
    if (!fits(lo)) return lo;
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return std::floor(lo * 1000) / 1000;
}

double WindowZoom::fittingZoom() const {
    double best = zoomSteps().front();
    for (double z : zoomSteps())
        if (fits(z)) best = z;
    return best;
}

void WindowZoom::startZoom(const std::string& file) {
    followScreen_ = true;
    file_ = file;
    const ZoomFile f = readZoomFile(file);
    fileWritable_ = f.state != ZoomFile::Foreign;
    if (f.state == ZoomFile::Foreign)
        std::fprintf(stderr, "zazu: %s is not the window's settings file; it is left as it is and the zoom is not remembered\n",
                     file.c_str());
    else if (f.state == ZoomFile::Damaged)
        std::fprintf(stderr, "zazu: %s holds no zoom; the zoom is chosen for the screen\n", file.c_str());
    if (f.moveList && f.state != ZoomFile::Foreign) moveList_.showAtStart();
    const double z = f.state == ZoomFile::Ours && fits(f.zoom) ? f.zoom : fittingZoom();
    zoom_ = z;
    rescale();
}

void WindowZoom::chooseZoom(double z) {
    if (!isZoomStep(z)) return;
    setZoom(z);
    updateMenu();
    rememberChoices();
}

void WindowZoom::zoomIn() {
    const double fit = fittingZoom();
    for (double z : zoomSteps())
        if (z > zoom_ && z <= fit) return chooseZoom(z);
}

void WindowZoom::zoomOut() {
    const auto& steps = zoomSteps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < zoom_) return chooseZoom(*it);
}

void WindowZoom::setBaseClient(QSize client) {
    baseClient_ = client;
    applyWindowSize();
}

void WindowZoom::moveListShown() {
    applyWindowSize();
    updateMenu();
    rememberChoices();
}

void WindowZoom::rememberChoices() {
    if (file_.empty() || !fileWritable_) return;
    std::string why;
    if (!writeZoomFile(file_, zoom_, moveList_.shown(), why))
        std::fprintf(stderr, "zazu: cannot remember the zoom in %s: %s\n", file_.c_str(), why.c_str());
}

std::string WindowZoom::remembered(const std::string& key) const {
    if (file_.empty() || !fileWritable_) return "";
    return readConfFile(file_).get(key).value_or("");
}

void WindowZoom::remember(const std::string& key, const std::string& value) {
    if (file_.empty() || !fileWritable_) return;
    std::string why;
    if (!rememberInConfFile(file_, key, value, why))
        std::fprintf(stderr, "zazu: cannot remember the %s in %s: %s\n", key.c_str(), file_.c_str(), why.c_str());
}

}  // namespace zazu
