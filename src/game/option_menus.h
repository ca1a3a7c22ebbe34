// The settings and the option menus: the settings file, the background, the guidance, the clock
// display and the background music.
#pragma once

#include <string>

#include "game/clocks.h"
#include "game/game_state.h"
#include "game/screen.h"
#include "game/sounds.h"
#include "platform/platform.h"

namespace zazu {

class OptionMenus {
public:
    // Writes the options' background and guidance fields, keeps the check marks on the window,
    // draws the background and the guidance's outlines, shows or hides the clocks and starts or
    // stops the music.
    OptionMenus(Platform& window, Options& opt, Screen& screen, Clocks& clocks, GameSounds& sound)
        : win(window), opt_(opt), screen_(screen), clocks_(clocks), sound_(sound) {}

    void 読込_環境設定ファイル();
    void 書込_環境設定ファイル();
    void チェック設定(int code);
    // The background chosen on the menu, checked and saved; the caller redraws.
    void chooseBackground(int code);
    void BGM_Click();
    void KEIKA_Click();
    void SIDOU_Click();

private:
    bool saveSettingsBytes(const std::string& bytes);

    Platform& win;
    Options& opt_;
    Screen& screen_;
    Clocks& clocks_;
    GameSounds& sound_;
    bool settingsWarned_ = false;
};

}  // namespace zazu
