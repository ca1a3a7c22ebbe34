// The script's commands: one table row per command with its argument counts and handler, and
// the loop that reads the lines and runs them.
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "app/script_keeping.h"
#include "app/script_window.h"
#include "game/state_access.h"
#include "platform/menu_table.h"
#include "platform/record_panel.h"
#include "platform/window_zoom.h"
#include "platform/zoom_file.h"
#include "records/record_format.h"
#include "rules/perft.h"

namespace zazu {

namespace {

// A relative path is taken from the working folder (the process's current folder).
QString fromWorkingFolder(const std::string& p) {
    const QString path = QString::fromStdString(p);
    // Only an absolute path is normalised; a relative one is joined to the current folder as
    // written, so "." and ".." stay in it.
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir::current().absoluteFilePath(path);
}

// One run of a script. run() reads a line, splits it and hands it to execute(), which picks the
// handler from the table. Handlers report a fault by throwing through fail(), and run() is the one
// place that catches it, so a handler needs no clean-up or status of its own. board() reads
// further lines from the same stream, which is why the stream and the line count are members.
class Commands {
public:
    Commands(ScriptWindow& w, Zazu& z, std::istream& in)
        : win(w), game(z), access(z), in(in), fields(z), procedures(z) {}

    void run() {
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo;
            // getline removes only the line feed, so a script with CRLF endings would otherwise
            // keep the carriage return.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            try {
                const auto w = words(line);
                // Blank lines and comments are skipped only after lineNo has counted them, so the
                // numbers in error messages match the script as an editor shows it.
                if (w.empty() || w[0][0] == '#') continue;
                execute(w);
            } catch (const ScriptError& e) {
                transcript("error line " + std::to_string(lineNo) + ": " + e.why);
                // _Exit runs no destructors or exit handlers and need not write out stdio buffers,
                // so they are flushed first; otherwise buffered output could be lost.
                std::fflush(nullptr);
                std::_Exit(2);
            }
        }
    }

private:
    static constexpr size_t kAny = SIZE_MAX;

    struct Command {
        const char* name;
        size_t least, most;  // how many arguments it takes
        // With nullptr here, too few arguments get the general message of needArgs.
        const char* tooFew;  // the error for fewer than `least`, where it has one of its own
        void (Commands::*run)(const Words&);
    };
    static const Command kCommands[];

    ScriptWindow& win;
    Zazu& game;
    const StateAccess access;  // for board and redraw, which change the game directly
    std::istream& in;
    ScriptFields fields;
    ScriptProcedures procedures;
    // Number of the last line read, from 1. Code that takes a line from `in` must raise it too, or
    // later errors name the wrong line.
    int lineNo = 0;

    void execute(const Words& w);

    // The refusals go from general to particular: a name not in the table, an entry that has no
    // event, and last an item the window would not trigger, which is reported as disabled.
    void menu(const Words& w) {
        const std::string& name = w[1];
        const MenuEntry* entry = menuEntry(name);
        if (!entry) fail("unknown menu item '" + name + "'");
        if (!isEvent(*entry)) fail("menu '" + name + "' has no click of its own");
        if (!win.triggerMenu(name)) fail("menu item '" + name + "' is disabled");
    }

