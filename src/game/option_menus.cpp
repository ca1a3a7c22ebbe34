// The settings file "Ravarozazu.ini" and the option menus: background, guidance, clock, music.
#include "game/option_menus.h"

#include "game/controls.h"
#include "records/text_files.h"
#include "settings/settings_file.h"
#include "texts/texts.h"

namespace zazu {

namespace {

struct Background {
    int code;
    const char* item;
};
// In the order the check marks are read when the file is written.
constexpr Background kBackgrounds[] = {
    {HAIKEI_MIDORI, kGreenItem}, {HAIKEI_TAKE, kBambooItem}, {HAIKEI_TATAMI, kTatamiItem},
    {HAIKEI_UCHU, kSpaceItem},   {HAIKEI_RENGA, kBrickItem}};

}  // namespace

void OptionMenus::チェック設定(int code) {
    for (const auto& b : kBackgrounds) win.setChecked(b.item, false);
    for (const auto& b : kBackgrounds)
        if (b.code == code) win.setChecked(b.item, true);
}

void OptionMenus::読込_環境設定ファイル() {
    std::string bytes;
    if (readFilePrefix(kSettingsFileName, kSettingsReadLimit, bytes)) {
        const SettingsRead r = readSettingsBytes(bytes);
        if (r.lines >= 1) {
            if (r.background != 0) {
                チェック設定(r.background);
                screen_.描画_背景(r.background);
                opt_.HAIKEI_CODE = i16(r.background);
            } else {
                // No background named: none is in force, so none is checked (the window's own
                // check on 畳 would claim one), and any of the five can then be chosen.
                チェック設定(opt_.HAIKEI_CODE);
            }
        }
        if (r.lines >= 2) {
            opt_.SIDOU_IRO = r.guidance ? IRO_SHIRO : IRO_MIDORI;
            win.setChecked(kGuidanceItem, r.guidance);
            opt_.SIDOU_ON = r.guidance ? 1 : 0;
        }
        if (r.lines >= 3) win.setChecked(kClockItem, r.clock);
        if (r.complete()) {
            win.setChecked(kMusicItem, r.music);
            if (r.music) sound_.music(true);
            return;
        }
    }
    // Missing, unreadable or cut short: a new file with the defaults, which apply from now on,
    // in the state as on the menus (the music waits for the next start or a click on BGM).
    saveSettingsBytes(defaultSettingsBytes());
    チェック設定(HAIKEI_MIDORI);
    screen_.描画_背景(HAIKEI_MIDORI);
    opt_.HAIKEI_CODE = HAIKEI_MIDORI;
    win.setChecked(kGuidanceItem, false);
    opt_.SIDOU_ON = 0;
    opt_.SIDOU_IRO = IRO_MIDORI;
    win.setChecked(kClockItem, true);
    win.setChecked(kMusicItem, true);
}

void OptionMenus::書込_環境設定ファイル() {
    int background = 0;
    for (const auto& b : kBackgrounds)
        if (win.isChecked(b.item)) {
            background = b.code;
            break;
        }
    // A file that cannot be written is left as it was (the write replaces it whole or not at
    // all), and the choices stay in force as made: the menus and the state already hold them.
    saveSettingsBytes(settingsBytes(background, win.isChecked(kGuidanceItem), win.isChecked(kClockItem), win.isChecked(kMusicItem)));
}

bool OptionMenus::saveSettingsBytes(const std::string& bytes) {
    std::string why;
    if (writeFileReplacing(kSettingsFileName, bytes, why)) return true;
    // Said once a run: the game goes on with its settings in memory.
    if (!settingsWarned_) {
        settingsWarned_ = true;
        win.messageBox(fill(translate("game", "設定ファイル Ravarozazu.ini を保存できません（%1）。設定は終了するまでの間だけ有効です。"),
                            {why}),
                       "Ravaro zazu", BoxKind::OkExclamation);
    }
    return false;
}

void OptionMenus::chooseBackground(int code) {
    for (const auto& b : kBackgrounds)
        if (b.code == code && !win.isChecked(b.item)) {
            チェック設定(code);
            opt_.HAIKEI_CODE = i16(code);
        }
    書込_環境設定ファイル();
}

void OptionMenus::BGM_Click() {
    const bool on = !win.isChecked(kMusicItem);
    win.setChecked(kMusicItem, on);
    sound_.music(on);
    書込_環境設定ファイル();
}

void OptionMenus::KEIKA_Click() {
    if (clocks_.shown()) {
        win.setChecked(kClockItem, false);
        win.stopTimer();
        clocks_.eraseBoth();
    } else {
        win.setChecked(kClockItem, true);
        win.startTimer();
        clocks_.showBoth();
    }
    書込_環境設定ファイル();
}

void OptionMenus::SIDOU_Click() {
    if (win.isChecked(kGuidanceItem)) {
        screen_.描画_将棋盤桝();
        for (int r = 1; r <= 5; ++r) screen_.描画_桝輪郭(IRO_MIDORI, UE_STAND_X, r);
        for (int r = 4; r <= 8; ++r) screen_.描画_桝輪郭(IRO_MIDORI, SITA_STAND_X, r);
        win.setChecked(kGuidanceItem, false);
        opt_.SIDOU_ON = 0;
        opt_.SIDOU_IRO = IRO_MIDORI;
    } else {
        win.setChecked(kGuidanceItem, true);
        opt_.SIDOU_ON = 1;
        opt_.SIDOU_IRO = IRO_SHIRO;
    }
    書込_環境設定ファイル();
}

}  // namespace zazu
