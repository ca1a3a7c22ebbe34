// The menu bar, in order: control names, captions and where each item sits.
#pragma once

namespace zazu {

enum class MenuKind {
    TopMenu,   // a menu of the bar; opening it is an event
    BarItem,   // a clickable item of the bar itself
    SubMenu,   // a submenu inside a menu
    Item,      // a clickable item inside a menu
};

struct MenuEntry {
    const char* name;
    const char* caption;
    const char* parent;  // control name of the menu it sits in; nullptr on the bar
    MenuKind kind;
    bool carriesCheck = false;    // the item shows a check mark
    bool checkedAtStart = false;  // the check mark the window is created with
};

inline constexpr MenuEntry kMenuTable[] = {
    {"TAIKYOKU", "対局", nullptr, MenuKind::TopMenu},
    {"MATCH_MAN", "対局(人間)", "TAIKYOKU", MenuKind::SubMenu},
    {"START", "スタート", "MATCH_MAN", MenuKind::Item},
    {"START2", "対局(COM)", "TAIKYOKU", MenuKind::SubMenu},
    {"SENTE", "先手", "START2", MenuKind::Item},
    {"GOTE", "後手", "START2", MenuKind::Item},
    {"LEVEL", "COM対局ﾚﾍﾞﾙ", "TAIKYOKU", MenuKind::SubMenu},
    {"LEVEL1", "LEVEL1", "LEVEL", MenuKind::Item, true},
    {"LEVEL2", "LEVEL2", "LEVEL", MenuKind::Item, true},
    {"LEVEL3", "LEVEL3", "LEVEL", MenuKind::Item, true},
    // The engine's ladder, weakest first (opponent/engine_player.h).
    {"ENGINE1", "ENGINE1", "LEVEL", MenuKind::Item, true},
    {"ENGINE2", "ENGINE2", "LEVEL", MenuKind::Item, true},
    {"ENGINE3", "ENGINE3", "LEVEL", MenuKind::Item, true},
    {"ENGINE4", "ENGINE4", "LEVEL", MenuKind::Item, true},
    {"ENGINE5", "ENGINE5", "LEVEL", MenuKind::Item, true},
    {"OWARI", "終わり", "TAIKYOKU", MenuKind::Item},
    {"STOP", "局面", nullptr, MenuKind::TopMenu},
    {"CANCEL", "最初", "STOP", MenuKind::Item},
    {"REVERSE", "反転", "STOP", MenuKind::Item},
    {"HINT", "ヒント", "STOP", MenuKind::Item},
    {"REPLAY", "戻", nullptr, MenuKind::BarItem},
    {"AFTER", "進", nullptr, MenuKind::BarItem},
    {"LBEL_UP", "△", nullptr, MenuKind::BarItem},
    {"LEBEL_DOWN", "▽", nullptr, MenuKind::BarItem},
    {"KIFU", "棋譜", nullptr, MenuKind::TopMenu},
    {"KIFU_READ", "読込", "KIFU", MenuKind::Item},
    {"KIFU_WRITE", "書込", "KIFU", MenuKind::Item},
    {"OPTION", "ｵﾌﾟｼｮﾝ", nullptr, MenuKind::TopMenu},
    {"HAIKEI_GA", "背景画", "OPTION", MenuKind::SubMenu},
    {"MIDORI", "緑", "HAIKEI_GA", MenuKind::Item, true},
    {"TATAMI", "畳", "HAIKEI_GA", MenuKind::Item, true, true},
    {"TAKE", "竹", "HAIKEI_GA", MenuKind::Item, true},
    {"UCHU", "宇宙", "HAIKEI_GA", MenuKind::Item, true},
    {"RENGA", "煉瓦", "HAIKEI_GA", MenuKind::Item, true},
    {"SIDOU", "移動指導", "OPTION", MenuKind::Item, true},
    {"KEIKA", "経過時間", "OPTION", MenuKind::Item, true},
    {"BGM", "BGM", "OPTION", MenuKind::Item, true},
    {"VER", "その他", nullptr, MenuKind::BarItem},
};

// The menus whose opening is reported as an event.
inline bool reportsOpening(const char* name) {
    const char* const opening[] = {"TAIKYOKU", "STOP", "OPTION"};
    for (const char* o : opening) {
        const char *a = o, *b = name;
        while (*a && *a == *b) ++a, ++b;
        if (*a == 0 && *b == 0) return true;
    }
    return false;
}

}  // namespace zazu
