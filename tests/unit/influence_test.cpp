// Influence survey (covers, cheapest attackers and defenders, check marks, king squares) and the
// mate tests built on it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "influence/survey.h"
#include "influence/mate.h"
#include "rules/rules.h"

using namespace zazu;
using namespace zazu::fixtures;

namespace {

// What one survey yields, bundled so a test can get both from a single call.
struct Surveyed {
    InfluenceMaps maps;
    KingSquares kings;
};

// Each call starts from newly made maps and king squares, so nothing left by an earlier survey can
// show in the result. Tests about what does carry over call 勢力調査 directly on maps they keep.
Surveyed surveyOf(const BoardArray& BAN) {
    Surveyed s;
    勢力調査(BAN, s.maps, s.kings);
    return s;
}

using MapField = BoardArray InfluenceMaps::*;

// Ties a map to the name printed on failure and to the value a survey leaves on a square where it
// has nothing to record. Member pointers let one loop run over different maps.
struct MapInfo {
    MapField map;
    const char* name;
    int reset;
};
// The reset values follow the sign of the codes compared. Bottom pieces are negative, so the
// cheapest attacker is the greatest code and SITA_SEME starts below them all at -999; top pieces
// are positive, so UE_SEME and UE_MAMORI look for the least and start at 999. Counts, squares and
// check marks start at 0.
constexpr MapInfo kMaps[] = {
    {&InfluenceMaps::SITA_SEIRYOKU, "SITA_SEIRYOKU", 0}, {&InfluenceMaps::UE_SEIRYOKU, "UE_SEIRYOKU", 0},
    {&InfluenceMaps::UE_MAMORI, "UE_MAMORI", 999},       {&InfluenceMaps::SITA_SEME, "SITA_SEME", -999},
    {&InfluenceMaps::SITA_SEME_X, "SITA_SEME_X", 0},     {&InfluenceMaps::SITA_SEME_Y, "SITA_SEME_Y", 0},
    {&InfluenceMaps::UE_SEME, "UE_SEME", 999},           {&InfluenceMaps::UE_SEME_X, "UE_SEME_X", 0},
    {&InfluenceMaps::UE_SEME_Y, "UE_SEME_Y", 0},         {&InfluenceMaps::SITA_OUTE, "SITA_OUTE", 0},
    {&InfluenceMaps::UE_OUTE, "UE_OUTE", 0},
};
// Looks the map up by comparing member pointers. A map missing from kMaps would silently get the
// first entry's name and its reset value 0, so a map used in a case needs a row in the table.
const MapInfo& info(MapField m) {
    for (const auto& i : kMaps)
        if (i.map == m) return i;
    return kMaps[0];
}

// One expected value of one map.
struct Cell {
    // A pointer to the member, not to a map: it is applied to the maps of whichever survey is
    // under test, as in s.maps.*cell.map.
    MapField map;
    int x, y, value;
};

// Takes the bare field name, which keeps the case table short: AT(SITA_SEME, 5, 4, -10) expects
// the bottom pawn's code as the cheapest attack on (5, 4).
#define AT(m, x, y, v) Cell{&InfluenceMaps::m, x, y, v}
#define MAP(m) &InfluenceMaps::m

// One position and what its survey must give. A map that appears only in `cells` is checked on the
// named squares and nowhere else, so a case with an empty `exact` says nothing about the rest of
// the board.
struct SurveyCase {
    const char* name;
    std::vector<Placed> pieces;
    std::vector<Cell> cells;
    // Maps given in full: every square not named in `cells` holds the map's reset value.
    std::vector<MapField> exact;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name for the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const SurveyCase& c, std::ostream* os) { *os << c.name; }

// Fresh maps, so UE_SEME_X / UE_SEME_Y start at 0 in every case.
const SurveyCase kSurveyCases[] = {
    {"PawnInFrontOfTopKing",
     {{5, 4, OU}, {5, 5, -HU}},
     {AT(SITA_OUTE, 5, 5, 9), AT(SITA_SEME, 5, 4, -10), AT(SITA_SEME_X, 5, 4, 5), AT(SITA_SEME_Y, 5, 4, 5),
      AT(SITA_SEIRYOKU, 5, 4, 1)},
     {MAP(SITA_OUTE), MAP(SITA_SEME), MAP(SITA_SEME_X), MAP(SITA_SEME_Y), MAP(SITA_SEIRYOKU)}},
    {"BottomKnightCheckMarksTheKingsSquareToo",
     {{5, 2, OU}, {4, 4, -KEI}},
     {AT(SITA_OUTE, 4, 4, 9), AT(SITA_OUTE, 5, 2, 9), AT(SITA_SEME, 5, 2, -30), AT(SITA_SEIRYOKU, 3, 2, 1),
      AT(SITA_SEIRYOKU, 5, 2, 1)},
     {MAP(SITA_OUTE), MAP(SITA_SEIRYOKU)}},
    {"TopKnightCheckRecordsNoUeSeme",
     {{5, 7, -OU}, {6, 5, KEI}},
     {AT(UE_OUTE, 6, 5, 9), AT(UE_OUTE, 5, 7, 9), AT(UE_SEIRYOKU, 5, 7, 1), AT(UE_SEIRYOKU, 7, 7, 1)},
     {MAP(UE_OUTE), MAP(UE_SEIRYOKU), MAP(UE_SEME)}},
    {"AdjacentKingsMakeNoCheckMark",
     {{5, 4, OU}, {5, 5, -OU}},
     {AT(SITA_SEIRYOKU, 5, 4, 1), AT(UE_SEIRYOKU, 5, 5, 1), AT(SITA_SEME, 5, 4, -950), AT(SITA_SEME_X, 5, 4, 5),
      AT(SITA_SEME_Y, 5, 4, 5)},
     {MAP(SITA_OUTE), MAP(UE_OUTE), MAP(UE_SEME)}},
    {"AdjacentKingsWithACheaperAttacker",
     {{5, 4, OU}, {5, 5, -OU}, {4, 5, -GIN}},
     {AT(SITA_SEME, 5, 4, -100), AT(SITA_SEME_X, 5, 4, 4), AT(SITA_SEME_Y, 5, 4, 5), AT(SITA_OUTE, 4, 5, 9),
      AT(SITA_SEIRYOKU, 5, 4, 2)},
     {MAP(SITA_OUTE), MAP(UE_OUTE)}},
    {"TopSilverAndKnightLeaveUeSemeAlone",
     {{3, 3, GIN}, {3, 4, -HU}, {6, 2, KEI}, {7, 4, -HU}},
     {AT(UE_SEIRYOKU, 3, 4, 1), AT(UE_SEIRYOKU, 7, 4, 1)},
     {MAP(UE_SEME), MAP(UE_SEME_X), MAP(UE_SEME_Y)}},
    {"TopPawnRecordsNoSquare",
     {{2, 3, HU}, {2, 4, -HU}},
     {AT(UE_SEME, 2, 4, 10)},
     {MAP(UE_SEME), MAP(UE_SEME_X), MAP(UE_SEME_Y)}},
    {"PromotedPawnDefendsAsGold", {{4, 3, TO}, {4, 4, HU}}, {AT(UE_MAMORI, 4, 4, 110)}, {MAP(UE_MAMORI)}},
    {"SilverMetFirstBeatsPromotedSilver",
     {{5, 3, GIN}, {6, 3, NARIGIN}, {6, 4, HU}},
     {AT(UE_MAMORI, 6, 4, 100), AT(UE_MAMORI, 5, 3, 110)},
     {MAP(UE_MAMORI)}},
    {"SilverMetAfterPromotedSilverStillLowers",
     {{6, 3, NARIGIN}, {7, 3, GIN}, {6, 4, HU}},
     {AT(UE_MAMORI, 6, 4, 100), AT(UE_MAMORI, 7, 3, 110)},
     {MAP(UE_MAMORI)}},
    {"BottomGoldOnRowOne",
     {{5, 1, -KIN}},
     {AT(SITA_SEIRYOKU, 5, 2, 1), AT(SITA_SEIRYOKU, 4, 1, 1), AT(SITA_SEIRYOKU, 6, 1, 1)},
     {MAP(SITA_SEIRYOKU)}},
    {"BottomGoldInTheCorner",
     {{1, 1, -KIN}},
     {AT(SITA_SEIRYOKU, 1, 2, 1), AT(SITA_SEIRYOKU, 2, 1, 1)},
     {MAP(SITA_SEIRYOKU)}},
    {"TopGoldOnRowEight",
     {{5, 8, KIN}},
     {AT(UE_SEIRYOKU, 5, 7, 1), AT(UE_SEIRYOKU, 4, 8, 1), AT(UE_SEIRYOKU, 6, 8, 1)},
     {MAP(UE_SEIRYOKU)}},
    {"TopGoldOnRowOne",
     {{5, 1, KIN}},
     {AT(UE_SEIRYOKU, 5, 2, 1), AT(UE_SEIRYOKU, 4, 2, 1), AT(UE_SEIRYOKU, 6, 2, 1), AT(UE_SEIRYOKU, 4, 1, 1),
      AT(UE_SEIRYOKU, 6, 1, 1)},
     {MAP(UE_SEIRYOKU)}},
    {"BottomPromotedPawnAttacksSilver",
     {{4, 5, -TO}, {4, 4, GIN}},
     {AT(SITA_SEME, 4, 4, -11), AT(SITA_SEME_X, 4, 4, 4), AT(SITA_SEME_Y, 4, 4, 5)},
     {MAP(SITA_SEME)}},
    {"PawnBeatsPromotedPawn",
     {{3, 4, -TO}, {4, 5, -HU}, {4, 4, GIN}},
     {AT(SITA_SEME, 4, 4, -10), AT(SITA_SEME_X, 4, 4, 4), AT(SITA_SEME_Y, 4, 4, 5), AT(SITA_SEIRYOKU, 4, 4, 2)},
     {}},
    {"TopGoldLeavesUeSemeAlone",
     {{2, 2, KIN}, {2, 3, -HU}},
     {AT(UE_SEIRYOKU, 2, 3, 1)},
     {MAP(UE_SEME), MAP(UE_OUTE)}},
    {"GoldDiagonallyBehindTopKingGivesNoCheck",
     {{4, 5, -KIN}, {5, 6, OU}},
     {AT(SITA_SEIRYOKU, 5, 6, 0)},
     {MAP(SITA_OUTE), MAP(SITA_SEME)}},
    {"GoldDirectlyBelowTopKing",
     {{5, 5, -KIN}, {5, 4, OU}},
     {AT(SITA_OUTE, 5, 5, 9), AT(SITA_SEME, 5, 4, -110)},
     {MAP(SITA_OUTE)}},
    {"TopGoldCheckMarksOnlyItself",
     {{5, 5, KIN}, {5, 6, -OU}},
     {AT(UE_OUTE, 5, 5, 9)},
     {MAP(UE_OUTE), MAP(UE_SEME)}},
    {"LancesOnTheirLastRowCoverNothing", {{3, 1, -KYOU}, {7, 8, KYOU}}, {}, {MAP(SITA_SEIRYOKU), MAP(UE_SEIRYOKU)}},
    {"BottomLanceStopsAtOwnPawn",
     {{5, 8, -KYOU}, {5, 6, -HU}},
     {AT(SITA_SEIRYOKU, 5, 7, 1), AT(SITA_SEIRYOKU, 5, 6, 1), AT(SITA_SEIRYOKU, 5, 5, 1)},
     {MAP(SITA_SEIRYOKU)}},
    {"BottomLanceRunsOnBehindTopKing",
     {{5, 7, -KYOU}, {5, 3, OU}, {5, 1, GIN}},
     {AT(SITA_OUTE, 5, 7, 9), AT(SITA_OUTE, 5, 4, 1), AT(SITA_OUTE, 5, 5, 1), AT(SITA_OUTE, 5, 6, 1),
      AT(SITA_SEIRYOKU, 5, 6, 1), AT(SITA_SEIRYOKU, 5, 5, 1), AT(SITA_SEIRYOKU, 5, 4, 1), AT(SITA_SEIRYOKU, 5, 3, 1),
      AT(SITA_SEIRYOKU, 5, 2, 1), AT(SITA_SEIRYOKU, 5, 1, 1), AT(SITA_SEME, 5, 3, -20), AT(SITA_SEME, 5, 1, -20),
      AT(SITA_SEME_X, 5, 1, 5), AT(SITA_SEME_Y, 5, 1, 7), AT(SITA_SEME_X, 5, 3, 5), AT(SITA_SEME_Y, 5, 3, 7)},
     {MAP(SITA_OUTE), MAP(SITA_SEIRYOKU), MAP(SITA_SEME)}},
    {"TopKingDirectlyAheadOfBottomLance",
     {{5, 5, -KYOU}, {5, 4, OU}},
     {AT(SITA_OUTE, 5, 5, 9), AT(SITA_SEIRYOKU, 5, 4, 1), AT(SITA_SEIRYOKU, 5, 3, 1), AT(SITA_SEIRYOKU, 5, 2, 1),
      AT(SITA_SEIRYOKU, 5, 1, 1)},
     {MAP(SITA_OUTE), MAP(SITA_SEIRYOKU)}},
    {"TopLanceAttacksKnight",
     {{3, 2, KYOU}, {3, 6, -KEI}},
     {AT(UE_SEME, 3, 6, 20), AT(UE_SEME_X, 3, 6, 3), AT(UE_SEME_Y, 3, 6, 2), AT(UE_SEIRYOKU, 3, 3, 1),
      AT(UE_SEIRYOKU, 3, 4, 1), AT(UE_SEIRYOKU, 3, 5, 1), AT(UE_SEIRYOKU, 3, 6, 1)},
     {MAP(UE_SEME), MAP(UE_SEME_X), MAP(UE_SEIRYOKU)}},
    {"TopLanceChecksAndRunsOnToTheNextPiece",
     {{5, 2, KYOU}, {5, 6, -OU}, {5, 8, -HU}},
     {AT(UE_OUTE, 5, 2, 9), AT(UE_OUTE, 5, 3, 1), AT(UE_OUTE, 5, 4, 1), AT(UE_OUTE, 5, 5, 1), AT(UE_SEME, 5, 6, 20),
      AT(UE_SEME_Y, 5, 6, 2), AT(UE_SEME, 5, 8, 20), AT(UE_SEME_X, 5, 8, 5), AT(UE_SEME_Y, 5, 8, 2),
      AT(UE_SEIRYOKU, 5, 7, 1), AT(UE_SEIRYOKU, 5, 8, 1)},
     {MAP(UE_OUTE), MAP(UE_SEME)}},
    {"FirstOfEqualAttackersKeepsItsSquare",
     {{3, 6, -GIN}, {3, 4, -GIN}, {5, 6, -GIN}, {4, 5, KIN}},
     {AT(SITA_SEME, 4, 5, -100), AT(SITA_SEME_X, 4, 5, 3), AT(SITA_SEME_Y, 4, 5, 4), AT(SITA_SEIRYOKU, 4, 5, 3)},
     {}},
    {"CodesOfNoKindAreIgnored",
     {{4, 4, 50}, {6, 6, -7}},
     {},
     {MAP(SITA_SEIRYOKU), MAP(UE_SEIRYOKU), MAP(UE_MAMORI), MAP(SITA_SEME), MAP(UE_SEME), MAP(SITA_OUTE),
      MAP(UE_OUTE)}},
};

// Carries no state of its own; every case builds its position and maps inside the test body.
class SurveyTable : public ::testing::TestWithParam<SurveyCase> {};

// Checks in two passes: first the squares named with a value, then, for the maps listed as exact,
// all the others. The second pass catches marks a survey makes where it should not.
TEST_P(SurveyTable, Maps) {
    const SurveyCase& c = GetParam();
    const Position p = withPieces(c.pieces);
    const Surveyed s = surveyOf(p.BAN);
    // Expectations rather than assertions, so one run reports every wrong square of the case.
    for (const Cell& cell : c.cells)
        EXPECT_EQ((s.maps.*cell.map)(cell.x, cell.y), cell.value)
            << info(cell.map).name << "(" << cell.x << ", " << cell.y << ")";
    // For BottomKnightCheckMarksTheKingsSquareToo this means SITA_OUTE is 9 on (4, 4) and (5, 2)
    // and must be 0 on the other 70 of the 72 squares.
    for (MapField m : c.exact) {
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y) {
                // A square is excused only for the map it was named for. In PawnInFrontOfTopKing,
                // (5, 4) has a SITA_SEME value, yet SITA_OUTE there must still be 0, because a
                // pawn's check is marked on the pawn alone.
                bool named = false;
                for (const Cell& cell : c.cells) named |= cell.map == m && cell.x == x && cell.y == y;
                if (!named) {
                    EXPECT_EQ((s.maps.*m)(x, y), info(m).reset) << info(m).name << "(" << x << ", " << y << ")";
                }
            }
    }
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Survey, SurveyTable, ::testing::ValuesIn(kSurveyCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The two sides do not touch yet, so counts and defenders are filled in while every attack and
// check map keeps its reset value.
TEST(Survey, StartPosition) {
    Position p;
    初期配置(p);
    const Surveyed s = surveyOf(p.BAN);
    for (int x = 1; x <= 9; ++x) {
        // Only the pawn behind each square reaches the row in front of the pawns, hence exactly
        // one cover per column for either side.
        EXPECT_EQ(s.maps.SITA_SEIRYOKU(x, 5), 1) << x;
        EXPECT_EQ(s.maps.UE_SEIRYOKU(x, 4), 1) << x;
    }
    for (int x = 4; x <= 6; ++x) {
        // Three covers each: on column 5 the king and both golds, on columns 4 and 6 the king, the
        // gold on that column and the silver next to it.
        EXPECT_EQ(s.maps.SITA_SEIRYOKU(x, 7), 3) << x;
        EXPECT_EQ(s.maps.UE_SEIRYOKU(x, 2), 3) << x;
    }
    // The king's code 950 is the highest, so it shows as the defender only where no other piece
    // covers the square.
    EXPECT_EQ(s.maps.UE_MAMORI(4, 1), 950);  // only the king covers the gold
    EXPECT_EQ(s.maps.UE_MAMORI(3, 1), 110);  // the gold covers the silver
    EXPECT_EQ(s.maps.UE_MAMORI(1, 3), 20);   // the lance beats the knight
    EXPECT_EQ(s.maps.UE_MAMORI(5, 1), 110);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) {
            EXPECT_EQ(s.maps.SITA_SEME(x, y), -999);
            EXPECT_EQ(s.maps.UE_SEME(x, y), 999);
            EXPECT_EQ(s.maps.SITA_OUTE(x, y), 0);
            EXPECT_EQ(s.maps.UE_OUTE(x, y), 0);
            // UE_MAMORI is recorded for top pieces alone. Empty squares and squares with bottom
            // pieces keep 999 even where top pieces cover them, as on row 4.
            if (p.BAN(x, y) <= 0) {
                EXPECT_EQ(s.maps.UE_MAMORI(x, y), 999);
            }
        }
    EXPECT_EQ(s.kings.SITA_OU_X, 5);
    EXPECT_EQ(s.kings.SITA_OU_Y, 8);
    EXPECT_EQ(s.kings.UE_OU_X, 5);
    EXPECT_EQ(s.kings.UE_OU_Y, 1);
}

// The same maps go through four surveys. UE_SEME is worked out anew each time, but UE_SEME_X and
// UE_SEME_Y are neither reset nor written by a pawn, so they can name a square that has nothing to
// do with the current UE_SEME. Code reading them must not assume the three belong together.
TEST(Survey, UeSemeSquaresOutliveTheLance) {
    InfluenceMaps maps;
    KingSquares kings;
    Position p = withPieces({{3, 2, KYOU}, {3, 6, -KEI}});
    勢力調査(p.BAN, maps, kings);
    ASSERT_EQ(maps.UE_SEME_X(3, 6), 3);
    ASSERT_EQ(maps.UE_SEME_Y(3, 6), 2);

    // The lance is gone and a top pawn covers the knight: UE_SEME follows the pawn, the
    // square stays the lance's.
    p.BAN.set(3, 2, KARA);
    // A pawn on (3, 5) covers (3, 6), so the value drops from the lance's 20 to 10.
    p.BAN.set(3, 5, HU);
    勢力調査(p.BAN, maps, kings);
    EXPECT_EQ(maps.UE_SEME(3, 6), 10);
    EXPECT_EQ(maps.UE_SEME_X(3, 6), 3);
    EXPECT_EQ(maps.UE_SEME_Y(3, 6), 2);

    // Nothing covers the knight: still the old square.
    p.BAN.set(3, 5, KARA);
    勢力調査(p.BAN, maps, kings);
    EXPECT_EQ(maps.UE_SEME(3, 6), 999);
    EXPECT_EQ(maps.UE_SEME_Y(3, 6), 2);

    // A new lance records its own square.
    p.BAN.set(3, 4, KYOU);
    // Both lances stand on column 3, so the change of row from 2 to 4 is what shows that the
    // square was written again.
    勢力調査(p.BAN, maps, kings);
    EXPECT_EQ(maps.UE_SEME(3, 6), 20);
    EXPECT_EQ(maps.UE_SEME_X(3, 6), 3);
    EXPECT_EQ(maps.UE_SEME_Y(3, 6), 4);
}

// A survey writes a king's square when it meets that king and otherwise leaves the old one, so
// KingSquares alone cannot tell whether a king is on the board.
TEST(Survey, AnAbsentKingKeepsItsOldSquare) {
    InfluenceMaps maps;
    // Made-up squares that no king stands on: the bottom pair must be replaced by (4, 6), while
    // the top pair must still read (2, 2) because there is no top king.
    KingSquares kings{7, 7, 2, 2};
    Position p = withPieces({{4, 6, -OU}, {5, 5, -HU}});
    勢力調査(p.BAN, maps, kings);
    EXPECT_EQ(kings.SITA_OU_X, 4);
    EXPECT_EQ(kings.SITA_OU_Y, 6);
    EXPECT_EQ(kings.UE_OU_X, 2);
    EXPECT_EQ(kings.UE_OU_Y, 2);

    // The top king appears where a bottom pawn covers it; then the bottom king is taken.
    p.BAN.set(5, 4, OU);
    p.BAN.set(4, 6, KARA);
    勢力調査(p.BAN, maps, kings);
    EXPECT_EQ(kings.SITA_OU_X, 4);
    EXPECT_EQ(kings.SITA_OU_Y, 6);
    EXPECT_EQ(kings.UE_OU_X, 5);
    EXPECT_EQ(kings.UE_OU_Y, 4);
    EXPECT_EQ(maps.SITA_OUTE(5, 5), 9);
    // No check mark is made against the absent bottom king's old square.
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 8; ++y) EXPECT_EQ(maps.UE_OUTE(x, y), 0);
}

