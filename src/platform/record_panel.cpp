/*
 * Shows drives, folders and record files as widgets laid over another widget, with four text
 * fields and a button, and passes clicks on a file or the button to the game. Choosing a drive or
 * folder ends in showFolder, which sets folder_ and rebuilds the folder list, then the file list.
 * File names whose bytes are not UTF-8 travel beside the text shown for them, so the game receives
 * the name as it is on disk. Positions are kept in twips, and the pixels are worked out from them
 * at each zoom.
 */
#include "platform/record_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/qt_window.h"
#include "records/text_files.h"
#include "texts/texts.h"

namespace zazu {

namespace {

// In characters. QLineEdit cuts longer text to this length, text set by setFieldText included.
const int kFieldLength = 24;
const char* const kPanelStyle = "background-color: rgb(255, 255, 192);";

QRect twipsRect(double left, double top, double width, double height, double zoom) {
    if (zoom == 1)
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    // 15 twips make a pixel at zoom 1. Each value is rounded on its own: a width of 2535 at zoom
    // 1.5 is 253.5, so 254 pixels.
    auto px = [zoom](double t) { return int(std::lround(t * zoom / 15.0)); };
    return QRect(px(left), px(top), px(width), px(height));
}
const double kFontPoints = 9;

// Mounted file systems a person keeps files on (no kernel or memory file systems).
QStringList mountPoints() {
    static const QStringList skip = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs",
                                     "pstore", "debugfs", "tracefs", "mqueue", "hugetlbfs", "configfs",
                                     "fusectl", "bpf", "autofs", "binfmt_misc", "overlay", "nsfs", "rpc_pipefs",
                                     "efivarfs", "ramfs", "squashfs", "tmpfs"};
    QStringList out;
    QFile f("/proc/mounts");
    if (!f.open(QIODevice::ReadOnly)) return {"/"};
    QTextStream in(&f);
    // Only the end of the file gives a null line; an empty one is not null and falls to the test
    // of its parts.
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList parts = line.split(' ');
        // The fields are device, mount point and type. Blanks inside a field are escaped, so
        // splitting at blanks keeps a mount point whole.
        if (parts.size() < 3 || skip.contains(parts[2])) continue;
        // Mount points escape blanks and other bytes as \ooo.
        QString point = parts[1];
        // The backslash comes last: a folder really named \040 is written \134040, and decoding
        // \134 first would turn it into a blank.
        point.replace("\\040", " ").replace("\\011", "\t").replace("\\134", "\\");
        if (!out.contains(point)) out << point;
    }
    // The root can be missing because its own type is skipped, an overlay for instance.
    if (!out.contains("/")) out.prepend("/");
    return out;
}

// The item's data under this role holds the file's name as it is on disk, where the text shown
// is not that name (items without it show their name exactly).
const int kNameBytesRole = Qt::UserRole + 1;

struct ForeignName {
    QString shown;
    QByteArray bytes;
};

// Record files whose names Qt cannot hold: their bytes are not UTF-8 (names written in code
// page 932 by another system, most often). Qt lists such a name with its bytes replaced, which
// then names no file, so these are found here by the bytes. They pass the same tests as the
// names Qt lists: not hidden, a readable file (or a link to one), and the record suffix, taken
// in UTF-8 or in code page 932.
std::vector<ForeignName> foreignRecordNames(const QString& folder) {
    static const std::string suffixes[2] = {".棋譜", "." "\x8a\xfb\x95\x88"};  // UTF-8, code page 932
    std::vector<ForeignName> out;
    const QByteArray dir = QFile::encodeName(folder);
    DIR* d = opendir(dir.constData());
    if (d == nullptr) return out;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        const QByteArray bytes(name.data(), qsizetype(name.size()));
        // Bytes that are not UTF-8 become replacement characters and do not come back the same. A
        // name that survives the round trip is left to Qt's own listing in refreshFiles.
        if (name.empty() || name[0] == '.' || QString::fromUtf8(bytes).toUtf8() == bytes) continue;
        bool record = false;
        // The size test also keeps the subtraction from wrapping round for a name shorter than the
        // suffix.
        for (const std::string& s : suffixes)
            record = record || (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0);
        if (!record) continue;
        const std::string path = dir.toStdString() + "/" + name;
        struct stat st {};
        // stat follows links, so a link to a regular file passes and a broken link fails.
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), R_OK) != 0) continue;
        out.push_back({QString::fromStdString(shownFileName(name)), bytes});
    }
    closedir(d);
    return out;
}

}  // namespace

