/*
 * Stands in for the desktop window: drawing still goes through to QtWindow, while a person's
 * answers and the clock come from plain fields. Each draw call is printed first when drawOn is
 * set, then passed to the base class unchanged. Message boxes open nothing; they print a line and
 * answer from the queue. The time of day moves only through advance() or a direct write to clock,
 * so a run doesn't depend on real time.
 */
#include "app/script_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zazu {

// Flushed line by line, so whoever reads the output sees each event as it happens.
void transcript(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Keeps a text with line breaks on one transcript line; other bytes, UTF-8 included, pass
// unchanged.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// Six significant digits: 1545 prints as "1545", 1234567 as "1.23457e+06".
std::string realText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void ScriptWindow::paintPicture(int code, double X, double Y) {
    if (drawOn) transcript("draw pict " + std::to_string(code) + " " + realText(X) + " " + realText(Y));
    QtWindow::paintPicture(code, X, Y);
}

void ScriptWindow::drawBox(int colour, double X1, double Y1, double X2, double Y2) {
    if (drawOn)
        transcript("draw rect " + std::to_string(colour) + " " + realText(X1) + " " + realText(Y1) +
                   " " + realText(X2) + " " + realText(Y2));
    QtWindow::drawBox(colour, X1, Y1, X2, Y2);
}

void ScriptWindow::printText(const std::string& text, double X, double Y, int colour, double size,
                             bool bold) {
    if (drawOn)
        transcript("draw text " + quoted(text) + " " + realText(X) + " " + realText(Y) + " " +
                   std::to_string(colour) + " " + realText(size) + " " + (bold ? "1" : "0"));
    QtWindow::printText(text, X, Y, colour, size, bold);
}

Answer ScriptWindow::messageBox(const std::string& text, const std::string& title, BoxKind kind) {
    if (kind == BoxKind::YesNo) {
        bool yes = true;
        // With no answer queued the reply is Yes; OK boxes take nothing from the queue.
        if (!answers.empty()) {
            yes = answers.front();
            answers.pop_front();
        }
        transcript("msgbox YESNO " + quoted(title) + " " + quoted(text) + (yes ? " -> YES" : " -> NO"));
        return yes ? Answer::Yes : Answer::No;
    }
    transcript(std::string("msgbox ") + (kind == BoxKind::OkExclamation ? "OK! " : "OK ") +
               quoted(title) + " " + quoted(text));
    return Answer::Ok;
}

void ScriptWindow::quit() {
    transcript("end");
    // _Exit flushes no streams and runs no destructors, so output still buffered would be lost
    // without this.
    std::fflush(nullptr);
    std::_Exit(0);
}

DateTime ScriptWindow::dateTimeNow() {
    const int s = int(clock);
    // 45296 s gives 12:34:56. The date stays the same even after the clock wraps.
    return {2000, 1, 1, s / 3600, s / 60 % 60, s % 60};
}

void ScriptWindow::advance(double seconds) {
    clock += seconds;
    while (clock >= 86400.0) clock -= 86400.0;
}

}  // namespace zazu