    // Gives 1 for left and 2 for right. Both click commands have the button as their optional
    // third argument, so fewer than four words means none was given and left is taken.
    static int button(const Words& w) {
        if (w.size() < 4 || w[3] == "left") return 1;
        if (w[3] == "right") return 2;
        fail("bad button '" + w[3] + "'");
    }
    // Column and row count from 0, and the half added aims at the middle of the square: column 3
    // gives BAN_X0 + 3.5 * MASU_W. The numbers are not held to the board, so a script can also
    // click beside it.
    void click(const Words& w) {
        const int b = button(w);
        const double X = BAN_X0 + (double(integer(w[1])) + 0.5) * MASU_W;
        const double Y = BAN_Y0 + (double(integer(w[2])) + 0.5) * MASU_H;
        mouseDown(b, X, Y);
    }
    // Takes the point in the same units as BAN_X0 and MASU_W, fractions allowed, where click takes
    // a square.
    void clickAt(const Words& w) {
        const int b = button(w);
        const double X = real(w[1]);
        const double Y = real(w[2]);
        mouseDown(b, X, Y);
    }
    // Turns twips into pixels of the surface before sending the press: at a zoom of 2, X = 150
    // becomes 150 * 2 / 15 = 20 pixels. No release follows.
    void mouseDown(int button, double X, double Y) {
        const QPointF at(X * win.windowZoom().zoom() / 15.0, Y * win.windowZoom().zoom() / 15.0);
        const Qt::MouseButton b = button == 1 ? Qt::LeftButton : Qt::RightButton;
        QWidget* s = &win.surface();
        QMouseEvent ev(QEvent::MouseButtonPress, at, s->mapToGlobal(at), b, b, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and its handler has returned before the next script line is read.
        QCoreApplication::sendEvent(s, &ev);
    }

    void key(const Words& w) {
        const int code = int(integer(w[1]));
        // Qt's code for Escape is not 27, so it is translated. Other codes pass unchanged, which
        // suits keys whose Qt code equals the character, such as 65 for A.
        const int qtKey = code == 27 ? int(Qt::Key_Escape) : code;
        QKeyEvent ev(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(QChar(code)));
        QCoreApplication::sendEvent(&win, &ev);
    }

    void close(const Words&) { win.close(); }

    // Answers are appended in the order written, behind those still waiting from earlier commands.
    void answer(const Words& w) {
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "yes") win.answers.push_back(true);
            else if (w[i] == "no") win.answers.push_back(false);
            else fail("bad answer '" + w[i] + "'");
        }
    }

    void time(const Words& w) {
        const double t = real(w[1]);
        // The range is one day in seconds: 0 is accepted, 86400 is not.
        if (t < 0 || t >= 86400) fail("time out of range");
        win.clock = t;
    }

    void advance(const Words& w) {
        const double s = real(w[1]);
        if (s < 0) fail("advance needs a non-negative number");
        win.advance(s);
    }

    void tick(const Words&) { game.onTimer(); }  // the handler itself does nothing while the timer is stopped

    void drive(const Words& w) {
        if (!win.panel().chooseDrive(fromWorkingFolder(w[1]))) fail("the drive list is not shown");
    }
    void dir(const Words& w) {
        if (!win.panel().chooseFolder(fromWorkingFolder(w[1]))) fail("no folder '" + w[1] + "' to choose in the folder list");
    }
    // The name goes to the panel as written, unlike the paths of drive and dir, which are made
    // absolute first.
    void file(const Words& w) {
        if (!win.panel().clickFile(QString::fromStdString(w[1]))) fail("'" + w[1] + "' is not in the file list");
    }
    void text(const Words& w) {
        int field = 0;
        // Accepts exactly Text1 to Text4, so "Text3" gives 3. Anything else, such as "Text12" or
        // "text1", leaves field at 0, which stands for no match.
        if (w[1].size() == 5 && w[1].rfind("Text", 0) == 0 && w[1][4] >= '1' && w[1][4] <= '4') field = w[1][4] - '0';
        if (!field) fail("no field '" + w[1] + "'");
        if (!win.panel().typeInto(field, QString::fromStdString(w[2]))) fail(w[1] + " is not shown");
    }
    void returnButton(const Words&) {
        if (!win.panel().clickReturn()) fail("RETURN is not shown");
    }

    void set(const Words& w) { fields.set(w); }

    // Reads the 8 rows that follow the command; BAN changes only when all of them are read.
    void board(const Words&) {
        // Starting from a copy keeps the entries outside columns 1 to 9 and rows 1 to 8 as they
        // are.
        BoardArray next = game.model().position().BAN;
        for (int y = 1; y <= 8; ++y) {
            std::string line;
            if (!std::getline(in, line)) fail("board needs 8 rows");
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The rows are consecutive lines: a blank line or a comment between them is taken as a
            // row, not skipped as run() would.
            const auto w = words(line);
            if (w.size() != 9) fail("a board row needs 9 codes");
            // The first word goes to column 1 and the first row read to y = 1.
            for (int x = 1; x <= 9; ++x) next.set(x, y, i16Value(w[size_t(x - 1)]));
        }
        // Only BAN is replaced, and nothing in this handler repaints; a script uses redraw for
        // that.
        access.position().BAN = next;
    }

    void redraw(const Words&) { game.redrawScreen(); }

    void call(const Words& w) { procedures.call(w); }

    // The fixed words are tried before the variables, so a variable named like one of them could
    // be printed only by the form without a name.
    void dump(const Words& w) {
        if (w.size() == 1) return fields.dumpAll();
        const std::string& name = w[1];
        if (name == "log") {
            const MoveLog& log = game.model().log();
            // Moves are numbered from 1; with TEJUN_SU at 0 only the line of counters is printed.
            for (int k = 1; k <= log.TEJUN_SU; ++k) transcript("log " + std::to_string(k) + ": " + formatMoveLine(log, k));
            transcript("TEJUN_NO=" + std::to_string(log.TEJUN_NO) + " TEJUN_SU=" + std::to_string(log.TEJUN_SU));
        } else if (name == "menu") {
            std::string s = "checked:";
            for (const auto& e : kMenuTable)
                if (win.isChecked(e.name)) s += std::string(" ") + e.name;
            transcript(s);
        } else if (name == "position") {
            dumpPosition();
        } else if (name == "zoom") {
            transcript("zoom=" + realText(win.windowZoom().zoom()));
        } else if (name == "panel") {
            std::string line = "panel";
            for (const char* c : {"Drive1", "Dir1", "File1", "Text1", "Text2", "Text3", "Text4", "Command1"})
                line += std::string(" ") + c + "=" + (win.panel().visible(c) ? "1" : "0");
            transcript(line);
        } else {
            fields.dump(name);
        }
    }

    void draw(const Words& w) {
        if (w[1] == "on") win.drawOn = true;
        else if (w[1] == "off") win.drawOn = false;
        else fail("draw needs on or off");
    }

    void zoom(const Words& w) {
        const double z = real(w[1]);
        if (!isZoomStep(z)) fail("zoom " + w[1] + " is not one of the steps");
        win.windowZoom().setZoom(z);
    }

    // At the current zoom: zoom pixels per 15 twips.
    void snapshot(const Words& w) {
        // The format is given outright, so a PNG is written whatever the file name's extension.
        if (!win.surface().image().save(QString::fromStdString(w[1]), "PNG")) fail("cannot write snapshot '" + w[1] + "'");
    }

    // `dump position`: the string 局面をコピー would put on the clipboard.
    void dumpPosition() { transcript("position " + game.positionString()); }

    // `paste position STRING`: 局面を貼り付け with STRING on the clipboard.
    void paste(const Words& w) {
        if (w[1] != "position") fail("paste knows only position");
        // The text must be in place before the menu item is triggered. It is a single word of the
        // script, so a string with blanks in it needs quotes.
        win.clipboard = w[2];
        if (!win.triggerMenu("PASTE_POSITION")) fail("menu item 'PASTE_POSITION' is disabled");
    }

    // `engine PROGRAM [ARGUMENT...]`: the engine behind the engine's levels and the hint is that
    // program (a stand-in), started in the working folder, with the rules file the game found.
    void engine(const Words& w) {
        // Works on a copy of the game's setup, so whatever is not set below carries over. The
        // program becomes argv[0] and the remaining words its arguments.
        EngineSetup setup = game.engineSetup();
        setup.argv.assign(w.begin() + 1, w.end());
        if (setup.variantFile.empty()) setup.variantFile = "zazu-variant.ini";
        setup.found = true;
        game.useEngine(setup);
    }

    void perftCount(const Words& w) {
        const long depth = integer(w[1]);
        if (depth < 0 || depth > 12) fail("perft depth out of range");
        const GameModel& m = game.model();
        // Counting starts with the side whose turn it is in the model, so the result depends on
        // the turn as well as on the board.
        const bool top = m.sides().TEBAN == m.sides().UE_TEBAN;
        transcript("perft " + std::to_string(depth) + " = " + std::to_string(perft(m.position(), top, int(depth))));
    }
};

