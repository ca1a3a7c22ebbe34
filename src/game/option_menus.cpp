// The settings file "Ravarozazu.ini" and the option menus: background, guidance, clock, music.
#include "game/zazu.h"
#include "records/text_files.h"
#include "settings/settings_file.h"

namespace zazu {

namespace {

struct Background {
    int code;
    const char* item;
};
// In the order the check marks are read when the file is written.
constexpr Background kBackgrounds[] = {
    {HAIKEI_MIDORI, "MIDORI"}, {HAIKEI_TAKE, "TAKE"}, {HAIKEI_TATAMI, "TATAMI"}, {HAIKEI_UCHU, "UCHU"},
    {HAIKEI_RENGA, "RENGA"}};

}  // namespace

void Zazu::チェック設定(int code) {
    for (const auto& b : kBackgrounds) win.setChecked(b.item, false);
    for (const auto& b : kBackgrounds)
        if (b.code == code) win.setChecked(b.item, true);
}

void Zazu::読込_環境設定ファイル() {
    std::string bytes;
    if (readFilePrefix(kSettingsFileName, kSettingsReadLimit, bytes)) {
        const SettingsRead r = readSettingsBytes(bytes);
        if (r.lines >= 1) {
            if (r.background != 0) {
                チェック設定(r.background);
                描画_背景(r.background);
                g.opt.HAIKEI_CODE = i16(r.background);
            } else {
                // No background named: none is in force, so none is checked (the window's own
                // check on 畳 would claim one), and any of the five can then be chosen.
                チェック設定(g.opt.HAIKEI_CODE);
            }
        }
        if (r.lines >= 2) {
            g.opt.SIDOU_IRO = r.guidance ? IRO_SHIRO : IRO_MIDORI;
            win.setChecked("SIDOU", r.guidance);
            g.opt.SIDOU_ON = r.guidance ? 1 : 0;
        }
        if (r.lines >= 3) win.setChecked("KEIKA", r.clock);
        if (r.complete()) {
            win.setChecked("BGM", r.music);
            if (r.music) snd.dsPlayLooping(oto.OTO_BGM);
            return;
        }
    }
    // Missing, unreadable or cut short: a new file with the defaults, which apply from now on,
    // in the state as on the menus (the music waits for the next start or a click on BGM).
    saveSettingsBytes(defaultSettingsBytes());
    チェック設定(HAIKEI_MIDORI);
    描画_背景(HAIKEI_MIDORI);
    g.opt.HAIKEI_CODE = HAIKEI_MIDORI;
    win.setChecked("SIDOU", false);
    g.opt.SIDOU_ON = 0;
    g.opt.SIDOU_IRO = IRO_MIDORI;
    win.setChecked("KEIKA", true);
    win.setChecked("BGM", true);
}

void Zazu::書込_環境設定ファイル() {
    int background = 0;
    for (const auto& b : kBackgrounds)
        if (win.isChecked(b.item)) {
            background = b.code;
            break;
        }
    // A file that cannot be written is left as it was (the write replaces it whole or not at
    // all), and the choices stay in force as made: the menus and the state already hold them.
    saveSettingsBytes(settingsBytes(background, win.isChecked("SIDOU"), win.isChecked("KEIKA"), win.isChecked("BGM")));
}

bool Zazu::saveSettingsBytes(const std::string& bytes) {
    std::string why;
    if (writeFileReplacing(kSettingsFileName, bytes, why)) return true;
    // Said once a run: the game goes on with its settings in memory.
    if (!settingsWarned_) {
        settingsWarned_ = true;
        win.messageBox("設定ファイル Ravarozazu.ini を保存できません（" + why +
                           "）。設定は終了するまでの間だけ有効です。",
                       "Ravaro zazu", BoxKind::OkExclamation);
    }
    return false;
}

void Zazu::背景_Click(int code) {
    for (const auto& b : kBackgrounds)
        if (b.code == code && !win.isChecked(b.item)) {
            チェック設定(code);
            g.opt.HAIKEI_CODE = i16(code);
        }
    書込_環境設定ファイル();
    画面_再描画();
}

void Zazu::BGM_Click() {
    if (win.isChecked("BGM")) {
        win.setChecked("BGM", false);
        snd.dsStop(oto.OTO_BGM);
    } else {
        win.setChecked("BGM", true);
        snd.dsPlayLooping(oto.OTO_BGM);
    }
    書込_環境設定ファイル();
}

void Zazu::VER_Click() {
    closeFilePanel();
    play(oto.OTO_SONOTA);
}

}  // namespace zazu
