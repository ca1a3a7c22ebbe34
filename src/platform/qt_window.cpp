#include "platform/qt_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <thread>

#include "art.h"
#include "platform/menu_table.h"
#include "platform/record_panel.h"
#include "platform/conf_file.h"
#include "platform/zoom_file.h"

// The pictures live in a static library, so their resources are registered by hand.
static void registerPictures() { Q_INIT_RESOURCE(pictures); }

namespace zazu {

namespace {
// The surface is 9000 x 8000 twips.
constexpr int kSurfaceW = 600;
constexpr int kSurfaceH = 534;
constexpr int kDotsPerMetre96 = 3780;  // 96 dpi: a size-N text is N * 4/3 pixels tall
const char* const kWindowFont = "ＭＳ Ｐ明朝";

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

struct PictureFile {
    int code;
    const char* file;
};
constexpr PictureFile kPictureFiles[] = {
    {0, "kara"},           {-10, "sita_hu"},       {-11, "sita_to"},      {-20, "sita_kyou"},
    {-21, "sita_narikyou"}, {-30, "sita_kei"},     {-31, "sita_narikei"}, {-100, "sita_gin"},
    {-101, "sita_narigin"}, {-110, "sita_kin"},    {-950, "sita_ou"},     {10, "ue_hu"},
    {11, "ue_to"},          {20, "ue_kyou"},       {21, "ue_narikyou"},   {30, "ue_kei"},
    {31, "ue_narikei"},     {100, "ue_gin"},       {101, "ue_narigin"},   {110, "ue_kin"},
    {950, "ue_ou"},         {1, "logo"},           {2, "haikei_midori"},  {3, "haikei_tatami"},
    {4, "haikei_take"},     {5, "haikei_uchu"},    {6, "haikei_renga"},
};
bool isTileOrLogo(int code) { return code >= 1 && code <= 6; }

// Pictures above 1x are drawn on a thread of their own. A thread's fonts are its own, so the
// pixels do not depend on what else the program drew before it (a character's outline varies a
// little with the font engine's history), and the event thread goes on meanwhile.
template <class Draw>
auto drawnApart(Draw draw) {
    return std::async(std::launch::async, std::move(draw));
}
// Pictures drawn in the order of art::pictureNames(), by code, into `out`.
void byCode(const std::vector<QImage>& drawn, std::map<int, QImage>& out) {
    const std::vector<QString>& names = art::pictureNames();
    for (const auto& f : kPictureFiles)
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (names[i] == f.file) out.emplace(f.code, drawn[i]);
}
// Sizes of the 1x pictures in twips, by code.
QSizeF pictureTwips(int code) {
    if (code == 1) return {1980, 1035};
    if (code >= 2 && code <= 6) return {510, 615};
    return {495, 615};
}

// Hundredths of a twip, rounded outward (for what an operation may touch) or inward (for
// what a picture surely covers).
int outward(double twips, bool up) { return int(up ? std::ceil(twips * 100) : std::floor(twips * 100)); }
QRect hundredths(double X1, double Y1, double X2, double Y2, bool inward) {
    const int l = outward(X1, inward), t = outward(Y1, inward), r = outward(X2, !inward), b = outward(Y2, !inward);
    return QRect(l, t, std::max(0, r - l), std::max(0, b - t));
}
// The surface in twips.
const QRect kSurfaceHundredths(0, 0, kSurfaceW * 1500, kSurfaceH * 1500);

// The move list pane, in pixels at zoom 1, and its text.
constexpr int kMoveListW = 200;
constexpr double kMoveListPoints = 10;

// Room around the window that its frame and the screen's edge need when the zoom is chosen:
// a frame not yet known is taken as this large, and the window keeps this margin besides.
const QSize kAssumedFrame(16, 48);
constexpr int kScreenMargin = 16;
}  // namespace

int twipsToPixels(double twips) { return int(std::lround(twips / 15.0)); }

int QtWindow::toDevice(double twips) const {
    return scale_ == 1 ? twipsToPixels(twips) : int(std::lround(twips * scale_ / 15.0));
}

// Shows the persistent image and turns mouse presses into twips.
class Surface : public QWidget {
public:
    explicit Surface(QtWindow* w) : QWidget(w), win_(w) {
        setMinimumSize(1, 1);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        win_->checkDevicePixelRatio();
        QPainter p(this);
        const QImage& img = win_->surfaceImage();
        // The image is in device pixels: shown one to one on the screen's own pixels. Only the
        // region asked for is copied.
        const double dpr = win_->surfaceRatio();
        for (const QRect& r : e->region()) {
            const QRectF from(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
            p.drawImage(QRectF(r), img, from);
        }
        win_->painted(e->region());
    }
    void mousePressEvent(QMouseEvent* e) override {
        int button = 0;
        if (e->button() == Qt::LeftButton) button = 1;
        else if (e->button() == Qt::RightButton) button = 2;
        if (button == 0 || !win_->events() || win_->ignoringInput()) return;
        win_->noteInput();
        // Positions arrive in logical pixels, zoom() of them per 15 twips; keep twips free of
        // binary noise at cell edges.
        const double zoom = win_->zoom();
        auto twips = [zoom](double px) { return std::round(px * 15.0 / zoom * 1e6) / 1e6; };
        win_->events()->onMouseDown(button, twips(e->position().x()), twips(e->position().y()));
    }

private:
    QtWindow* win_;
};

QtWindow::QtWindow()
    : image_(kSurfaceW, kSurfaceH, QImage::Format_RGB32) {
    QFont::insertSubstitution(kWindowFont, "IPAPMincho");
    image_.setDotsPerMeterX(kDotsPerMetre96);
    image_.setDotsPerMeterY(kDotsPerMetre96);
    image_.fill(paletteColour(2));
    setWindowTitle("Ravaro zazu");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    surface_ = new Surface(this);
    setCentralWidget(surface_);
    buildMenus();
    menuFont1_ = menuBar()->font();
    menuBarHeight1_ = menuBar()->sizeHint().height();
    buildZoomMenu();
    buildMoveList();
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
    registerPictures();
}

std::map<int, QImage> QtWindow::drawPictures(double scale) {
    std::map<int, QImage> out;
    if (scale == 1) {
        for (const auto& f : kPictureFiles)
            if (QImage img = makePicture(f.code, 1); !img.isNull()) out[f.code] = img;
        return out;
    }
    byCode(drawnApart([scale] { return art::drawPictures(scale); }).get(), out);
    return out;
}

QtWindow::~QtWindow() = default;

QWidget* QtWindow::surfaceWidget() const { return surface_; }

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
                        if (events_ && !ignoringInput_) events_->onMenu(name);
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
                    noteInput();
                    if (a->isCheckable()) a->setChecked(!a->isChecked());
                    if (events_ && !ignoringInput_) events_->onMenu(name);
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

QColor QtWindow::paletteColour(int index) {
    static const QRgb colours[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255)};
    return QColor(colours[index & 15]);
}

// Pictures at the surface's scale, made as they are first painted: a start draws only what its
// first screen shows. Above 1x the pieces and the empty square are drawn together, all at once;
// each background and the logo alone. A code without a picture is kept as a null image.
const QImage* QtWindow::picture(int code) {
    std::map<int, QImage>& made = pictureCache_[scale_];
    auto it = made.find(code);
    if (it == made.end()) {
        const PictureFile* file = nullptr;
        for (const auto& f : kPictureFiles)
            if (f.code == code) file = &f;
        if (file && scale_ != 1 && !isTileOrLogo(code)) {
            // The pieces begun when the zoom was set, or drawn now.
            const double scale = scale_;
            byCode(piecesScale_ == scale && pieces_.valid() ? pieces_.get()
                                                             : drawnApart([scale] { return art::drawPieces(scale); }).get(),
                   made);
            it = made.find(code);
            if (it == made.end()) it = made.emplace(code, QImage()).first;
        } else {
            it = made.emplace(code, makePicture(code, scale_)).first;
        }
    }
    return it->second.isNull() ? nullptr : &it->second;
}

QImage QtWindow::makePicture(int code, double scale) {
    for (const auto& f : kPictureFiles) {
        if (f.code != code) continue;
        if (scale != 1) {
            const QString name = f.file;
            return drawnApart([name, scale] { return art::drawPicture(name, scale); }).get();
        }
        // The committed 1x pictures, exactly as they are.
        registerPictures();
        QImage img(QString(":/pictures/%1.png").arg(f.file));
        return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

void QtWindow::paintPicture(int code, double X, double Y) {
    if (!picture(code)) return;
    DrawOp op{DrawOp::Picture, code, X, Y, 0, 0, {}, 0, false, {}};
    const QSizeF t = pictureTwips(code);
    // A picture may reach one device pixel past its size (its size is rounded up).
    op.bounds = hundredths(X, Y, X + t.width() + 15, Y + t.height() + 15, false);
    draw(op);
    changed(op.bounds);
    keep(std::move(op));
}

void QtWindow::drawBox(int colour, double X1, double Y1, double X2, double Y2) {
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    DrawOp op{DrawOp::Box, colour, X1, Y1, X2, Y2, {}, 0, false, {}};
    // Lines as wide as the zoom, drawn right of and below the edges.
    op.bounds = hundredths(X1, Y1, X2 + 30, Y2 + 30, false);
    draw(op);
    changed(op.bounds);
    keep(std::move(op));
}

void QtWindow::printText(const std::string& text, double X, double Y, int colour, double size,
                         bool bold) {
    DrawOp op{DrawOp::Text, colour, X, Y, 0, 0, text, size, bold, {}};
    const QFontMetricsF& fm = font(size, bold).metrics;
    // In twips, with room for the glyphs' overhang and for hinting at other sizes.
    const double perPixel = 15.0 / scale_;
    const double w = fm.horizontalAdvance(q(text)) * perPixel, h = fm.height() * perPixel;
    op.bounds = hundredths(X - 45, Y - 45, X + w * 1.25 + 45, Y + h * 1.25 + 45, false);
    draw(op);
    changed(op.bounds);
    keep(std::move(op));
}

void QtWindow::draw(const DrawOp& op) {
    QPainter p(&image_);
    switch (op.kind) {
        case DrawOp::Picture:
            if (const QImage* img = picture(op.value)) p.drawImage(QPoint(toDevice(op.X1), toDevice(op.Y1)), *img);
            break;
        case DrawOp::Box: {
            const int x1 = toDevice(op.X1), y1 = toDevice(op.Y1), x2 = toDevice(op.X2), y2 = toDevice(op.Y2);
            const int lw = std::max(1, int(std::lround(scale_)));
            const QColor c = paletteColour(op.value);
            p.fillRect(QRect(x1, y1, x2 - x1 + lw, lw), c);
            p.fillRect(QRect(x1, y2, x2 - x1 + lw, lw), c);
            p.fillRect(QRect(x1, y1, lw, y2 - y1 + lw), c);
            p.fillRect(QRect(x2, y1, lw, y2 - y1 + lw), c);
            break;
        }
        case DrawOp::Text: {
            const Font& f = font(op.size, op.bold);
            p.setFont(f.font);
            p.setPen(paletteColour(op.value));
            // The position is the text's top-left corner; Qt draws from the baseline.
            p.drawText(QPointF(toDevice(op.X1), toDevice(op.Y1) + f.metrics.ascent()), q(op.text));
            break;
        }
    }
}

// Fonts and their metrics on the surface are made once per size and weight at each scale: the
// clock alone prints two texts every second.
const QtWindow::Font& QtWindow::font(double size, bool bold) {
    auto it = fonts_.find({size, bold});
    if (it == fonts_.end()) {
        QFont f(kWindowFont);
        f.setPointSizeF(size);  // the image's dpi makes it zoom() times as large
        f.setBold(bold);
        it = fonts_.emplace(std::make_pair(size, bold), Font{f, QFontMetricsF(f, &image_)}).first;
    }
    return it->second;
}

// A change to the surface image: `bounds` (hundredths of a twip) reaches the screen on
// the next paint, or at once with repaintNow.
void QtWindow::changed(const QRect& bounds) {
    const double k = scale_ / 1500.0;
    const int l = int(std::floor(bounds.left() * k)), t = int(std::floor(bounds.top() * k));
    const int r = int(std::ceil((bounds.left() + bounds.width()) * k));
    const int b = int(std::ceil((bounds.top() + bounds.height()) * k));
    const QRect device = QRect(l, t, r - l, b - t) & image_.rect();
    if (device.isEmpty()) return;
    dirty_ += device;
    surface_->update(toLogical(device));
}

QRect QtWindow::toLogical(const QRect& device) const {
    if (dpr_ == 1) return device;
    const int l = int(std::floor(device.left() / dpr_)), t = int(std::floor(device.top() / dpr_));
    const int r = int(std::ceil((device.left() + device.width()) / dpr_));
    const int b = int(std::ceil((device.top() + device.height()) / dpr_));
    return QRect(l, t, r - l, b - t);
}

void QtWindow::painted(const QRegion& logical) {
    if (dpr_ == 1) {
        dirty_ -= logical;
        return;
    }
    QRegion device;
    for (const QRect& r : logical)
        device += QRect(int(std::floor(r.x() * dpr_)), int(std::floor(r.y() * dpr_)),
                        int(std::ceil(r.width() * dpr_)), int(std::ceil(r.height() * dpr_)));
    dirty_ -= device;
}

// Keeps the operation, and now and then forgets those that later pictures paint over
// entirely (a full redraw hides everything before it), so the list stays short.
void QtWindow::keep(DrawOp op) {
    op.bounds &= kSurfaceHundredths;
    if (op.bounds.isEmpty()) return;
    ops_.push_back(std::move(op));
    if (ops_.size() >= dropAt_) {
        dropHidden();
        dropAt_ = std::max<std::size_t>(4096, 2 * ops_.size());
    }
}

void QtWindow::dropHidden() {
    QRegion covered;
    std::vector<DrawOp> kept;
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) {
        if ((QRegion(it->bounds) - covered).isEmpty()) continue;
        if (it->kind == DrawOp::Picture) {
            const QSizeF t = pictureTwips(it->value);
            covered += hundredths(it->X1, it->Y1, it->X1 + t.width(), it->Y1 + t.height(), true);
        }
        kept.push_back(std::move(*it));
    }
    ops_.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

// Paints what has changed since the last paint at once; the rest of the window already shows
// the image.
void QtWindow::repaintNow() {
    if (dirty_.isEmpty()) return;
    QRegion logical;
    for (const QRect& r : dirty_) logical += toLogical(r);
    surface_->repaint(logical);
}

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
    ignoringInput_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ignoringInput_ = false;
}

Answer QtWindow::messageBox(const std::string& text, const std::string& title, BoxKind kind) {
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

float QtWindow::timeOfDayAt(std::int64_t utcSeconds, long nanoseconds, long utcOffset) {
    constexpr std::int64_t kDay = 24 * 60 * 60;
    std::int64_t local = (utcSeconds + utcOffset) % kDay;
    if (local < 0) local += kDay;
    return float(local * 1000 + nanoseconds / 1000000) / 1000.0f;
}

// Seconds since local midnight, to the millisecond. The local time's offset from UTC is looked
// up once a minute, not at every call: the clock's tick asks twenty times a second, and each
// look-up reads the status of the time zone file.
float QtWindow::timeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec >= offsetCheckedAt_ + 60 || now.tv_sec < offsetCheckedAt_) {
        tzset();
        const time_t t = now.tv_sec;
        tm local{};
        if (localtime_r(&t, &local)) utcOffset_ = local.tm_gmtoff;
        offsetCheckedAt_ = now.tv_sec;
    }
    return timeOfDayAt(now.tv_sec, now.tv_nsec, utcOffset_);
}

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
    baseClient_ = QSize(twipsToPixels(width), twipsToPixels(height)) - frameExtra;
    applyWindowSize();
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
        panel_->setZoom(zoom_);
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

void QtWindow::keyPressEvent(QKeyEvent* e) {
    if (ignoringInput_) return;
    noteInput();
    int code = 0;
    if (e->key() == Qt::Key_Escape) code = 27;
    else if (!e->text().isEmpty()) code = e->text().at(0).unicode();
    if (code && events_) events_->onKey(code);
}

void QtWindow::closeEvent(QCloseEvent* e) {
    if (events_) events_->onClose();
    e->accept();
}

// ---- zoom ------------------------------------------------------------------------------------

void QtWindow::buildZoomMenu() {
    // A submenu of the window's own at the end of ｵﾌﾟｼｮﾝ, after the game's items, so that
    // the bar and the game's items stay as they are (keyboard ways through them too); it
    // reports nothing to the game.
    QMenu* options = menus_.count("OPTION") ? menus_.at("OPTION") : menuBar()->addMenu(QString::fromUtf8("表示"));
    options->addSeparator();
    zoomMenu_ = options->addMenu(QString::fromUtf8("表示の大きさ"));
    zoomInAction_ = zoomMenu_->addAction(QString::fromUtf8("拡大"));
    zoomInAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOutAction_ = zoomMenu_->addAction(QString::fromUtf8("縮小"));
    zoomOutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    zoomFitAction_ = zoomMenu_->addAction(QString::fromUtf8("画面に合わせる"));
    zoomFitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    zoomMenu_->addSeparator();
    auto* group = new QActionGroup(zoomMenu_);
    for (double z : zoomSteps()) {
        QAction* a = zoomMenu_->addAction(QString("%1%").arg(int(z * 100)));
        a->setCheckable(true);
        a->setChecked(z == 1);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, [this, z] { chooseZoom(z); });
        zoomStepActions_[z] = a;
    }
    QObject::connect(zoomInAction_, &QAction::triggered, [this] { zoomIn(); });
    QObject::connect(zoomOutAction_, &QAction::triggered, [this] { zoomOut(); });
    QObject::connect(zoomFitAction_, &QAction::triggered, [this] { chooseZoom(fittingZoom()); });
    QObject::connect(zoomMenu_, &QMenu::aboutToShow, [this] { updateZoomMenu(); });
    updateZoomMenu();
}