// The widgets are children of `over`, which owns them; the panel keeps plain pointers.
RecordPanel::RecordPanel(QtWindow& window, QWidget* over) : window_(window) {
    QFont font(QString::fromUtf8("ＭＳ Ｐ明朝"));
    font.setPointSize(int(kFontPoints));
    drive_ = new QComboBox(over);
    placed_.push_back({drive_, 240, 360, 2535, 300});
    dir_ = new QListWidget(over);
    placed_.push_back({dir_, 240, 600, 2535, 1710});
    file_ = new QListWidget(over);
    placed_.push_back({file_, 240, 2280, 2535, 930});
    const double tops[4] = {3120, 2880, 2640, 2400};
    // Labels are made from the bottom row up, while fields are numbered otherwise: 1 is the file
    // name (lowest row), 2 the game's name (top row), 3 the first player, 4 the second. text_ is
    // indexed by these numbers from 1.
    const int fieldOfLabel[4] = {1, 4, 3, 2};
    for (int i = 0; i < 4; ++i) {
        label_[i] = new QLabel(over);
        placed_.push_back({label_[i], 120, tops[i], 855, 255});
        QLineEdit* t = new QLineEdit(over);
        placed_.push_back({t, 960, tops[i], 2295, 270});
        t->setMaxLength(kFieldLength);
        text_[fieldOfLabel[i]] = t;
    }
    return_ = new QPushButton("RETURN", over);
    placed_.push_back({return_, 3360, 3000, 855, 375});
    for (const Placed& p : placed_) p.widget->setGeometry(twipsRect(p.left, p.top, p.width, p.height, 1));
    for (QWidget* w : {static_cast<QWidget*>(drive_), static_cast<QWidget*>(dir_), static_cast<QWidget*>(file_)}) {
        w->setStyleSheet(kPanelStyle);
        w->setFont(font);
    }
    for (int f = 1; f <= 4; ++f) {
        text_[f]->setStyleSheet(kPanelStyle);
        text_[f]->setFont(font);
    }
    for (QLabel* l : label_) {
        l->setFont(font);
        l->setStyleSheet(kPanelStyle);
    }
    return_->setFont(font);
    retranslate();

    fillDrives();
    showFolder(QDir::currentPath());
    // The drive shown is the one that holds the folder shown: the longest path that contains it.
    int best = 0, bestLength = -1;
    for (int i = 0; i < drive_->count(); ++i) {
        QString d = drive_->itemData(i).toString();
        if (!d.endsWith('/')) d += '/';
        // The slash added to both sides keeps /home from matching /homework. For /media/usb/games,
        // the drive / matches with length 1 and /media/usb with 11, so the latter wins. Of equal
        // paths the first stays, which puts the home folder before a mount point at the same
        // place.
        if ((folder_ + '/').startsWith(d) && d.size() > bestLength) best = i, bestLength = int(d.size());
    }
    drive_->setCurrentIndex(best);
    driveIndex_ = best;

    // activated comes only from the person's choice, so the setCurrentIndex calls in chooseDrive
    // do not lead back here.
    QObject::connect(drive_, qOverload<int>(&QComboBox::activated), [this](int i) {
        chooseDrive(drive_->itemData(i).toString());
    });
    QObject::connect(dir_, &QListWidget::itemActivated, [this](QListWidgetItem* item) {
        // The path is taken out as a string of its own, since showFolder clears the list and
        // deletes this item.
        chooseFolder(item->data(Qt::UserRole).toString());
    });
    QObject::connect(file_, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
        const QVariant bytes = item->data(kNameBytesRole);
        // The name is copied before handOver, which may run an owed timer tick first: game code
        // refreshing the list there would delete the item.
        const std::string name = bytes.isValid() ? bytes.toByteArray().toStdString() : item->text().toStdString();
        window_.handOver([&](WindowEvents& ev) { ev.onFileClick(name); });
    });
    QObject::connect(return_, &QPushButton::clicked, [this] {
        window_.handOver([](WindowEvents& ev) { ev.onReturnClick(); });
    });
    // Hidden explicitly, or the widgets would appear along with their parent when it is first
    // shown.
    setLists(false, false, false);
    setFields(false);
}

