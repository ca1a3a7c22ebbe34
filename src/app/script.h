// zazu-script in three parts, each with one way of finding what a name means:
//   script_commands.cpp    the commands, one table row each with its argument counts, and the
//                          loop over the script's lines
//   script_fields.cpp      the game's variables by name: scalars, board-shaped and one-index arrays
//   script_procedures.cpp  the procedures `call` runs, by name, with their argument counts
// and script_driver.cpp: the words and numbers of a line, and the start of the window.
// The fields, the procedures and the board and redraw commands reach into the game through
// StateAccess (game/state_access.h); everything else goes through the window's events.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "game/zazu.h"

namespace zazu {

class ScriptWindow;

using Words = std::vector<std::string>;  // one script line: the command, then its arguments

// A fault of the script: the driver prints "error line N: why" and stops.
struct ScriptError {
    std::string why;
};
[[noreturn]] void fail(const std::string& why);

Words words(const std::string& line);  // split at blanks; "..." keeps blanks, with \" and \\ inside
double real(const std::string& s);     // a finite real, else "bad number"
long integer(const std::string& s);    // a decimal integer, else "bad integer"
int i16Value(const std::string& s);    // an integer in the 16-bit range, else "value out of range"

// "wrong number of arguments for COMMAND" unless w has lo to hi arguments after the command.
void needArgs(const Words& w, size_t lo, size_t hi);

// The game's variables a script may set and print, by name.
class ScriptFields {
public:
    explicit ScriptFields(Zazu& game);

    void set(const Words& w);                  // set NAME VALUE / NAME X Y VALUE / NAME I VALUE
    void dump(const std::string& name) const;  // dump NAME, for a variable of the game
    void dumpAll() const;                      // dump with no name

private:
    struct Scalar {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;  // empty for constants
    };
    struct OneIndex {
        std::function<int(int)> get;
        std::function<void(int, int)> set;
        int size;
    };

    void scalar(const std::string& name, i16* p);
    void scalar(const std::string& name, std::int32_t* p);
    void constant(const std::string& name, int v);
    void realField(const std::string& name, double* p);
    template <int N>
    void oneIndex(const std::string& name, SmallArray<N>* a);

    std::map<std::string, Scalar> scalars;
    std::map<std::string, BoardArray*> boards;
    std::map<std::string, OneIndex> arrays;
};

// The procedures of the program that `call NAME ARGS...` runs, by name.
class ScriptProcedures {
public:
    explicit ScriptProcedures(Zazu& game);

    void call(const Words& w);  // w[1] is the procedure's name, then its arguments

private:
    struct Procedure {
        int count;  // how many arguments; negative: that many real ones, else 16-bit integers
        std::function<void(const Words&)> run;
    };
    std::map<std::string, Procedure> procedures;
};

// Runs the script's lines from `in` against the game in `win`; returns at the script's end.
// A fault of the script is printed and ends the process with status 2.
void runScript(ScriptWindow& win, Zazu& game, std::istream& in);

}  // namespace zazu
