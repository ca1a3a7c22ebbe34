#include "platform/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/menu_table.h"
#include "platform/move_list_pane.h"
#include "platform/picture_cache.h"
#include "platform/record_panel.h"
#include "platform/window_zoom.h"
#include "platform/conf_file.h"
#include "texts/texts.h"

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
    tickTimer_.setSingleShot(true);
    tickTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tickTimer_, &QTimer::timeout, [this] {
        if (const auto step = ticks_.due(ClockTicks::Clock::now())) tick(*step);
        else armTicks();
    });
    PictureCache::registerResources();
    // Input is dropped before it reaches any widget, the menus and the move list included.
    qApp->installEventFilter(this);
}

QtWindow::~QtWindow() = default;

void QtWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const auto& e : kMenuTable) {
        const QString caption = shownText("menu", e.caption);
        const std::string name = e.name;
        QMenu* parent = e.parent ? menus_.at(e.parent) : nullptr;
        switch (e.kind) {
            case MenuKind::TopMenu:
            case MenuKind::SubMenu: {
                QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
                menus_[name] = m;
                actions_[name] = m->menuAction();
                m->setToolTipsVisible(true);
                if (!parent) keepFocusAfter(m);
                if (e.reportsOpening)
                    QObject::connect(m, &QMenu::aboutToShow, [this, name] {
                        if (!ignoringInput()) handOver([&](WindowEvents& ev) { ev.onMenu(name); });
                    });
                break;
            }
            case MenuKind::BarItem:
            case MenuKind::Item: {
                QAction* a = parent ? parent->addAction(caption) : bar->addAction(caption);
                a->setCheckable(e.carriesCheck);
                a->setChecked(e.checkedAtStart);
                if (e.shortcut) {
                    a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
                    addAction(a);  // the key works with the menu closed
                }
                // A checkable item's check mark is the game's to set, never toggled by the click.
                QObject::connect(a, &QAction::triggered, [this, a, name](bool) {
                    if (a->isCheckable()) a->setChecked(!a->isChecked());
                    if (!events_ || ignoringInput()) return;
                    noteInput();
                    handOver([&](WindowEvents& ev) { ev.onMenu(name); });
                });
                actions_[name] = a;
                break;
            }
        }
    }
}

void QtWindow::retranslate() {
    for (const auto& e : kMenuTable) {
        const QString caption = shownText("menu", e.caption);
        auto m = menus_.find(e.name);
        if (m != menus_.end()) m->second->setTitle(caption);
        else if (auto a = actions_.find(e.name); a != actions_.end()) a->second->setText(caption);
    }
    zoom_->retranslate();
    moveList_->retranslate();
    if (panel_) panel_->retranslate();
}

bool QtWindow::useLanguage(Language language) {
    if (!language_.use(language)) {
        std::fprintf(stderr, "zazu: the English translation %s cannot be read\n",
                     WindowLanguage::translationFile().toLocal8Bit().constData());
        return false;
    }
    retranslate();
    if (!languageFile_.empty()) {
        std::string why;
        if (!rememberInConfFile(languageFile_, "language", language == Language::English ? "en" : "ja", why))
            std::fprintf(stderr, "zazu: cannot remember the language in %s: %s\n", languageFile_.c_str(), why.c_str());
    }
    return true;
}

void QtWindow::startLanguage(const std::string& file) {
    const ConfFile conf = readConfFile(file);
    // Another program's file is left as it is: nothing is kept in it.
    if (conf.state != ConfFile::Foreign) languageFile_ = file;
    Language language = Language::Japanese;
    if (conf.get("language").value_or("") == "en") {
        if (language_.use(Language::English)) language = Language::English;
        else std::fprintf(stderr, "zazu: the English translation %s cannot be read; the game starts in Japanese\n",
                          WindowLanguage::translationFile().toLocal8Bit().constData());
        retranslate();
    }
    setChecked("JAPANESE", language == Language::Japanese);
    setChecked("ENGLISH", language == Language::English);
}

QFont QtWindow::zoomedFont() const { return zoom_->zoomedFont(); }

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
    handOver([&](WindowEvents& ev) { ev.onMouseDown(button, X, Y); });
}