void RecordPanel::retranslate() {
    // In the order of label_, from the lowest row to the top one.
    static const char* const labels[4] = {ZAZU_TEXT("window", "ﾌｧｲﾙ名 ："), ZAZU_TEXT("window", "後    手 ："),
                                          ZAZU_TEXT("window", "先    手 ："), ZAZU_TEXT("window", "対 局 名：")};
    for (int i = 0; i < 4; ++i) label_[i]->setText(QString::fromStdString(translate("window", labels[i])));
}

void RecordPanel::setZoom(double zoom) {
    QFont font(QString::fromUtf8("ＭＳ Ｐ明朝"));
    if (zoom == 1) font.setPointSize(int(kFontPoints));
    else font.setPointSizeF(kFontPoints * zoom);
    // Always worked out from the twips, never from the present geometry, so rounding does not add
    // up over several zoom changes.
    for (const Placed& p : placed_) {
        p.widget->setGeometry(twipsRect(p.left, p.top, p.width, p.height, zoom));
        p.widget->setFont(font);
    }
}

void RecordPanel::fillDrives() {
    drive_->clear();
    drive_->addItem(QDir::homePath(), QDir::homePath());
    for (const QString& m : mountPoints()) drive_->addItem(m, m);
}

void RecordPanel::showFolder(const QString& path) {
    folder_ = QDir(path).absolutePath();
    dir_->clear();
    // The way down from the root, then the folders inside, as a folder list shows them.
    QStringList chain;
    for (QDir d(folder_);; ) {
        chain.prepend(d.absolutePath());
        // cdUp fails when the parent cannot be reached; the chain then starts at the last folder
        // found.
        if (d.isRoot() || !d.cdUp()) break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // The root has no file name, so the first row shows its whole path. For /home/games the
        // rows are /, home and games, indented by 0, 2 and 4 blanks, and the folders inside by 6.
        const QString name = depth == 0 ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromUtf8("▽ ") + name, dir_);
        item->setData(Qt::UserRole, p);
        if (p == folder_) dir_->setCurrentItem(item);  // the open folder is the highlighted one
        ++depth;
    }
    const QStringList subs = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& s : subs) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromUtf8("▷ ") + s, dir_);
        item->setData(Qt::UserRole, QDir(folder_).filePath(s));
    }
    refreshFiles();
}

