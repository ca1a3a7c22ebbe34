/*
 * Carries out the script commands that work on KIF files and on the move list pane. A command is
 * matched by its first word; true means it was taken, with any complaint left in the error text,
 * and false leaves the words to the caller. Export and import go through the window's own menu
 * items: the path is placed in the window first, the item is triggered, and the path is cleared
 * again.
 */
#include "app/script_keeping.h"

#include <QDir>
#include <cerrno>
#include <cstdlib>

#include "platform/move_list_pane.h"

namespace zazu {

namespace {

// A relative path is taken from the working folder (the process's current folder).
std::string fromWorkingFolder(const std::string& p) {
    // An absolute path is only tidied of its . and .. parts. A relative one is joined to the
    // current folder as it is at the time of the command.
    const QString path = QString::fromStdString(p);
    return (QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir::current().absoluteFilePath(path)).toStdString();
}

// Accepts the same words as integer() but reports a bad one by its result instead of throwing. v
// is written even when the result is false.
bool wholeNumber(const std::string& s, long& v) {
    errno = 0;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == 0 && errno == 0;
}

}  // namespace

bool runKeepingCommand(ScriptWindow& win, const std::vector<std::string>& w, std::string& error) {
    const std::string& c = w[0];
    if (c == "dump") {
        // Other dumps return false with no error text, because they are not this function's to
        // judge.
        if (w.size() != 2 || w[1] != "movelist") return false;
        const auto& rows = win.moveList().rows();
        transcript("movelist visible=" + std::string(win.moveList().shown() ? "1" : "0") +
                   " rows=" + std::to_string(rows.size()) + " current=" + std::to_string(win.moveList().current()));
        // Rows are numbered from 1, matching the N that `movelist click N` takes.
        for (std::size_t i = 0; i < rows.size(); ++i) transcript("move " + std::to_string(i + 1) + ": " + rows[i]);
        return true;
    }
    if (c == "export" || c == "import") {
        if (w.size() != 3) {
            error = "wrong number of arguments for " + c;
        } else if (w[1] != "kif") {
            error = c + " knows only kif";
        } else {
            // The file dialog answers with the path given.
            win.kifFile = fromWorkingFolder(w[2]);
            // A disabled menu item is reported as an error, so a script meets the same limits as
            // the menu.
            const char* item = c == "export" ? "KIF_WRITE" : "KIF_READ";
            if (!win.triggerMenu(item)) error = std::string("menu item '") + item + "' is disabled";
            // Cleared whether or not the item was enabled, so the path serves this command alone.
            win.kifFile.reset();
        }
        return true;
    }
    if (c == "movelist") {
        long row = 0;
        // The first test that fails names the error: the form of the command, then the number,
        // then whether the pane is shown, then the row. With 12 rows, 0 and 13 are refused before
        // clickRow is called, and a false from clickRow gives the same message.
        if (w.size() == 2 && (w[1] == "show" || w[1] == "hide")) win.moveList().show(w[1] == "show");
        else if (w.size() != 3 || w[1] != "click") error = "movelist needs show, hide or click N";
        else if (!wholeNumber(w[2], row)) error = "bad integer '" + w[2] + "'";
        else if (!win.moveList().shown()) error = "the move list is not shown";
        else if (row < 1 || row > long(win.moveList().rows().size()) || !win.moveList().clickRow(int(row)))
            error = "no row " + w[2] + " in the move list";
        return true;
    }
    return false;
}

}  // namespace zazu