// A survey rebuilds every map (but UE_SEME_X / UE_SEME_Y) from scratch, whatever the maps held,
// and never writes column 0 or row 0.
TEST(Survey, EverySurveyStartsAfresh) {
    // This position only serves to dirty the maps; its pieces and their values must leave no trace
    // after the survey of `b`.
    Position a;
    初期配置(a);
    a.BAN.set(5, 4, -KYOU);  // attacks and checks in the start position
    a.BAN.set(4, 5, KEI);
    Position b = withPieces({{5, 1, OU}, {5, 8, -OU}, {1, 1, KYOU}, {2, 7, -TO}});

    InfluenceMaps maps;
    KingSquares kings;
    勢力調査(a.BAN, maps, kings);
    勢力調査(b.BAN, maps, kings);
    // The yardstick: the same position surveyed once on maps that have held nothing else.
    InfluenceMaps fresh;
    KingSquares freshKings;
    勢力調査(b.BAN, fresh, freshKings);
    for (const auto& m : kMaps) {
        // These two keep squares from earlier surveys by design, so the used maps and the fresh
        // ones may rightly differ here.
        if (m.map == &InfluenceMaps::UE_SEME_X || m.map == &InfluenceMaps::UE_SEME_Y) continue;
        EXPECT_TRUE(maps.*m.map == fresh.*m.map) << m.name;
    }
    // Reads the storage directly, because the arrays are indexed from 1 and have a spare column
    // and row at 0. Those must stay 0 even in maps that reset to 999 or -999, so a reset loop that
    // began at 0 would fail here.
    for (const auto& m : kMaps) {
        for (int x = 0; x <= 9; ++x) EXPECT_EQ((maps.*m.map).v[x][0], 0) << m.name;
        for (int y = 0; y <= 8; ++y) EXPECT_EQ((maps.*m.map).v[0][y], 0) << m.name;
    }
}

