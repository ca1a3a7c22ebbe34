// The game.
#include <QApplication>

#include "game/zazu.h"
#include "platform/qt_window.h"
#include "platform/window_zoom.h"
#include "platform/utf8_locale.h"

int main(int argc, char** argv) {
    zazu::useUtf8Locale();
    // The audio output is opened beside the window's start, which needs it only once the window
    // is made; nothing after this point changes the environment SDL reads.
    zazu::SdlSoundLibrary sound;
    sound.openAhead();
    // Pixel-art pictures: scale by whole factors only, never smoothed.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    zazu::QtWindow window;
    // The zoom is chosen for the screen, or the one the player chose last, kept beside the
    // game's settings in the working folder.
    window.windowZoom().startZoom("zazu.conf");
    // The language chosen last, kept in the same file; Japanese at the first start.
    window.startLanguage("zazu.conf");
    zazu::Zazu game(window, sound);
    window.setEvents(&game);
    game.windowLoad();
    window.show();
    return app.exec();
}
