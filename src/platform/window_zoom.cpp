#include "platform/window_zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/move_list_pane.h"
#include "platform/surface.h"
#include "platform/conf_file.h"
#include "platform/zoom_file.h"

namespace zazu {

namespace {
// Room around the window that its frame and the screen's edge need when the zoom is chosen:
// a frame not yet known is taken as this large, and the window keeps this margin besides.
const QSize kAssumedFrame(16, 48);
constexpr int kScreenMargin = 16;
}  // namespace

WindowZoom::WindowZoom(QMainWindow& window, Surface& surface, MoveListPane& moveList,
                       const std::map<std::string, QMenu*>& menus, std::function<void(double)> zoomed)
    : window_(window), surface_(surface), moveList_(moveList), menus_(menus), zoomed_(std::move(zoomed)) {
    menuFont1_ = window_.menuBar()->font();
    menuBarHeight1_ = window_.menuBar()->sizeHint().height();
    buildMenu();
}

void WindowZoom::buildMenu() {
    // A submenu of the window's own at the end of ｵﾌﾟｼｮﾝ, after the game's items, so that
    // the bar and the game's items stay as they are (keyboard ways through them too); it
    // reports nothing to the game.
    QMenu* options = menus_.count("OPTION") ? menus_.at("OPTION") : window_.menuBar()->addMenu(QString::fromUtf8("表示"));
    options->addSeparator();
    menu_ = options->addMenu(QString::fromUtf8("表示の大きさ"));
    inAction_ = menu_->addAction(QString::fromUtf8("拡大"));
    inAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    outAction_ = menu_->addAction(QString::fromUtf8("縮小"));
    outAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    fitAction_ = menu_->addAction(QString::fromUtf8("画面に合わせる"));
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
    updateMenu();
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
        QFont f = menuFont1_;
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * zoom_);
        else f.setPixelSize(int(std::lround(f.pixelSize() * zoom_)));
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
    window_.setFixedSize(size);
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