// The pattern routines can be handed squares beyond the edge, near ones such as column 0 or 10 and
// far ones such as row 40 or -30. They must return without touching a map, since writing there
// would miss the board.
TEST(Survey, PatternRoutinesSkipASquareOffTheBoard) {
    const Position p = withPieces({{5, 5, -OU}});
    InfluenceMaps maps;
    // A full copy taken before the calls, so a stray write to any listed map shows up, not just
    // one near the given squares.
    const InfluenceMaps before = maps;
    勢力確定自金(p.BAN, maps, -KIN, 0, 3);
    勢力確定敵金(p.BAN, maps, 10, 3);
    勢力確定上直進(p.BAN, maps, -KYOU, 5, 40);
    勢力確定下直進(p.BAN, maps, KYOU, 5, -30);
    for (const auto& m : kMaps) EXPECT_TRUE(maps.*m.map == before.*m.map) << m.name;
}

// Whether a piece on `from` covers `to`: its move there would be legal were `to` empty (and,
// for a lance, the enemy king not in the way).
bool covers(const Position& p, int fx, int fy, int tx, int ty) {
    // Works on a copy because the target, and for a lance the enemy king, are taken off. Emptying
    // the target makes a piece's cover of its own side count as well, which the move rules would
    // refuse as a capture.
    Position q = p;
    // Read before the target is emptied: the random test also passes the same square as both ends,
    // and the code would be lost otherwise.
    const int c = q.BAN(fx, fy);
    q.BAN.set(tx, ty, KARA);
    // The survey lets a lance's cover run on behind the enemy king, so the king is lifted to make
    // the move rules see the same open line. A top lance has a positive code, so its enemy king is
    // -OU; any other piece still blocks.
    if (c == KYOU || c == -KYOU)
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y)
                if (q.BAN(x, y) == (c > 0 ? -OU : OU)) q.BAN.set(x, y, KARA);
    return 移動チェック(q, fx, fy, tx, ty, c) == 1;
}