void QtWindow::moveListClicked(int row) {
    if (!ignoringInput()) handOver([&](WindowEvents& ev) { ev.onMoveListClick(row); });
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

void QtWindow::waitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    // The window's own event loop, left when the descriptor can be read or at the deadline: the
    // thread sleeps in between, woken only by what the window has to do (its clock, a repaint).
    const bool was = ignoringInput_;
    ignoringInput_ = true;
    {
        QEventLoop loop;
        QSocketNotifier readable(fd, QSocketNotifier::Read);
        QObject::connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer until;
        until.setSingleShot(true);
        until.setTimerType(Qt::PreciseTimer);
        QObject::connect(&until, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        until.start(int(std::clamp<long long>(left.count(), 0, 60000)));
        loop.exec();
    }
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
            if (ignoringInput()) return true;
            // Whether the last key a menu had was Escape: the menu then closes on it.
            if (qobject_cast<QMenu*>(watched)) menuEscaped_ = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
            if (keyForTheGame(watched, static_cast<QKeyEvent*>(e))) return true;
            break;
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
    box.setFont(zoomedFont());
    box.setWindowTitle(q(title));
    box.setText(q(text));
    if (kind == BoxKind::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(q(translate("window", "はい(&Y)")));
        box.button(QMessageBox::No)->setText(q(translate("window", "いいえ(&N)")));
        const bool yes = box.exec() == QMessageBox::Yes;
        noteInput();
        // The answer is the person's input: the game goes on with the state a 50 ms timer left.
        catchUpTick();
        return yes ? Answer::Yes : Answer::No;
    }
    box.setIcon(kind == BoxKind::OkExclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    noteInput();
    catchUpTick();
    return Answer::Ok;
}

void QtWindow::startTimer() {
    ticks_.start(ClockTicks::Clock::now());
    armTicks();
}

void QtWindow::stopTimer() {
    ticks_.stop();
    tickTimer_.stop();
}

bool QtWindow::timerEnabled() const { return ticks_.running(); }

void QtWindow::timerQuietFor(double seconds) {
    ticks_.quietFor(seconds, tickTime_ ? tickStep_ : ClockTicks::Clock::now());
    armTicks();
}

void QtWindow::tick(ClockTicks::Time step) {
    if (!events_) return;
    // The time of day at the step: now's, less the time since the step.
    const double since = std::chrono::duration<double>(ClockTicks::Clock::now() - step).count();
    double at = double(clock_.now()) - since;
    if (at < 0) at += 86400;
    tickStep_ = step;
    tickTime_ = float(at);
    events_->onTimer();
    tickTime_.reset();
    armTicks();
}

void QtWindow::catchUpTick() {
    if (const auto step = ticks_.catchUp(ClockTicks::Clock::now())) tick(*step);
}

void QtWindow::armTicks() {
    if (!ticks_.running()) {
        tickTimer_.stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(ticks_.nextWake() - ClockTicks::Clock::now());
    tickTimer_.start(int(std::max<long long>(0, wait.count())));
}

float QtWindow::timeOfDay() { return tickTime_ ? *tickTime_ : clock_.now(); }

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

namespace {
// The game's code of a key: Escape 27, the keys that step through a game (unmodified but for the
// keypad), a character's code; 0 for none.
int keyCode(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return 27;
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (e->key()) {
            case Qt::Key_Left: return kKeyLeft;
            case Qt::Key_Right: return kKeyRight;
            case Qt::Key_Home: return kKeyHome;
            case Qt::Key_End: return kKeyEnd;
            default: break;
        }
    }
    return e->text().isEmpty() ? 0 : e->text().at(0).unicode();
}
}  // namespace

void QtWindow::keyPressEvent(QKeyEvent* e) {
    if (ignoringInput()) return;
    noteInput();
    const int code = keyCode(e);
    if (code) handOver([&](WindowEvents& ev) { ev.onKey(code); });
}

std::string QtWindow::remembered(const std::string& key) const { return zoom_->remembered(key); }

void QtWindow::remember(const std::string& key, const std::string& value) { zoom_->remember(key, value); }

bool QtWindow::keyForTheGame(QObject* watched, QKeyEvent* e) {
    if (!watched->isWidgetType() || watched == this) return false;
    const QWidget* w = static_cast<QWidget*>(watched);
    // Keys of an open menu or a message box are theirs.
    if (w->window() != this || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    // Escape quits whatever has the focus. Other keys go their usual way: the stepping keys reach
    // the window unless a field or a list of the record panel, or the menu bar being gone
    // through with the keyboard, takes them.
    if (keyCode(e) != 27) return false;
    keyPressEvent(e);
    return true;
}

void QtWindow::keepFocusAfter(QMenu* menu) {
    // A menu closed with Escape leaves the menu bar holding the keyboard: the keys would move
    // through the bar, and the next Escape would only leave it. The focus goes back to where it
    // was before the menu opened, once the menu is gone and no other has opened. A menu left
    // with the arrow keys for another item of the bar keeps the bar's keyboard, as it should.
    QObject::connect(menu, &QMenu::aboutToShow, [this] {
        QWidget* f = QApplication::focusWidget();
        if (f != menuBar()) focusBeforeMenu_ = f;
    });
    QObject::connect(menu, &QMenu::aboutToHide, [this] {
        QTimer::singleShot(0, this, [this] {
            const bool escaped = menuEscaped_;
            menuEscaped_ = false;
            if (!escaped || QApplication::activePopupWidget() || !menuBar()->hasFocus()) return;
            menuBar()->clearFocus();
            if (focusBeforeMenu_) focusBeforeMenu_->setFocus(Qt::OtherFocusReason);
        });
    });
}

void QtWindow::closeEvent(QCloseEvent* e) {
    if (events_) events_->onClose();
    e->accept();
}

void QtWindow::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(q(text)); }

std::string QtWindow::clipboardText() const { return QGuiApplication::clipboard()->text().toStdString(); }

std::string QtWindow::chooseKifFile(bool save) {
    // Qt's own dialog, so that its texts are the window's language and its font the zoom's.
    QFileDialog dialog(this, save ? q(translate("window", "KIF書出")) : q(translate("window", "KIF読込")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFont(zoomedFont());
    dialog.setNameFilter(q(translate("window", "KIFﾌｧｲﾙ (*.kif *.kifu)")));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, q(translate("window", "場所:")));
    dialog.setLabelText(QFileDialog::FileName, q(translate("window", "ﾌｧｲﾙ名:")));
    dialog.setLabelText(QFileDialog::FileType, q(translate("window", "種類:")));
    dialog.setLabelText(QFileDialog::Accept, save ? q(translate("window", "書出")) : q(translate("window", "読込")));
    dialog.setLabelText(QFileDialog::Reject, q(translate("window", "ｷｬﾝｾﾙ")));
    QString path = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                           : QString();
    if (save && !path.isEmpty() && !path.endsWith(".kif", Qt::CaseInsensitive) &&
        !path.endsWith(".kifu", Qt::CaseInsensitive))
        path += ".kif";
    return path.toStdString();
}

}  // namespace zazu
