// The settings file "Ravarozazu.ini" and the option menus: background, guidance, clock, music.
#include "flow/zazu.h"
#include "records/text_files.h"

namespace zazu {

namespace {

const char* const kSettingsFile = "Ravarozazu.ini";
// Any real settings file is four short lines; more of a file is never needed to read it.
constexpr std::size_t kSettingsReadLimit = 64 * 1024;

struct Background {
    int code;
    const char* item;
    const char* line;
};
// In the order the first line is compared and written.
constexpr Background kBackgrounds[] = {
    {HAIKEI_MIDORI, "MIDORI", "背景画=緑"}, {HAIKEI_TAKE, "TAKE", "背景画=竹"},
    {HAIKEI_TATAMI, "TATAMI", "背景画=畳"}, {HAIKEI_UCHU, "UCHU", "背景画=宇宙"},
    {HAIKEI_RENGA, "RENGA", "背景画=煉瓦"}};

std::string cp932(const char* utf8) {
    std::string out;
    toCp932(utf8, out);
    return out;
}

std::string defaultLines() { return cp932("背景画=緑\r\n移動指導=OFF\r\n経過時間=ON\r\nBGM=ON\r\n"); }

}  // namespace

void Zazu::チェック設定(int code) {
    for (const auto& b : kBackgrounds) win.setChecked(b.item, false);
    for (const auto& b : kBackgrounds)
        if (b.code == code) win.setChecked(b.item, true);
}

void Zazu::読込_環境設定ファイル() {
    std::string bytes;
    if (readFilePrefix(kSettingsFile, kSettingsReadLimit, bytes)) {
        const auto lines = splitLines(bytes, 4);
        if (!lines.empty()) {
            bool matched = false;
            for (const auto& b : kBackgrounds)
                if (lines[0] == cp932(b.line)) {
                    チェック設定(b.code);
                    描画_背景(b.code);
                    g.opt.HAIKEI_CODE = i16(b.code);
                    matched = true;
                    break;
                }
            // No background named: none is in force, so none is checked (the window's own
            // check on 畳 would claim one), and any of the five can then be chosen.
            if (!matched) チェック設定(g.opt.HAIKEI_CODE);
        }
        if (lines.size() >= 2) {
            const bool on = lines[1] == cp932("移動指導=ON");
            g.opt.SIDOU_IRO = on ? IRO_SHIRO : IRO_MIDORI;
            win.setChecked("SIDOU", on);
            g.opt.SIDOU_ON = on ? 1 : 0;
        }
        if (lines.size() >= 3) win.setChecked("KEIKA", lines[2] == cp932("経過時間=ON"));
        if (lines.size() >= 4) {
            const bool on = lines[3] == "BGM=ON";
            win.setChecked("BGM", on);
            if (on) snd.dsPlayLooping(oto.OTO_BGM);
            return;
        }
    }
    // Missing, unreadable or cut short: a new file with the defaults, which apply from now on,
    // in the state as on the menus (the music waits for the next start or a click on BGM).
    saveSettingsBytes(defaultLines());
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
    std::string text;
    for (const auto& b : kBackgrounds)
        if (win.isChecked(b.item)) {
            text = b.line;
            break;
        }
    text += "\r\n";
    text += win.isChecked("SIDOU") ? "移動指導=ON\r\n" : "移動指導=OFF\r\n";
    text += win.isChecked("KEIKA") ? "経過時間=ON\r\n" : "経過時間=OFF\r\n";
    text += win.isChecked("BGM") ? "BGM=ON\r\n" : "BGM=OFF\r\n";
    // A file that cannot be written is left as it was (the write replaces it whole or not at
    // all), and the choices stay in force as made: the menus and the state already hold them.
    std::string bytes;
    if (toCp932(text, bytes)) saveSettingsBytes(bytes);
}

bool Zazu::saveSettingsBytes(const std::string& bytes) {
    std::string why;
    if (writeFileReplacing(kSettingsFile, bytes, why)) return true;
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
