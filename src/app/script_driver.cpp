// zazu-script: runs the real game off screen from a script of commands and prints a transcript.
// This file: the words and numbers of a script line, and the start of the window; the commands,
// fields and procedures are in the files app/script.h names.
#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/script.h"
#include "app/script_window.h"
#include "game/zazu.h"
#include "platform/utf8_locale.h"

namespace zazu {

// Throws ScriptError, so control does not come back to the caller and the checks below need no
// return after it.
void fail(const std::string& why) { throw ScriptError{why}; }

// Splits a line at blanks, tabs and carriage returns. A quoted argument ends at its closing quote,
// not at the next blank, so "a b"c gives the two words a b and c. A quote inside a bare word is an
// ordinary character, a pair of quotes with nothing between them gives an empty word, and a blank
// line gives an empty list.
Words words(const std::string& line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Blanks at the end of the line lead here; without this break they would add an empty
        // word.
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character as it stands, which is how a quote or a
                // backslash gets into a quoted argument; there are no escapes such as a newline.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) fail("unterminated quoted argument");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

// The number must fill the whole word: strtod stops at the x of 1.5x, and end then does not point
// at the terminator. An empty word has its own test because end would be at the terminator there
// too. An overflow shows in errno, and isfinite turns away inf and nan, which strtod accepts.
double real(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != 0 || errno != 0 || !std::isfinite(v)) fail("bad number '" + s + "'");
    return v;
}

// The base is fixed at 10, so 010 is ten and 0x10 is refused at the x.
long integer(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != 0 || errno != 0) fail("bad integer '" + s + "'");
    return v;
}

// The range is tested while the value is still a long, so narrowing loses nothing: 32767 passes
// and 32768 fails.
int i16Value(const std::string& s) {
    const long v = integer(s);
    if (v < -32768 || v > 32767) fail("value out of range '" + s + "'");
    return int(v);
}

// Both limits are inclusive and do not count the command word. The list must hold at least that
// word, since the size is unsigned and one is taken from it.
void needArgs(const Words& w, size_t lo, size_t hi) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) fail("wrong number of arguments for " + w[0]);
}

}  // namespace zazu

int main(int argc, char** argv) {
    zazu::useUtf8Locale();
    std::string workdir, script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // With no folder after it, --workdir falls through to the usage message, as do other words
        // beginning with -- and a second script name.
        if (a == "--workdir" && i + 1 < argc) workdir = argv[++i];
        else if (script.empty() && a.rfind("--", 0) != 0) script = a;
        else {
            std::fprintf(stderr, "usage: zazu-script [--workdir DIR] [SCRIPT]\n");
            return 2;
        }
    }
    // The script is opened before the change of folder, so a relative script name is taken from
    // the folder the program was started in.
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "zazu-script: cannot open %s\n", script.c_str());
            return 2;
        }
    }
    if (!workdir.empty() && chdir(workdir.c_str()) != 0) {
        std::fprintf(stderr, "zazu-script: cannot enter %s\n", workdir.c_str());
        return 2;
    }
    // Qt chooses its platform plugin while QApplication is constructed, so the variable must be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    // The transcript is the same under every locale: numbers are read and printed, and the
    // system's reasons for a failure worded, the C way.
    std::setlocale(LC_NUMERIC, "C");
    // Both locale calls come after QApplication, whose constructor on Unix sets the locale from
    // the environment and would undo them.
    std::setlocale(LC_MESSAGES, "C");
    zazu::ScriptWindow window;
    zazu::SdlSoundLibrary realSound;
    zazu::ScriptSound sound(realSound);
    zazu::Zazu game(window, sound);
    // The names belong to the game, which itself takes the sound in its constructor, so they can
    // be linked only now.
    sound.names = &game.sounds().soundNames;
    window.setEvents(&game);
    game.windowLoad();
    window.show();
    zazu::runScript(window, game, script.empty() ? std::cin : file);
    // _Exit runs no destructors and need not write out buffered output, so the C streams are
    // flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}
