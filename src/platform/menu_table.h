// The menu bar's layout, in order: control names, captions and where each item sits.
//
// The window builds its menus from this table; the game's handlers (game/menu.cpp) stand in a
// table of their own, one row per row here in the same order, and the build checks the two
// against each other, so the layout needs nothing of the game and no item can be without its
// handler.
#pragma once

#include <string>

namespace zazu {

enum class MenuKind {
    TopMenu,   // a menu of the bar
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
    bool reportsOpening = false;  // a menu whose opening is an event
};

inline constexpr MenuEntry kMenuTable[] = {
    {"TAIKYOKU", "対局", nullptr, MenuKind::TopMenu, false, false, true},
    {"MATCH_MAN", "対局(人間)", "TAIKYOKU", MenuKind::SubMenu},
    {"START", "スタート", "MATCH_MAN", MenuKind::Item},
    {"START2", "対局(COM)", "TAIKYOKU", MenuKind::SubMenu},
    {"SENTE", "先手", "START2", MenuKind::Item},
    {"GOTE", "後手", "START2", MenuKind::Item},
    {"LEVEL", "COM対局ﾚﾍﾞﾙ", "TAIKYOKU", MenuKind::SubMenu},
    {"LEVEL1", "LEVEL1", "LEVEL", MenuKind::Item, true},
    {"LEVEL2", "LEVEL2", "LEVEL", MenuKind::Item, true},
    {"LEVEL3", "LEVEL3", "LEVEL", MenuKind::Item, true},
    // The engine's ladder, weakest first (opponent/engine_player.h), each with the rating it
    // measured.
    {"ENGINES", "思考エンジン", "LEVEL", MenuKind::SubMenu},
    {"ENGINE1", "ENGINE1 (ﾚｰﾃｨﾝｸﾞ 500)", "ENGINES", MenuKind::Item, true},
    {"ENGINE2", "ENGINE2 (ﾚｰﾃｨﾝｸﾞ 710)", "ENGINES", MenuKind::Item, true},
    {"ENGINE3", "ENGINE3 (ﾚｰﾃｨﾝｸﾞ 760)", "ENGINES", MenuKind::Item, true},
    {"ENGINE4", "ENGINE4 (ﾚｰﾃｨﾝｸﾞ 820)", "ENGINES", MenuKind::Item, true},
    {"ENGINE5", "ENGINE5 (ﾚｰﾃｨﾝｸﾞ 1010)", "ENGINES", MenuKind::Item, true},
    {"ENGINE6", "ENGINE6 (ﾚｰﾃｨﾝｸﾞ 1040)", "ENGINES", MenuKind::Item, true},
    {"ENGINE7", "ENGINE7 (ﾚｰﾃｨﾝｸﾞ 1200)", "ENGINES", MenuKind::Item, true},
    {"ENGINE8", "ENGINE8 (ﾚｰﾃｨﾝｸﾞ 1260)", "ENGINES", MenuKind::Item, true},
    {"ENGINE9", "ENGINE9 (ﾚｰﾃｨﾝｸﾞ 1360)", "ENGINES", MenuKind::Item, true},
    {"ENGINE10", "ENGINE10 (ﾚｰﾃｨﾝｸﾞ 1420)", "ENGINES", MenuKind::Item, true},
    {"ENGINE11", "ENGINE11 (ﾚｰﾃｨﾝｸﾞ 1540)", "ENGINES", MenuKind::Item, true},
    {"ENGINE12", "ENGINE12 (ﾚｰﾃｨﾝｸﾞ 1670)", "ENGINES", MenuKind::Item, true},
    {"ENGINE13", "ENGINE13 (ﾚｰﾃｨﾝｸﾞ 1810)", "ENGINES", MenuKind::Item, true},
    {"ENGINE14", "ENGINE14 (ﾚｰﾃｨﾝｸﾞ 1960)", "ENGINES", MenuKind::Item, true},
    {"ENGINE15", "ENGINE15 (ﾚｰﾃｨﾝｸﾞ 2040)", "ENGINES", MenuKind::Item, true},
    {"ENGINE16", "ENGINE16 (ﾚｰﾃｨﾝｸﾞ 2090)", "ENGINES", MenuKind::Item, true},
    {"ENGINE17", "ENGINE17 (ﾚｰﾃｨﾝｸﾞ 2280)", "ENGINES", MenuKind::Item, true},
    {"ENGINE18", "ENGINE18 (ﾚｰﾃｨﾝｸﾞ 2400)", "ENGINES", MenuKind::Item, true},
    {"ENGINE19", "ENGINE19 (ﾚｰﾃｨﾝｸﾞ 2460)", "ENGINES", MenuKind::Item, true},
    {"ENGINE20", "ENGINE20 (ﾚｰﾃｨﾝｸﾞ 2580)", "ENGINES", MenuKind::Item, true},
    {"ENGINE21", "ENGINE21 (ﾚｰﾃｨﾝｸﾞ 0)", "ENGINES", MenuKind::Item, true},
    {"OWARI", "終わり", "TAIKYOKU", MenuKind::Item},
    {"STOP", "局面", nullptr, MenuKind::TopMenu, false, false, true},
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
    {"KIF_WRITE", "KIF書出", "KIFU", MenuKind::Item},
    {"KIF_READ", "KIF読込", "KIFU", MenuKind::Item},
    {"OPTION", "ｵﾌﾟｼｮﾝ", nullptr, MenuKind::TopMenu, false, false, true},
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

inline constexpr int kMenuCount = int(sizeof kMenuTable / sizeof kMenuTable[0]);

// Whether choosing an entry is an event: a clickable item, or a menu whose opening is reported.
constexpr bool isEvent(const MenuEntry& e) {
    return e.kind == MenuKind::Item || e.kind == MenuKind::BarItem || e.reportsOpening;
}

// The entry of a control name, or nullptr.
inline const MenuEntry* menuEntry(const std::string& name) {
    for (const auto& e : kMenuTable)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace zazu
