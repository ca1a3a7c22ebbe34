/*
 * Turns settings bytes into choices and choices back into bytes. Both directions share one
 * background table and spell the other lines separately, in UTF-8 that is converted to code page
 * 932, so a text changed in one function must change in the other.
 */
#include "settings/settings_file.h"

#include "records/text_files.h"

namespace zazu {

namespace {

struct BackgroundLine {
    int code;
    const char* line;
};
// In the order line 1 is compared.
constexpr BackgroundLine kBackgroundLines[] = {{HAIKEI_MIDORI, "背景画=緑"},
                                               {HAIKEI_TAKE, "背景画=竹"},
                                               {HAIKEI_TATAMI, "背景画=畳"},
                                               {HAIKEI_UCHU, "背景画=宇宙"},
                                               {HAIKEI_RENGA, "背景画=煉瓦"}};

std::string cp932(const std::string& utf8) {
    std::string out;
    toCp932(utf8, out);
    return out;
}

}  // namespace

// The input is never decoded: the expected texts are encoded and compared with whole lines, so
// "BGM=on" reads as off, just like "BGM=OFF".
SettingsRead readSettingsBytes(const std::string& bytes) {
    SettingsRead r;
    const auto lines = splitLines(bytes, 4);
    r.lines = int(lines.size());
    if (r.lines >= 1)
        for (const auto& b : kBackgroundLines)
            if (lines[0] == cp932(b.line)) {
                r.background = b.code;
                break;
            }
    if (r.lines >= 2) r.guidance = lines[1] == cp932("移動指導=ON");
    if (r.lines >= 3) r.clock = lines[2] == cp932("経過時間=ON");
    if (r.lines >= 4) r.music = lines[3] == "BGM=ON";
    return r;
}

std::string settingsBytes(int background, bool guidance, bool clock, bool music) {
    std::string text;
    // Code 4 gives "背景画=竹"; a code outside the table, such as 1, leaves the text empty, and
    // reading it back gives background 0.
    for (const auto& b : kBackgroundLines)
        if (b.code == background) text = b.line;
    text += "\r\n";
    text += guidance ? "移動指導=ON\r\n" : "移動指導=OFF\r\n";
    text += clock ? "経過時間=ON\r\n" : "経過時間=OFF\r\n";
    text += music ? "BGM=ON\r\n" : "BGM=OFF\r\n";
    return cp932(text);
}

std::string defaultSettingsBytes() { return settingsBytes(HAIKEI_MIDORI, false, true, true); }

}  // namespace zazu