// Promoted pieces count as a gold when they defend, so a promoted pawn gives 110 in UE_MAMORI.
// Attackers keep their own code (-11 for a bottom promoted pawn), which is why only the defender's
// side of the comparison goes through here. It expects top, that is positive, codes.
int asGoldPattern(int c) {
    switch (c) {
        case TO:
        case NARIKYOU:
        case NARIKEI:
        case NARIGIN: return KIN;
        default: return c;
    }
}

// On random positions, the counts, the cheapest bottom attacker and the cheapest top defender
// agree with what the move rules say each piece could reach.
TEST(Survey, AgreesWithTheMoveRulesOnRandomPositions) {
    // Kings are left out because each position gets exactly one per side, placed beforehand.
    static const int codes[] = {HU, TO, KYOU, NARIKYOU, KEI, NARIKEI, GIN, NARIGIN, KIN};
    // A fixed seed repeats the same draws on every run, so the round number in a failure message
    // leads back to its position.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 200; ++round) {
        Position p;
        p.BAN.set(1 + int(rng() % 9), 1 + int(rng() % 8), OU);
        // Draws again until the square is free, so the bottom king never replaces the top one.
        for (;;) {
            const int x = 1 + int(rng() % 9), y = 1 + int(rng() % 8);
            if (p.BAN(x, y) == KARA) {
                p.BAN.set(x, y, -OU);
                break;
            }
        }
        // About a third of the free squares get a piece, split evenly between the sides. Placement
        // ignores the rules of play: pawns may share a column or stand on their last row, which
        // gives the edge handling something to do.
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 8; ++y)
                if (p.BAN(x, y) == KARA && rng() % 3 == 0) {
                    const int c = codes[rng() % 9];
                    p.BAN.set(x, y, rng() % 2 ? c : -c);
                }
        const Surveyed s = surveyOf(p.BAN);
        for (int tx = 1; tx <= 9; ++tx)
            for (int ty = 1; ty <= 8; ++ty) {
                // The running values start at the maps' reset values, so a square with no attacker
                // or defender needs no special case.
                int sita = 0, ue = 0, seme = -999, mamori = 999;
                for (int fx = 1; fx <= 9; ++fx)
                    for (int fy = 1; fy <= 8; ++fy) {
                        const int c = p.BAN(fx, fy);
                        if (c == KARA || !covers(p, fx, fy, tx, ty)) continue;
                        if (c < 0) {
                            ++sita;
                            // Bottom codes are negative, so the cheaper piece is the greater
                            // number: a pawn at -10 replaces a silver at -100. Attackers are noted
                            // only where a top piece stands.
                            if (p.BAN(tx, ty) > 0 && c > seme) seme = c;
                        } else {
                            ++ue;
                            // The mirror case for defenders takes the smaller number, after
                            // promoted pieces are read as a gold. A silver (100) therefore beats a
                            // promoted silver (110).
                            if (p.BAN(tx, ty) > 0 && asGoldPattern(c) < mamori) mamori = asGoldPattern(c);
                        }
                    }
                // Stops at the first mismatch; one error in a pattern would otherwise be repeated
                // over many squares and rounds.
                ASSERT_EQ(s.maps.SITA_SEIRYOKU(tx, ty), sita) << round << " (" << tx << ", " << ty << ")";
                ASSERT_EQ(s.maps.UE_SEIRYOKU(tx, ty), ue) << round << " (" << tx << ", " << ty << ")";
                ASSERT_EQ(s.maps.SITA_SEME(tx, ty), seme) << round << " (" << tx << ", " << ty << ")";
                ASSERT_EQ(s.maps.UE_MAMORI(tx, ty), mamori) << round << " (" << tx << ", " << ty << ")";
            }
    }
}