void QtWindow::updateZoomMenu() {
    const auto& steps = zoomSteps();
    const double fit = fittingZoom();
    for (auto& [z, a] : zoomStepActions_) {
        a->setChecked(z == zoom_);
        a->setEnabled(z <= fit || z == zoom_);
    }
    zoomInAction_->setEnabled(zoom_ < fit && zoom_ < steps.back());
    zoomOutAction_->setEnabled(zoom_ > steps.front());
}

void QtWindow::setZoom(double z) {
    if (!isZoomStep(z) || z == zoom_) return;
    zoom_ = z;
    rescale();
}

void QtWindow::checkDevicePixelRatio() {
    if (followScreen_ && devicePixelRatioF() != dpr_) rescale();
}

void QtWindow::rescale() {
    dpr_ = followScreen_ ? devicePixelRatioF() : 1.0;
    scale_ = zoom_ * dpr_;
    image_ = QImage(int(std::lround(kSurfaceW * scale_)), int(std::lround(kSurfaceH * scale_)), QImage::Format_RGB32);
    const int dpm = int(std::lround(kDotsPerMetre96 * scale_));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    // The pieces are begun at once on their own thread when this zoom has none yet; they are
    // wanted on the first screen.
    if (scale_ != 1 && !pieces_.valid() && !pictureCache_[scale_].count(0)) {
        const double scale = scale_;
        piecesScale_ = scale;
        pieces_ = drawnApart([scale] { return art::drawPieces(scale); });
    }
    image_.fill(paletteColour(2));
    fonts_.clear();  // their metrics follow the image's dpi
    for (const DrawOp& op : ops_) draw(op);
    dirty_ = image_.rect();
    if (panel_) panel_->setZoom(zoom_);
    if (zoom_ == 1) {
        menuBar()->setFont(menuFont1_);
        for (auto& [name, m] : menus_) m->setFont(menuFont1_);
        zoomMenu_->setFont(menuFont1_);
    } else {
        QFont f = menuFont1_;
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * zoom_);
        else f.setPixelSize(int(std::lround(f.pixelSize() * zoom_)));
        menuBar()->setFont(f);
        for (auto& [name, m] : menus_) m->setFont(f);
        zoomMenu_->setFont(f);
    }
    QFont listFont(kWindowFont);
    listFont.setPointSizeF(kMoveListPoints * zoom_);
    moveList_->setFont(listFont);
    applyWindowSize();
    updateZoomMenu();
    surface_->update();
}

