#include "platform/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QTime>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/menu_table.h"
#include "platform/record_panel.h"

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
}  // namespace

int twipsToPixels(double twips) { return int(std::lround(twips / 15.0)); }

// Shows the persistent image and turns mouse presses into twips.
class Surface : public QWidget {
public:
    explicit Surface(QtWindow* w) : QWidget(w), win_(w) {
        setMinimumSize(1, 1);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // Only the region asked for reaches the screen; the painter is clipped to it.
        QPainter p(this);
        p.drawImage(QPoint(0, 0), win_->surfaceImage());
        win_->painted(e->region());
    }
    void mousePressEvent(QMouseEvent* e) override {
        int button = 0;
        if (e->button() == Qt::LeftButton) button = 1;
        else if (e->button() == Qt::RightButton) button = 2;
        if (button == 0 || !win_->events()) return;
        win_->noteInput();
        // Positions arrive in logical pixels; keep twips free of binary noise at cell edges.
        auto twips = [](double px) { return std::round(px * 15.0 * 1e6) / 1e6; };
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
    panel_ = std::make_unique<RecordPanel>(*this, surface_);
    buildMenus();
    resize(600, 533);
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (events_) events_->onTimer();
    });
    registerPictures();
    for (const auto& f : kPictureFiles) {
        QImage img(QString(":/pictures/%1.png").arg(f.file));
        if (!img.isNull()) pictures_[f.code] = img.convertToFormat(QImage::Format_RGB32);
    }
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
                if (reportsOpening(e.name))
                    QObject::connect(m, &QMenu::aboutToShow, [this, name] {
                        if (events_) events_->onMenu(name);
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
                    if (events_) events_->onMenu(name);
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
        if (!reportsOpening(name.c_str())) return false;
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

const QImage* QtWindow::picture(int code) {
    auto it = pictures_.find(code);
    return it == pictures_.end() ? nullptr : &it->second;
}

void QtWindow::paintPicture(int code, double X, double Y) {
    const QImage* img = picture(code);
    if (!img) return;
    QPainter p(&image_);
    const QPoint at(twipsToPixels(X), twipsToPixels(Y));
    p.drawImage(at, *img);
    changed(QRect(at, img->size()));
}

void QtWindow::drawBox(int colour, double X1, double Y1, double X2, double Y2) {
    int x1 = twipsToPixels(X1), y1 = twipsToPixels(Y1), x2 = twipsToPixels(X2), y2 = twipsToPixels(Y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    QPainter p(&image_);
    const QColor c = paletteColour(colour);
    p.fillRect(QRect(x1, y1, x2 - x1 + 1, 1), c);
    p.fillRect(QRect(x1, y2, x2 - x1 + 1, 1), c);
    p.fillRect(QRect(x1, y1, 1, y2 - y1 + 1), c);
    p.fillRect(QRect(x2, y1, 1, y2 - y1 + 1), c);
    changed(QRect(x1, y1, x2 - x1 + 1, 1));
    changed(QRect(x1, y2, x2 - x1 + 1, 1));
    changed(QRect(x1, y1, 1, y2 - y1 + 1));
    changed(QRect(x2, y1, 1, y2 - y1 + 1));
}

void QtWindow::printText(const std::string& text, double X, double Y, int colour, double size,
                         bool bold) {
    QPainter p(&image_);
    // Fonts and their metrics are made once per size and weight: the clock alone prints two
    // texts every second.
    auto found = fonts_.find({size, bold});
    if (found == fonts_.end()) {
        QFont f(kWindowFont);
        f.setPointSizeF(size);
        f.setBold(bold);
        found = fonts_.emplace(std::make_pair(size, bold), std::make_pair(f, QFontMetricsF(f, &image_))).first;
    }
    const QFont& f = found->second.first;
    const QFontMetricsF& fm = found->second.second;
    p.setFont(f);
    p.setPen(paletteColour(colour));
    // The position is the text's top-left corner; Qt draws from the baseline.
    const QPointF at(twipsToPixels(X), twipsToPixels(Y) + fm.ascent());
    p.drawText(at, q(text));
    // The glyphs' box, with room for what antialiasing and bold faces spill over it.
    changed(fm.boundingRect(q(text)).translated(at).toAlignedRect().adjusted(-3, -3, 3, 3));
}

void QtWindow::changed(const QRect& r) {
    dirty_ += r;
    surface_->update(r);
}

// Paints what has changed at once; the rest of the window already shows the image.
void QtWindow::repaintNow() {
    if (!dirty_.isEmpty()) surface_->repaint(dirty_);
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

float QtWindow::timeOfDay() { return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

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
    // The size is the frame's; the client area is what remains inside it.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    setFixedSize(QSize(twipsToPixels(width), twipsToPixels(height)) - frameExtra);
}

void QtWindow::quit() {
    std::fflush(nullptr);
    std::_Exit(0);
}

void QtWindow::setPanelLists(bool drive, bool folder, bool file) { panel_->setLists(drive, folder, file); }
void QtWindow::setPanelFields(bool visible) { panel_->setFields(visible); }
std::string QtWindow::fieldText(int field) const { return panel_->fieldText(field); }
void QtWindow::setFieldText(int field, const std::string& text) { panel_->setFieldText(field, text); }
std::string QtWindow::panelFolder() const { return panel_->folder(); }
void QtWindow::refreshFileList() { panel_->refreshFiles(); }

void QtWindow::keyPressEvent(QKeyEvent* e) {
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

}  // namespace zazu