// --- mate tests ------------------------------------------------------------------------------

struct MateCase {
    const char* name;
    std::vector<Placed> pieces;
    // An entry of {} is an empty hand, and {0, 0, 0, 0, 0, 1} holds one gold, kind 5.
    int hand[6];        // the defending side's hand by kind (index 0 unused)
    int twoPawnColumn;  // a column whose two-pawn flag is set stale; 0 for none
    // Compared directly with the return value: 1 for mate, 0 when the king is not in check or some
    // answer exists.
    int mated;
};

void PrintTo(const MateCase& c, std::ostream* os) { *os << c.name; }

// The bottom king is tested. The top king stands out of the way on (9, 1) unless a case needs it.
const MateCase kMateCases[] = {
    {"NotInCheck", {{5, 8, -OU}, {5, 1, OU}, {1, 8, -KIN}}, {}, 0, 0},
    {"BoxedInButNotCovered", {{1, 8, -OU}, {1, 7, -KIN}, {2, 7, -KIN}, {2, 8, -KIN}, {9, 1, OU}}, {}, 0, 0},
    {"KnightMate",
     {{5, 8, -OU}, {4, 7, -KEI}, {5, 7, -KEI}, {6, 7, -KEI}, {4, 8, -KIN}, {6, 8, -KIN}, {4, 6, KEI}, {9, 1, OU}},
     {},
     0,
     1},
    {"KnightMateWithGoldInHand",
     {{5, 8, -OU}, {4, 7, -KEI}, {5, 7, -KEI}, {6, 7, -KEI}, {4, 8, -KIN}, {6, 8, -KIN}, {4, 6, KEI}, {9, 1, OU}},
     {0, 0, 0, 0, 0, 1},
     0,
     1},
    {"LanceMate",
     {{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {9, 1, OU}},
     {},
     0,
     1},
    {"LanceCheckGoldInHand",
     {{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {9, 1, OU}},
     {0, 0, 0, 0, 0, 1},
     0,
     0},
    {"LanceCheckOnePawnInHand",
     {{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {9, 1, OU}},
     {0, 1, 0, 0, 0, 0},
     0,
     0},
    {"LanceCheckOnePawnInHandTwoPawnColumn",
     {{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {9, 1, OU}},
     {0, 1, 0, 0, 0, 0},
     5,
     1},
    {"LanceCheckPawnStandsInForTheSilver",
     {{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {9, 1, OU}},
     {0, 1, 0, 0, 1, 0},
     5,
     0},
    {"LanceCheckBoardPieceInterposes",
     {{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {4, 6, -KIN}, {9, 1, OU}},
     {},
     0,
     0},
    {"AdjacentCheckerSkipsTheDrop", {{5, 8, -OU}, {5, 7, KIN}, {5, 6, GIN}, {9, 1, OU}}, {0, 0, 0, 0, 0, 1}, 0, 1},
    {"KingTakesAnUncoveredChecker", {{5, 8, -OU}, {5, 7, KIN}, {9, 1, OU}}, {}, 0, 0},
    {"CoveredCheckerNextToALoneKing", {{5, 8, -OU}, {5, 7, KIN}, {5, 6, HU}, {9, 1, OU}}, {}, 0, 1},
    {"BoardPieceTakesTheChecker", {{5, 8, -OU}, {5, 7, KIN}, {5, 6, GIN}, {4, 8, -GIN}, {9, 1, OU}}, {}, 0, 0},
    {"LanceCoversTheSquareBehindTheKing",
     {{5, 5, -OU}, {5, 2, KYOU}, {4, 4, -HU}, {6, 4, -HU}, {4, 5, -HU}, {6, 5, -HU}, {4, 6, -HU}, {6, 6, -HU},
      {9, 1, OU}},
     {},
     0,
     1},
    {"DoubleCheckNoSingleMoveAnswers",
     {{5, 8, -OU}, {4, 6, KEI}, {5, 3, KYOU}, {4, 7, -HU}, {6, 7, -KIN}, {4, 8, -GIN}, {6, 8, -GIN}, {9, 1, OU}},
     {0, 0, 0, 0, 0, 1},
     0,
     1},
    {"SingleLanceCheckSameDefenders",
     {{5, 8, -OU}, {5, 3, KYOU}, {4, 7, -HU}, {6, 7, -KIN}, {4, 8, -GIN}, {6, 8, -GIN}, {9, 1, OU}},
     {},
     0,
     0},
};

// The three arguments of the mate tests. The maps and king squares describe `pos` only as it was
// when last surveyed; changing the board afterwards leaves them behind unless 勢力調査 is called
// again.
struct Game {
    Position pos;
    InfluenceMaps maps;
    KingSquares kings;
};

// Builds the position, then the hand, the pawn flags and last the survey, since the mate test
// reads all of them and works none of this out for the test.
Game bottomDefends(const MateCase& c) {
    Game g;
    g.pos = withPieces(c.pieces);
    // Kinds run from 1 to 5, and the total in SITA_MOCHI_SU is kept in step with the single
    // counts.
    for (int k = 1; k <= 5; ++k) {
        g.pos.SITA_MOCHI.set(k, c.hand[k]);
        g.pos.SITA_MOCHI_SU = i16(g.pos.SITA_MOCHI_SU + c.hand[k]);
    }
    調査_2歩フラグ設定(g.pos);
    // Set after the flags have been derived from the board, so that it is not overwritten. In
    // LanceCheckOnePawnInHandTwoPawnColumn there is no bottom pawn on column 5, yet the flag bars
    // the pawn from the only line where it could block the lance, turning 0 into 1.
    if (c.twoPawnColumn) g.pos.SITA_NIFU.set(c.twoPawnColumn, 1);
    勢力調査(g.pos.BAN, g.maps, g.kings);
    return g;
}

// The same position seen from the other side: rows turned over, sides exchanged.
Game topDefends(const MateCase& c) {
    std::vector<Placed> mirrored;
    // With eight rows, 9 - y swaps 1 with 8 and 4 with 5, and the changed sign hands the piece to
    // the other side: a top lance on (5, 3) becomes a bottom lance on (5, 6). Columns stay, so
    // twoPawnColumn needs no conversion.
    for (const auto& q : c.pieces) mirrored.push_back({q.x, 9 - q.y, -q.code});
    Game g;
    g.pos = withPieces(mirrored);
    for (int k = 1; k <= 5; ++k) {
        g.pos.UE_MOCHI.set(k, c.hand[k]);
        g.pos.UE_MOCHI_SU = i16(g.pos.UE_MOCHI_SU + c.hand[k]);
    }
    調査_2歩フラグ設定(g.pos);
    if (c.twoPawnColumn) g.pos.UE_NIFU.set(c.twoPawnColumn, 1);
    勢力調査(g.pos.BAN, g.maps, g.kings);
    return g;
}

// Each case runs twice, once per king, so the two mate routines are held to the same verdicts.
class MateTable : public ::testing::TestWithParam<MateCase> {};

TEST_P(MateTable, BottomKing) {
    const MateCase& c = GetParam();
    Game g = bottomDefends(c);
    const Position before = g.pos;
    EXPECT_EQ(詰めかMAN(g.pos, g.maps, g.kings), c.mated);
    // The routine tries out answers on the board it is given, so every trial has to be undone
    // before it returns, whatever the verdict.
    EXPECT_TRUE(g.pos.BAN == before.BAN);
}

TEST_P(MateTable, TopKingMirrored) {
    const MateCase& c = GetParam();
    Game g = topDefends(c);
    const Position before = g.pos;
    // The expected value is the bottom king's, because turning the position over changes nothing
    // about whether it is mate.
    EXPECT_EQ(詰めかCOM(g.pos, g.maps, g.kings), c.mated);
    EXPECT_TRUE(g.pos.BAN == before.BAN);
}

INSTANTIATE_TEST_SUITE_P(Mate, MateTable, ::testing::ValuesIn(kMateCases),
                         [](const auto& i) { return std::string(i.param.name); });

// With maps left over from before a piece moved onto the lance's line, the trial drop on that
// square must give the square back as it was, piece and all.
TEST(MateMAN, ATrialDropOnAStaleSquareGivesItsPieceBack) {
    Game g;
    g.pos = withPieces({{5, 8, -OU}, {4, 7, -KYOU}, {6, 7, -KYOU}, {4, 8, -HU}, {6, 8, -HU}, {5, 3, KYOU}, {9, 1, OU}});
    g.pos.SITA_MOCHI.set(5, 1);
    g.pos.SITA_MOCHI_SU = 1;
    勢力調査(g.pos.BAN, g.maps, g.kings);
    // Makes sure the test reaches its point: 1 marks an open square between the lance on (5, 3)
    // and the king on (5, 8), a place where a drop could block.
    ASSERT_EQ(g.maps.UE_OUTE(5, 5), 1);
    // From here the maps still call (5, 5) open while a silver stands on it. Undoing a trial drop
    // by simply emptying the square would wipe that silver out.
    g.pos.BAN.set(5, 5, -GIN);  // not surveyed again
    const BoardArray before = g.pos.BAN;
    // The verdict is ignored, since maps that do not match the board give it no meaning; only the
    // restored board counts.
    詰めかMAN(g.pos, g.maps, g.kings);
    EXPECT_TRUE(g.pos.BAN == before);
    EXPECT_EQ(g.pos.BAN(5, 5), -GIN);
}

// A top king in the corner in double check (knight and gold). The one trial (the silver takes
// the knight) leaves the gold's check, and the maps then describe that trial position.
TEST(MateCOM, LeavesTheMapsOfItsLastTrial) {
    Game g;
    // The king has no move: the pawn on (1, 3) covers the gold, and the gold covers (2, 1) and (2,
    // 2). That leaves the silver on (3, 2) taking the knight as the sole answer to try.
    g.pos = withPieces({{1, 1, OU}, {2, 3, -KEI}, {1, 2, -KIN}, {1, 3, -HU}, {3, 2, GIN}, {9, 8, -OU}});
    勢力調査(g.pos.BAN, g.maps, g.kings);
    const BoardArray before = g.pos.BAN;
    // A checking piece carries 9 on its own square, here the knight that the trial will capture.
    ASSERT_EQ(g.maps.SITA_OUTE(2, 3), 9);

    EXPECT_EQ(詰めかCOM(g.pos, g.maps, g.kings), 1);
    EXPECT_TRUE(g.pos.BAN == before);

    // The trial rebuilt by hand: the silver goes from (3, 2) to (2, 3) and the knight is gone.
    Position trial = g.pos;
    trial.BAN.set(2, 3, GIN);
    trial.BAN.set(3, 2, KARA);
    InfluenceMaps expected = g.maps;  // UE_SEME_X / UE_SEME_Y carry over as the survey leaves them
    KingSquares kings = g.kings;
    勢力調査(trial.BAN, expected, kings);
    for (const auto& m : kMaps) EXPECT_TRUE(g.maps.*m.map == expected.*m.map) << m.name;
    // Before the call this was 9, so the 0 shows that the maps were really surveyed again. The
    // board is put back but the maps are not, so a caller that needs them for the real position
    // must survey once more.
    EXPECT_EQ(g.maps.SITA_OUTE(2, 3), 0);
    EXPECT_EQ(g.maps.SITA_OUTE(1, 2), 9);
}

TEST(MateCOM, LeavesTheMapsAloneWhenNoTrialRuns) {
    // Nothing covers the gold, so the king's own capture settles the answer from the maps already
    // there and no trial survey is needed.
    Game g;
    g.pos = withPieces({{5, 1, OU}, {5, 2, -KIN}, {9, 8, -OU}});  // the king takes the gold
    勢力調査(g.pos.BAN, g.maps, g.kings);
    const InfluenceMaps before = g.maps;
    EXPECT_EQ(詰めかCOM(g.pos, g.maps, g.kings), 0);
    for (const auto& m : kMaps) EXPECT_TRUE(g.maps.*m.map == before.*m.map) << m.name;
}

// Asks whether some top piece could move onto the bottom king's square on the board as it stands,
// so a blocked lance and the step patterns matter.
TEST(Mate, TopPieceReachesTheBottomKing) {
    struct C {
        const char* what;
        std::vector<Placed> pieces;
        int expected;
    };
    const C cases[] = {
        {"no top piece", {{5, 5, -OU}}, 0},
        {"knight", {{5, 5, -OU}, {4, 3, KEI}}, 1},
        {"pawn", {{5, 5, -OU}, {5, 4, HU}}, 1},
        {"lance along an open file", {{5, 5, -OU}, {5, 1, KYOU}}, 1},
        {"lance blocked", {{5, 5, -OU}, {5, 1, KYOU}, {5, 3, -HU}}, 0},
        {"gold cannot step diagonally back", {{5, 5, -OU}, {4, 6, KIN}}, 0},
        {"silver steps diagonally back", {{5, 5, -OU}, {4, 6, GIN}}, 1},
        {"bottom pieces do not count", {{5, 5, -OU}, {5, 4, -HU}, {4, 4, -KIN}}, 0},
    };
    for (const auto& c : cases) {
        Game g;
        g.pos = withPieces(c.pieces);
        // Needed only to fill in the king squares; the routine under test takes no maps.
        勢力調査(g.pos.BAN, g.maps, g.kings);
        EXPECT_EQ(詰めかMAN_COM移動(g.pos, g.kings), c.expected) << c.what;
    }
}

}  // namespace