QSize QtWindow::clientSize(double z) const {
    // The move list, when shown, stands to the right of the surface.
    const QSize pane(moveListShown_ ? int(std::lround(kMoveListW * z)) : 0, 0);
    if (z == 1) return baseClient_ + pane;
    // The surface's part scales by the zoom; the menu bar's height follows its font.
    const int bar = z == zoom_ ? menuBar()->sizeHint().height() : int(std::ceil(menuBarHeight1_ * z));
    return QSize(int(std::lround(baseClient_.width() * z)),
                 int(std::lround((baseClient_.height() - menuBarHeight1_) * z)) + bar) +
           pane;
}

void QtWindow::applyWindowSize() {
    const QSize size = clientSize(zoom_);
    setFixedSize(size);
    placeMoveList();
    // Keep the whole of a zoomed window on its screen (at 1x it stays where the game puts it).
    if (!followScreen_ || zoom_ == 1) return;
    const QScreen* s = screen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    QPoint at = pos();
    at.setX(std::max(avail.left(), std::min(at.x(), avail.right() + 1 - size.width() - frame.width())));
    at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() + 1 - size.height() - frame.height())));
    if (at != pos()) move(at);
}

bool QtWindow::fits(double z) const {
    const QScreen* s = screen();
    if (!s) return z == 1;
    const QRect avail = s->availableGeometry();
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : kAssumedFrame;
    const QSize need = clientSize(z) + frame + QSize(2 * kScreenMargin, 2 * kScreenMargin);
    return need.width() <= avail.width() && need.height() <= avail.height();
}