// A new command needs a handler and a row here. The search takes the first row with a matching
// name, so names must stay distinct.
const Commands::Command Commands::kCommands[] = {
    {"menu", 1, 1, nullptr, &Commands::menu},
    {"click", 2, 3, nullptr, &Commands::click},
    {"clickat", 2, 3, nullptr, &Commands::clickAt},
    {"key", 1, 1, nullptr, &Commands::key},
    {"close", 0, 0, nullptr, &Commands::close},
    {"answer", 1, kAny, "answer needs yes or no", &Commands::answer},
    {"time", 1, 1, nullptr, &Commands::time},
    {"advance", 1, 1, nullptr, &Commands::advance},
    {"tick", 0, 0, nullptr, &Commands::tick},
    {"drive", 1, 1, nullptr, &Commands::drive},
    {"dir", 1, 1, nullptr, &Commands::dir},
    {"file", 1, 1, nullptr, &Commands::file},
    {"text", 2, 2, nullptr, &Commands::text},
    {"return", 0, 0, nullptr, &Commands::returnButton},
    {"set", 2, kAny, "set needs a name and a value", &Commands::set},
    {"board", 0, 0, nullptr, &Commands::board},
    {"redraw", 0, 0, nullptr, &Commands::redraw},
    {"call", 1, kAny, "call needs a procedure name", &Commands::call},
    {"dump", 0, 1, nullptr, &Commands::dump},
    {"draw", 1, 1, nullptr, &Commands::draw},
    {"zoom", 1, 1, nullptr, &Commands::zoom},
    {"snapshot", 1, 1, nullptr, &Commands::snapshot},
    {"perft", 1, 1, nullptr, &Commands::perftCount},
    {"paste", 2, 2, nullptr, &Commands::paste},
    {"engine", 1, kAny, nullptr, &Commands::engine},
};

// The command is looked up first, its argument count checked next, then its handler runs.
void Commands::execute(const Words& w) {
    // The commands of kept games, the move list and KIF files come first: they include one
    // form of dump.
    if (std::string why; runKeepingCommand(win, w, why)) {
        // A true result means the command was recognised there, and a non-empty `why` that it
        // failed; either way the table below is not searched.
        if (!why.empty()) fail(why);
        return;
    }
    for (const Command& c : kCommands) {
        if (w[0] != c.name) continue;
        // run() passes no empty line, so the subtraction cannot wrap. "answer" alone has 0
        // arguments where 1 is needed and gets its own message; too many arguments are left to
        // needArgs.
        if (c.tooFew && w.size() - 1 < c.least) fail(c.tooFew);
        needArgs(w, c.least, c.most);
        (this->*c.run)(w);
        return;
    }
    fail("unknown command '" + w[0] + "'");
}

}  // namespace

// The Commands object lasts for this one call, so line numbers start again from 1 with a further
// script.
void runScript(ScriptWindow& win, Zazu& game, std::istream& in) { Commands(win, game, in).run(); }

}  // namespace zazu
