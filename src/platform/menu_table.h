// The menu bar's layout, in order: control names, captions (as written; the window shows them
// translated, texts/texts.h) and where each item sits.
//
// The window builds its menus from this table; the game's handlers (game/menu.cpp) stand in a
// table of their own, one row per row here in the same order, and the build checks the two
// against each other, so the layout needs nothing of the game and no item can be without its
// handler.
#pragma once

#include <string>

#include "texts/texts.h"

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
    const char* shortcut = nullptr;  // the item's key, as Qt writes it ("Ctrl+R"); works with the menu closed
};

inline constexpr MenuEntry kMenuTable[] = {
    {"TAIKYOKU", ZAZU_TEXT("menu", "対局"), nullptr, MenuKind::TopMenu, false, false, true},
    {"MATCH_MAN", ZAZU_TEXT("menu", "対局(人間)"), "TAIKYOKU", MenuKind::SubMenu},
    {"START", ZAZU_TEXT("menu", "スタート"), "MATCH_MAN", MenuKind::Item},
    {"START2", ZAZU_TEXT("menu", "対局(COM)"), "TAIKYOKU", MenuKind::SubMenu},
    {"SENTE", ZAZU_TEXT("menu", "先手"), "START2", MenuKind::Item},
    {"GOTE", ZAZU_TEXT("menu", "後手"), "START2", MenuKind::Item},
    {"LEVEL", ZAZU_TEXT("menu", "COM対局ﾚﾍﾞﾙ"), "TAIKYOKU", MenuKind::SubMenu},
    {"LEVEL1", "LEVEL1", "LEVEL", MenuKind::Item, true},
    {"LEVEL2", "LEVEL2", "LEVEL", MenuKind::Item, true},
    {"LEVEL3", "LEVEL3", "LEVEL", MenuKind::Item, true},
    // The engine's ladder, weakest first (opponent/engine_player.h), each with the rating it
    // measured.
    {"ENGINES", ZAZU_TEXT("menu", "思考エンジン"), "LEVEL", MenuKind::SubMenu},
    {"ENGINE1", ZAZU_TEXT("menu", "ENGINE1 (ﾚｰﾃｨﾝｸﾞ 500)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE2", ZAZU_TEXT("menu", "ENGINE2 (ﾚｰﾃｨﾝｸﾞ 710)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE3", ZAZU_TEXT("menu", "ENGINE3 (ﾚｰﾃｨﾝｸﾞ 760)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE4", ZAZU_TEXT("menu", "ENGINE4 (ﾚｰﾃｨﾝｸﾞ 820)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE5", ZAZU_TEXT("menu", "ENGINE5 (ﾚｰﾃｨﾝｸﾞ 1010)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE6", ZAZU_TEXT("menu", "ENGINE6 (ﾚｰﾃｨﾝｸﾞ 1040)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE7", ZAZU_TEXT("menu", "ENGINE7 (ﾚｰﾃｨﾝｸﾞ 1200)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE8", ZAZU_TEXT("menu", "ENGINE8 (ﾚｰﾃｨﾝｸﾞ 1260)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE9", ZAZU_TEXT("menu", "ENGINE9 (ﾚｰﾃｨﾝｸﾞ 1360)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE10", ZAZU_TEXT("menu", "ENGINE10 (ﾚｰﾃｨﾝｸﾞ 1420)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE11", ZAZU_TEXT("menu", "ENGINE11 (ﾚｰﾃｨﾝｸﾞ 1540)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE12", ZAZU_TEXT("menu", "ENGINE12 (ﾚｰﾃｨﾝｸﾞ 1670)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE13", ZAZU_TEXT("menu", "ENGINE13 (ﾚｰﾃｨﾝｸﾞ 1810)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE14", ZAZU_TEXT("menu", "ENGINE14 (ﾚｰﾃｨﾝｸﾞ 1960)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE15", ZAZU_TEXT("menu", "ENGINE15 (ﾚｰﾃｨﾝｸﾞ 2040)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE16", ZAZU_TEXT("menu", "ENGINE16 (ﾚｰﾃｨﾝｸﾞ 2090)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE17", ZAZU_TEXT("menu", "ENGINE17 (ﾚｰﾃｨﾝｸﾞ 2280)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE18", ZAZU_TEXT("menu", "ENGINE18 (ﾚｰﾃｨﾝｸﾞ 2400)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE19", ZAZU_TEXT("menu", "ENGINE19 (ﾚｰﾃｨﾝｸﾞ 2460)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE20", ZAZU_TEXT("menu", "ENGINE20 (ﾚｰﾃｨﾝｸﾞ 2580)"), "ENGINES", MenuKind::Item, true},
    {"ENGINE21", ZAZU_TEXT("menu", "ENGINE21 (ﾚｰﾃｨﾝｸﾞ 2760)"), "ENGINES", MenuKind::Item, true},
    {"TOURYOU", ZAZU_TEXT("menu", "投了"), "TAIKYOKU", MenuKind::Item, false, false, false, "Ctrl+R"},
    {"OWARI", ZAZU_TEXT("menu", "終わり"), "TAIKYOKU", MenuKind::Item},
    {"STOP", ZAZU_TEXT("menu", "局面"), nullptr, MenuKind::TopMenu, false, false, true},
    {"CANCEL", ZAZU_TEXT("menu", "最初"), "STOP", MenuKind::Item},
    {"REVERSE", ZAZU_TEXT("menu", "反転"), "STOP", MenuKind::Item},
    {"HINT", ZAZU_TEXT("menu", "ヒント"), "STOP", MenuKind::Item},
    {"COPY_POSITION", ZAZU_TEXT("menu", "局面をコピー"), "STOP", MenuKind::Item},
    {"PASTE_POSITION", ZAZU_TEXT("menu", "局面を貼り付け"), "STOP", MenuKind::Item},
    {"REPLAY", ZAZU_TEXT("menu", "戻"), nullptr, MenuKind::BarItem},
    {"AFTER", ZAZU_TEXT("menu", "進"), nullptr, MenuKind::BarItem},
    {"LBEL_UP", "△", nullptr, MenuKind::BarItem},
    {"LEBEL_DOWN", "▽", nullptr, MenuKind::BarItem},
    {"KIFU", ZAZU_TEXT("menu", "棋譜"), nullptr, MenuKind::TopMenu},
    {"KIFU_READ", ZAZU_TEXT("menu", "読込"), "KIFU", MenuKind::Item},
    {"KIFU_WRITE", ZAZU_TEXT("menu", "書込"), "KIFU", MenuKind::Item},
    {"KIF_WRITE", ZAZU_TEXT("menu", "KIF書出"), "KIFU", MenuKind::Item},
    {"KIF_READ", ZAZU_TEXT("menu", "KIF読込"), "KIFU", MenuKind::Item},
    {"LAST_GAME", ZAZU_TEXT("menu", "直前の対局"), "KIFU", MenuKind::Item},
    {"OPTION", ZAZU_TEXT("menu", "ｵﾌﾟｼｮﾝ"), nullptr, MenuKind::TopMenu, false, false, true},
    {"HAIKEI_GA", ZAZU_TEXT("menu", "背景画"), "OPTION", MenuKind::SubMenu},
    {"MIDORI", ZAZU_TEXT("menu", "緑"), "HAIKEI_GA", MenuKind::Item, true},
    {"TATAMI", ZAZU_TEXT("menu", "畳"), "HAIKEI_GA", MenuKind::Item, true, true},
    {"TAKE", ZAZU_TEXT("menu", "竹"), "HAIKEI_GA", MenuKind::Item, true},
    {"UCHU", ZAZU_TEXT("menu", "宇宙"), "HAIKEI_GA", MenuKind::Item, true},
    {"RENGA", ZAZU_TEXT("menu", "煉瓦"), "HAIKEI_GA", MenuKind::Item, true},
    {"SIDOU", ZAZU_TEXT("menu", "移動指導"), "OPTION", MenuKind::Item, true},
    {"KEIKA", ZAZU_TEXT("menu", "経過時間"), "OPTION", MenuKind::Item, true},
    {"BGM", "BGM", "OPTION", MenuKind::Item, true},
    // The language of every text (the window's own choice, kept for the next start).
    {"GENGO", ZAZU_TEXT("menu", "言語"), "OPTION", MenuKind::SubMenu},
    {"JAPANESE", ZAZU_TEXT("menu", "日本語"), "GENGO", MenuKind::Item, true},
    {"ENGLISH", "English", "GENGO", MenuKind::Item, true},
    {"VER", ZAZU_TEXT("menu", "その他"), nullptr, MenuKind::BarItem},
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