double QtWindow::fittingZoom() const {
    double best = zoomSteps().front();
    for (double z : zoomSteps())
        if (fits(z)) best = z;
    return best;
}

void QtWindow::startZoom(const std::string& file) {
    followScreen_ = true;
    zoomFile_ = file;
    const ZoomFile f = readZoomFile(file);
    zoomFileWritable_ = f.state != ZoomFile::Foreign;
    if (f.state == ZoomFile::Foreign)
        std::fprintf(stderr, "zazu: %s is not the window's settings file; it is left as it is and the zoom is not remembered\n",
                     file.c_str());
    else if (f.state == ZoomFile::Damaged)
        std::fprintf(stderr, "zazu: %s holds no zoom; the zoom is chosen for the screen\n", file.c_str());
    if (f.moveList && f.state != ZoomFile::Foreign) {
        moveListShown_ = true;
        moveList_->setVisible(true);
        moveListAction_->setChecked(true);
    }
    const double z = f.state == ZoomFile::Ours && fits(f.zoom) ? f.zoom : fittingZoom();
    zoom_ = z;
    rescale();
}

void QtWindow::chooseZoom(double z) {
    if (!isZoomStep(z)) return;
    setZoom(z);
    updateZoomMenu();
    rememberWindowChoices();
}

void QtWindow::rememberWindowChoices() {
    if (zoomFile_.empty() || !zoomFileWritable_) return;
    std::string why;
    if (!writeZoomFile(zoomFile_, zoom_, moveListShown_, why))
        std::fprintf(stderr, "zazu: cannot remember the zoom in %s: %s\n", zoomFile_.c_str(), why.c_str());
}

