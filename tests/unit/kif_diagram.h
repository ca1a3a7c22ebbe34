// A KIF file of a position diagram, for the tests of reading one.
#pragma once

#include <string>
#include <vector>

namespace zazu::testing {

struct Placed {
    int file, row;
    const char* cell;  // " 歩" for 先手's, "v歩" for 後手's
};

// A KIF of a position diagram with the two kings (先手's on ５八, 後手's on ９一) and `pieces`,
// then `moves`. Lines: 4 to 11 are the diagram's rows 一 to 八, line 14 + k is move k.
inline std::string diagramKif(const std::vector<Placed>& pieces, const std::vector<std::string>& moves) {
    std::string s = "後手の持駒：なし\r\n  ９ ８ ７ ６ ５ ４ ３ ２ １\r\n+---------------------------+\r\n";
    std::vector<Placed> all = {{5, 8, " 玉"}, {9, 1, "v玉"}};
    all.insert(all.end(), pieces.begin(), pieces.end());
    const char* const numerals[9] = {"", "一", "二", "三", "四", "五", "六", "七", "八"};
    for (int row = 1; row <= 8; ++row) {
        s += "|";
        for (int file = 9; file >= 1; --file) {
            std::string cell = " ・";
            for (const Placed& p : all)
                if (p.file == file && p.row == row) cell = p.cell;
            s += cell;
        }
        s += std::string("|") + numerals[row] + "\r\n";
    }
    s += "+---------------------------+\r\n先手の持駒：なし\r\n手数----指手---------消費時間--\r\n";
    for (const std::string& m : moves) s += m + "\r\n";
    return s;
}

}  // namespace zazu::testing
