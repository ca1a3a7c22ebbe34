#include "platform/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/menu_table.h"
#include "platform/move_list_pane.h"
#include "platform/picture_cache.h"
#include "platform/record_panel.h"
#include "platform/window_zoom.h"

namespace zazu {

namespace {
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

QtWindow::QtWindow() {
    setWindowTitle("Ravaro zazu");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    surface_ = new Surface(
        this, [this](int button, double X, double Y) { mousePressed(button, X, Y); },
        [this] {
            if (zoom_) zoom_->checkDevicePixelRatio();
        });
    setCentralWidget(surface_);
    buildMenus();
    moveList_ = std::make_unique<MoveListPane>(
        surface_, [this](int row) { moveListClicked(row); }, [this] { zoom_->moveListShown(); });
    zoom_ = std::make_unique<WindowZoom>(*this, *surface_, *moveList_, menus_, [this](double z) {
        if (panel_) panel_->setZoom(z);
    });
    // The item sits after the zoom's, in the window's own part of ｵﾌﾟｼｮﾝ.
    moveList_->addMenuItem(menus_.count("OPTION") ? menus_.at("OPTION") : zoom_->menu(), this);
    setWindowIcon([] {
        QIcon icon;
        for (int size : {48, 64, 128, 256}) icon.addFile(QString(":/icons/zazu_%1.png").arg(size));
        return icon;
    }());
    resize(600, 533);
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (events_) events_->onTimer();
    });
    PictureCache::registerResources();
    // Input is dropped before it reaches any widget, the menus and the move list included.
    qApp->installEventFilter(this);
}

QtWindow::~QtWindow() = default;

void QtWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const auto& e : kMenuTable) {
        const QString caption = QString::fromUtf8(e.caption);
        const std::string name = e.name;
        QMenu* parent = e.parent ? menus_.at(e.parent) : nullptr;
        switch (e.kind) {
            case MenuKind::TopMenu:
            case MenuKind::SubMenu: {
                QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
                menus_[name] = m;
                actions_[name] = m->menuAction();
                m->setToolTipsVisible(true);
                if (e.reportsOpening)
                    QObject::connect(m, &QMenu::aboutToShow, [this, name] {
                        if (events_ && !ignoringInput()) events_->onMenu(name);
                    });
                break;
            }
            case MenuKind::BarItem:
            case MenuKind::Item: {
                QAction* a = parent ? parent->addAction(caption) : bar->addAction(caption);
                a->setCheckable(e.carriesCheck);
                a->setChecked(e.checkedAtStart);
                // A checkable item's check mark is the game's to set, never toggled by the click.
                QObject::connect(a, &QAction::triggered, [this, a, name](bool) {
                    if (a->isCheckable()) a->setChecked(!a->isChecked());
                    if (!events_ || ignoringInput()) return;
                    noteInput();
                    events_->onMenu(name);
                });
                actions_[name] = a;
                break;
            }
        }
    }
}

bool QtWindow::triggerMenu(const std::string& name) {
    auto m = menus_.find(name);
    if (m != menus_.end()) {
        const MenuEntry* e = menuEntry(name);
        if (!e || !e->reportsOpening) return false;
        emit m->second->aboutToShow();
        return true;
    }
    auto a = actions_.find(name);
    if (a == actions_.end() || !a->second->isEnabled()) return false;
    a->second->trigger();
    return true;
}

bool QtWindow::menuEnabled(const std::string& name) const {
    auto a = actions_.find(name);
    return a != actions_.end() && a->second->isEnabled();
}

void QtWindow::mousePressed(int button, double X, double Y) {
    if (!events_ || ignoringInput()) return;
    noteInput();
    events_->onMouseDown(button, X, Y);
}

void QtWindow::moveListClicked(int row) {
    if (events_ && !ignoringInput()) events_->onMoveListClick(row);
}

void QtWindow::paintPicture(int code, double X, double Y) { surface_->paintPicture(code, X, Y); }

void QtWindow::drawBox(int colour, double X1, double Y1, double X2, double Y2) {
    surface_->drawBox(colour, X1, Y1, X2, Y2);
}

void QtWindow::printText(const std::string& text, double X, double Y, int colour, double size, bool bold) {
    surface_->printText(text, X, Y, colour, size, bold);
}

void QtWindow::repaintNow() { surface_->repaintNow(); }

void QtWindow::setChecked(const std::string& name, bool on) {
    auto a = actions_.find(name);
    if (a != actions_.end()) a->second->setChecked(on);
}

bool QtWindow::isChecked(const std::string& name) const {
    auto a = actions_.find(name);
    return a != actions_.end() && a->second->isChecked();
}

void QtWindow::setEnabled(const std::string& name, bool on) {
    auto a = actions_.find(name);
    if (a != actions_.end()) a->second->setEnabled(on);
}

void QtWindow::setToolTip(const std::string& name, const std::string& text) {
    auto a = actions_.find(name);
    if (a != actions_.end()) a->second->setToolTip(q(text));
}

void QtWindow::keepAlive() {
    const bool was = ignoringInput_;
    ignoringInput_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ignoringInput_ = was;
}

void QtWindow::holdInput(bool on) {
    if (on) {
        ++inputHeld_;
        return;
    }
    if (inputHeld_ == 0) return;
    // The built-in search holds the event thread: what the person did meanwhile is still
    // waiting. It is delivered now, while the hold lasts, and so dropped.
    if (inputHeld_ == 1) keepAlive();
    --inputHeld_;
}