std::string QtWindow::remembered(const std::string& key) const {
    if (zoomFile_.empty() || !zoomFileWritable_) return "";
    return readConfFile(zoomFile_).get(key).value_or("");
}

void QtWindow::remember(const std::string& key, const std::string& value) {
    if (zoomFile_.empty() || !zoomFileWritable_) return;
    std::string why;
    if (!rememberInConfFile(zoomFile_, key, value, why))
        std::fprintf(stderr, "zazu: cannot remember the %s in %s: %s\n", key.c_str(), zoomFile_.c_str(), why.c_str());
}

void QtWindow::zoomIn() {
    const double fit = fittingZoom();
    for (double z : zoomSteps())
        if (z > zoom_ && z <= fit) return chooseZoom(z);
}

void QtWindow::zoomOut() {
    const auto& steps = zoomSteps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < zoom_) return chooseZoom(*it);
}

// ---- the move list ---------------------------------------------------------------------------

void QtWindow::buildMoveList() {
    // On the surface widget, right of the drawing: the surface's own pixels never change for it.
    moveList_ = new QListWidget(surface_);
    moveList_->setObjectName("MOVELIST");
    moveList_->setSelectionMode(QAbstractItemView::SingleSelection);
    moveList_->setFocusPolicy(Qt::NoFocus);
    moveList_->setUniformItemSizes(true);
    QFont f(kWindowFont);
    f.setPointSizeF(kMoveListPoints);
    moveList_->setFont(f);
    moveList_->hide();
    QObject::connect(moveList_, &QListWidget::itemClicked,
                     [this](QListWidgetItem* item) { clickMoveListRow(moveList_->row(item) + 1); });
    // The item sits after the zoom's, in the window's own part of ｵﾌﾟｼｮﾝ.
    QMenu* options = menus_.count("OPTION") ? menus_.at("OPTION") : zoomMenu_;
    moveListAction_ = options->addAction(QString::fromUtf8("指し手一覧"));
    moveListAction_->setObjectName("MOVELIST");
    moveListAction_->setCheckable(true);
    moveListAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(moveListAction_);  // the key works with the menu closed
    QObject::connect(moveListAction_, &QAction::triggered, [this](bool on) { showMoveList(on); });
}

