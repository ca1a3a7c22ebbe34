// The texts' templates and the translator in force (texts/texts.h).
#include <gtest/gtest.h>

#include <map>

#include "texts/texts.h"

namespace zazu {
namespace {

TEST(Texts, FillReplacesEachMarkerByItsArgumentOnly) {
    const struct {
        const char* text;
        // The list only views its strings. They last as long as `cases` because each row is
        // brace-initialised in place.
        std::initializer_list<std::string> args;
        const char* filled;
    } cases[] = {
        {"KIFﾌｧｲﾙの %1 行目が正しくありません（%2）", {"12", "駒が違います"}, "KIFﾌｧｲﾙの 12 行目が正しくありません（駒が違います）"},
        {"%2 before %1", {"a", "b"}, "b before a"},          // a translation may reorder them
        {"%1%1", {"x"}, "xx"},                               // used twice
        {"an argument %1 is not read again", {"%2"}, "an argument %2 is not read again"},
        {"100% and %0 and %", {"x"}, "100% and %0 and %"},   // no marker
        {"%3 stays without a third", {"a", "b"}, "%3 stays without a third"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fill(c.text, c.args), c.filled) << c.text;
}

class TableTranslator : public Translator {
public:
    // Keyed by context, then source text, so one text can read differently in a menu and in the
    // game.
    std::map<std::pair<std::string, std::string>, std::string> table;
    // An empty result means no translation: the caller then shows the source text, as the "思考中"
    // check below expects.
    std::string translate(const char* context, const char* source) const override {
        auto it = table.find({context, source});
        return it == table.end() ? "" : it->second;
    }
};

TEST(Texts, TranslateUsesTheTranslatorInForceAndKeepsTheTextWithoutOne) {
    TableTranslator english;
    english.table[{"game", "続けますか？"}] = "Play again?";
    english.table[{"menu", "先手"}] = "Move first (Black)";
    english.table[{"game", "%1の勝ちです"}] = "Winner: %1";
    EXPECT_EQ(translate("game", "続けますか？"), "続けますか？");
    useTranslator(&english);
    EXPECT_EQ(translate("game", "続けますか？"), "Play again?");
    EXPECT_EQ(translate("menu", "先手"), "Move first (Black)");
    EXPECT_EQ(translate("game", "先手"), "先手");  // another context: no translation, as written
    EXPECT_EQ(translate("game", "思考中"), "思考中");
    // Translate first, fill second: the table's key holds the marker, so looking up "Youの勝ちです"
    // would find nothing.
    EXPECT_EQ(fill(translate("game", "%1の勝ちです"), {"You"}), "Winner: You");
    // The translator in force outlasts this test but `english` is a local, so it must be withdrawn
    // before the scope ends. The checks above are EXPECT, not ASSERT, so a failed one still
    // reaches this line.
    useTranslator(nullptr);
    EXPECT_EQ(translate("game", "続けますか？"), "続けますか？");
}

}  // namespace
}  // namespace zazu