bool QtWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            // Widgets only: the window's own handling of the mouse (who holds the button) goes on.
            if (!watched->isWidgetType()) break;
            const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
            const bool release = e->type() == QEvent::MouseButtonRelease;
            if (ignoringInput()) {
                droppedPresses_.setFlag(b, !release);
                return true;
            }
            if (release && droppedPresses_.testFlag(b)) {
                droppedPresses_.setFlag(b, false);
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            if (ignoringInput()) return true;
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, e);
}

Answer QtWindow::messageBox(const std::string& text, const std::string& title, BoxKind kind) {
    // While input is held, a box takes only what the person does once it is shown.
    if (inputHeld_ > 0) keepAlive();
    struct Open {
        int& n;
        explicit Open(int& count) : n(count) { ++n; }
        ~Open() { --n; }
    } open(boxesOpen_);
    QMessageBox box(this);
    box.setWindowTitle(q(title));
    box.setText(q(text));
    if (kind == BoxKind::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText("はい(&Y)");
        box.button(QMessageBox::No)->setText("いいえ(&N)");
        const bool yes = box.exec() == QMessageBox::Yes;
        noteInput();
        return yes ? Answer::Yes : Answer::No;
    }
    box.setIcon(kind == BoxKind::OkExclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    noteInput();
    return Answer::Ok;
}

void QtWindow::startTimer() { timer_.start(); }
void QtWindow::stopTimer() { timer_.stop(); }
bool QtWindow::timerEnabled() const { return timer_.isActive(); }

float QtWindow::timeOfDay() { return clock_.now(); }

void QtWindow::noteInput() { lastInput_ = std::chrono::steady_clock::now(); }

void QtWindow::waitSeconds(double seconds) {
    // The pause is the time between the person's action and what follows it: it is counted from
    // the latest action (the click, key or menu command being handled, or the box just answered),
    // so the work done since then is not added to it; at most 50 ms of that work is taken off.
    // It ends on a deadline of the monotonic clock: one sleep to just before it, then short ones
    // and, for the last 0.2 ms, yielding; so it ends on time (no polling in fixed steps) and costs
    // no processor meanwhile.
    using namespace std::chrono;
    if (!(seconds > 0)) return;
    const auto now = steady_clock::now();
    const auto length = duration_cast<steady_clock::duration>(duration<double>(seconds));
    const auto latest = now - milliseconds(50);
    const auto deadline = (lastInput_ > latest ? lastInput_ : latest) + length;
    std::this_thread::sleep_until(deadline - microseconds(1500));
    for (auto t = steady_clock::now(); t < deadline; t = steady_clock::now()) {
        if (deadline - t > microseconds(200)) std::this_thread::sleep_for(microseconds(100));
        else std::this_thread::yield();  // the last fraction of a millisecond
    }
}

double QtWindow::windowTop() const { return frameGeometry().top() * 15.0; }

void QtWindow::placeWindow(double left, double top, double width, double height) {
    move(twipsToPixels(left), twipsToPixels(top));
    // The size is the frame's; the client area is what remains inside it. It is the size at
    // zoom 1; the zoom makes it larger.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    zoom_->setBaseClient(QSize(twipsToPixels(width), twipsToPixels(height)) - frameExtra);
}

void QtWindow::quit() {
    std::fflush(nullptr);
    std::_Exit(0);
}

// The record panel is made the first time it is wanted: until then it is hidden, its fields
// are empty and there is no list to refresh, just as a new panel has them.
RecordPanel& QtWindow::panel() const {
    if (!panel_) {
        panel_ = std::make_unique<RecordPanel>(const_cast<QtWindow&>(*this), surface_);
        panel_->setZoom(zoom_->zoom());
    }
    return *panel_;
}

void QtWindow::setPanelLists(bool drive, bool folder, bool file) {
    if (panel_ || drive || folder || file) panel().setLists(drive, folder, file);
}
void QtWindow::setPanelFields(bool visible) {
    if (panel_ || visible) panel().setFields(visible);
}
std::string QtWindow::fieldText(int field) const { return panel_ ? panel_->fieldText(field) : std::string(); }
void QtWindow::setFieldText(int field, const std::string& text) {
    if (panel_ || !text.empty()) panel().setFieldText(field, text);
}
std::string QtWindow::panelFolder() const { return panel().folder(); }
void QtWindow::refreshFileList() {
    if (panel_) panel_->refreshFiles();
}

void QtWindow::setMoveList(int first, const std::vector<std::string>& rows, int current) {
    moveList_->setRows(first, rows, current);
}

void QtWindow::keyPressEvent(QKeyEvent* e) {
    if (ignoringInput()) return;
    noteInput();
    int code = 0;
    if (e->key() == Qt::Key_Escape) code = 27;
    else if (!e->text().isEmpty()) code = e->text().at(0).unicode();
    if (code && events_) events_->onKey(code);
}

std::string QtWindow::remembered(const std::string& key) const { return zoom_->remembered(key); }

void QtWindow::remember(const std::string& key, const std::string& value) { zoom_->remember(key, value); }

void QtWindow::closeEvent(QCloseEvent* e) {
    if (events_) events_->onClose();
    e->accept();
}

std::string QtWindow::chooseKifFile(bool save) {
    const QString filter = QString::fromUtf8("KIF (*.kif *.kifu)");
    QString path = save ? QFileDialog::getSaveFileName(this, QString::fromUtf8("KIF書出"), QString(), filter)
                        : QFileDialog::getOpenFileName(this, QString::fromUtf8("KIF読込"), QString(), filter);
    if (save && !path.isEmpty() && !path.endsWith(".kif", Qt::CaseInsensitive) &&
        !path.endsWith(".kifu", Qt::CaseInsensitive))
        path += ".kif";
    return path.toStdString();
}

}  // namespace zazu