void RecordPanel::refreshFiles() {
    file_->clear();
    const QStringList files =
        QDir(folder_).entryList({QString::fromUtf8("*.棋譜")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& f : files) file_->addItem(f);
    // Names Qt cannot hold go in by the text shown, after any equal name Qt listed.
    std::vector<ForeignName> foreign = foreignRecordNames(folder_);
    // Equal texts are ordered by their bytes, so the list does not depend on the order readdir
    // gives.
    std::sort(foreign.begin(), foreign.end(),
              [](const ForeignName& a, const ForeignName& b) { return a.shown < b.shown || (a.shown == b.shown && a.bytes < b.bytes); });
    for (const ForeignName& f : foreign) {
        int row = 0;
        while (row < file_->count() && QString::compare(file_->item(row)->text(), f.shown) <= 0) ++row;
        // Made without a parent, which would append it at once; insertItem then puts it before the
        // first greater text and gives the list ownership.
        auto* item = new QListWidgetItem(f.shown);
        item->setData(kNameBytesRole, f.bytes);
        file_->insertItem(row, item);
    }
}

QStringList RecordPanel::fileNames() const {
    QStringList names;
    for (int row = 0; row < file_->count(); ++row) names << file_->item(row)->text();
    return names;
}

void RecordPanel::setLists(bool drive, bool folder, bool file) {
    drive_->setVisible(drive);
    dir_->setVisible(folder);
    file_->setVisible(file);
    // Read again at each showing, so files written since the last one appear.
    if (file) refreshFiles();
}

void RecordPanel::setFields(bool visible) {
    for (int f = 1; f <= 4; ++f) text_[f]->setVisible(visible);
    for (QLabel* l : label_) l->setVisible(visible);
    return_->setVisible(visible);
}

std::string RecordPanel::fieldText(int field) const {
    return field >= 1 && field <= 4 ? text_[field]->text().toStdString() : std::string();
}

void RecordPanel::setFieldText(int field, const std::string& text) {
    if (field >= 1 && field <= 4) text_[field]->setText(QString::fromStdString(text));
}

// False means only that the list is not visible; a drive that cannot be opened is reported in a
// box and still gives true.
bool RecordPanel::chooseDrive(const QString& path) {
    if (!drive_->isVisible()) return false;
    int i = drive_->findData(path);
    if (i < 0) {
        drive_->addItem(path, path);
        i = drive_->count() - 1;
    }
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        // The combo box already shows the person's choice. It goes back to the last drive opened
        // before the box appears, as the window is repainted while the box waits.
        drive_->setCurrentIndex(driveIndex_);
        window_.messageBox(translate("window", "ﾃﾞﾊﾞｲｽが準備できていません"), translate("window", "ｴﾗｰ"), BoxKind::Ok);
        return true;
    }
    drive_->setCurrentIndex(i);
    driveIndex_ = i;
    showFolder(path);
    return true;
}

bool RecordPanel::chooseFolder(const QString& path) {
    if (!dir_->isVisible()) return false;
    const QFileInfo info(path);
    // Unlike a drive, a folder that cannot be entered is refused without a message, and the lists
    // stay as they were.
    if (!info.isDir() || !info.isExecutable()) return false;
    showFolder(path);
    return true;
}

bool RecordPanel::clickFile(const QString& name) {
    if (!file_->isVisible()) return false;
    // Matches the text shown, not the bytes on disk, so several rows can answer to one name.
    const auto found = file_->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    // Where a name in another code page shows as a listed name, the file of exactly that name wins.
    QListWidgetItem* item = found.first();
    for (QListWidgetItem* f : found)
        if (!f->data(kNameBytesRole).isValid()) {
            item = f;
            break;
        }
    file_->setCurrentItem(item);
    // Selecting a row does not emit itemClicked; emitting it here runs the same handler as a real
    // click.
    emit file_->itemClicked(item);
    return true;
}

bool RecordPanel::typeInto(int field, const QString& text) {
    if (field < 1 || field > 4 || !text_[field]->isVisible()) return false;
    text_[field]->setText(text);
    return true;
}

bool RecordPanel::clickReturn() {
    if (!return_->isVisible()) return false;
    return_->click();
    return true;
}

bool RecordPanel::visible(const char* control) const {
    const QString c = control;
    if (c == "Drive1") return drive_->isVisible();
    if (c == "Dir1") return dir_->isVisible();
    if (c == "File1") return file_->isVisible();
    if (c == "Command1") return return_->isVisible();
    if (c.startsWith("Text")) {
        // toInt gives 0 for anything that is not a number, so "Text" alone or "Textx" is not
        // visible.
        const int f = c.mid(4).toInt();
        return f >= 1 && f <= 4 && text_[f]->isVisible();
    }
    return false;
}

}  // namespace zazu
