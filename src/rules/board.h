// Board-shaped arrays and small fixed arrays whose reads outside their range are defined, and the
// square arithmetic every part of the core shares.
#pragma once

#include <cstdint>

namespace zazu {

using i16 = std::int16_t;

// One square of the board, as the fixed lists of squares in the core hold it.
struct Square {
    signed char x, y;
};

// Columns 1..9 and rows 1..8 are the board.
constexpr bool onBoard(int x, int y) { return unsigned(x - 1) < 9u && unsigned(y - 1) < 8u; }

// The absolute value of a difference of squares or of a piece code.
constexpr int absolute(int v) { return v < 0 ? -v : v; }

// A 10 x 9 table indexed (x, y) like the board: columns 0..9, rows 0..8. Only columns 1..9 and
// rows 1..8 are ever written by the game; column 0 and row 0 exist and read 0. Any read outside
// 0..9 x 0..8 gives 0 instead of touching memory, so probing a square off the board is harmless.
struct BoardArray {
    static constexpr int W = 10;
    static constexpr int H = 9;
    i16 v[W][H] = {};

    static constexpr bool inside(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }
    static constexpr bool onBoard(int x, int y) { return zazu::onBoard(x, y); }

    i16 operator()(int x, int y) const { return inside(x, y) ? v[x][y] : i16(0); }
    // Writes outside the table are dropped. The game never makes one; a stray one must not
    // corrupt memory.
    void set(int x, int y, int value) {
        if (inside(x, y)) v[x][y] = i16(value);
    }
    void fill(int value) {
        for (auto& col : v)
            for (auto& c : col) c = i16(value);
    }
    bool operator==(const BoardArray& o) const {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                if (v[x][y] != o.v[x][y]) return false;
        return true;
    }
};

// A one-index array 0..N with defined reads outside its range (0).
template <int N>
struct SmallArray {
    i16 v[N + 1] = {};
    static constexpr int size = N + 1;
    i16 operator()(int i) const { return (i >= 0 && i <= N) ? v[i] : i16(0); }
    void set(int i, int value) {
        if (i >= 0 && i <= N) v[i] = i16(value);
    }
    void add(int i, int d) {
        if (i >= 0 && i <= N) v[i] = i16(v[i] + d);
    }
};

}  // namespace zazu
