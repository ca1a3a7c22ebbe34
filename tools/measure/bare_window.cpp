// The floor under the game's window figures, for measure.sh: the least a Qt program of the same
// shape costs on this machine. A main window of the game's size at 1.5x with a menu bar of nine
// menus and one widget painting a flat colour; with --tick, a 50 ms timer that does nothing,
// as the game's clock ticks while a person thinks. Its window class is "zazu-bare".
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {
struct Flat : QWidget {
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(64, 128, 64)); }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* caption : {"対局", "局面", "戻", "進", "△", "▽", "棋譜", "ｵﾌﾟｼｮﾝ", "その他"})
        window.menuBar()->addMenu(QString::fromUtf8(caption))->addAction("-");
    auto* flat = new Flat;
    flat->setFixedSize(900, 800);
    window.setCentralWidget(flat);
    window.show();
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) tick.start();
    return app.exec();
}