void QtWindow::placeMoveList() {
    if (!moveList_) return;
    const int left = zoom_ == 1 ? baseClient_.width() : int(std::lround(baseClient_.width() * zoom_));
    const int bar = zoom_ == 1 ? menuBarHeight1_ : menuBar()->sizeHint().height();
    moveList_->setGeometry(left, 0, int(std::lround(kMoveListW * zoom_)), std::max(1, clientSize(zoom_).height() - bar));
}

void QtWindow::showMoveList(bool on) {
    moveListAction_->setChecked(on);
    if (on == moveListShown_) return;
    moveListShown_ = on;
    moveList_->setVisible(on);
    applyWindowSize();
    updateZoomMenu();
    rememberWindowChoices();
}

void QtWindow::setMoveList(int first, const std::vector<std::string>& rows, int current) {
    const QSignalBlocker quiet(moveList_);
    const int keep = std::clamp(first - 1, 0, int(moveRows_.size()));
    if (keep < int(moveRows_.size()) || !rows.empty()) {
        moveRows_.resize(std::size_t(keep));
        moveRows_.insert(moveRows_.end(), rows.begin(), rows.end());
        if (keep == 0) moveList_->clear();
        while (moveList_->count() > keep) delete moveList_->takeItem(moveList_->count() - 1);
        QStringList items;
        for (const std::string& r : rows) items << q(r);
        moveList_->addItems(items);
    }
    moveCurrent_ = current >= 1 && current <= int(moveRows_.size()) ? current : 0;
    if (moveCurrent_ == 0) {
        moveList_->setCurrentRow(-1);
        moveList_->clearSelection();
        moveList_->scrollToTop();
    } else {
        moveList_->setCurrentRow(moveCurrent_ - 1);
        moveList_->scrollToItem(moveList_->item(moveCurrent_ - 1));
    }
}

bool QtWindow::clickMoveListRow(int row) {
    if (row < 1 || row > int(moveRows_.size())) return false;
    if (events_) events_->onMoveListClick(row);
    // The highlight is the game's: a refused click leaves it where it was.
    setMoveList(int(moveRows_.size()) + 1, {}, moveCurrent_);
    return true;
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
