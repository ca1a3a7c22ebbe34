// The floor under the game's window figures, for measure.sh: the least a Qt program of the same
// shape costs on this machine. A main window of the game's size at 1.5x with a menu bar of nine
// menus and one widget painting a flat colour; with --tick, a 50 ms timer that does nothing,
// as the game's clock ticks while a person thinks. Its window class is "zazu-bare".
//
// Clicks are answered as the game answers a move: the first of each pair at once (the game
// marks the piece picked up), the second after a pause of 0.4 s counted from the click, held on
// the event thread the same way, by painting the widget a colour of its own at once.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstring>
#include <thread>

namespace {
struct Flat : QWidget {
    int clicks = 0;
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromHsv((clicks * 37) % 360, 160, 128));
    }
    void mousePressEvent(QMouseEvent*) override {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + milliseconds(400);
        if (++clicks % 2 == 0) {
            std::this_thread::sleep_until(deadline - microseconds(1500));
            for (auto t = steady_clock::now(); t < deadline; t = steady_clock::now()) {
                if (deadline - t > microseconds(200)) std::this_thread::sleep_for(microseconds(100));
                else std::this_thread::yield();
            }
        }
        repaint();
    }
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
