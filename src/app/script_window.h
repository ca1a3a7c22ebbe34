// The real window, off screen, with the parts a person or the wall clock would supply replaced
// by the script: message-box answers, the time of day, the timer's firing. Everything the
// program does that a person would notice is printed to the transcript.
#pragma once

#include <deque>
#include <string>

#include "platform/qt_window.h"

namespace zazu {

std::string quoted(const std::string& s);  // "..." with \\ \" \r \n escaped
std::string realText(double v);            // %g

class ScriptWindow : public QtWindow {
public:
    std::deque<bool> answers;  // queued Yes/No answers, true = yes
    bool drawOn = false;
    double clock = 36000.0;  // time of day, seconds
    bool timerOn = false;

    void paintPicture(int code, double X, double Y) override;
    void drawBox(int colour, double X1, double Y1, double X2, double Y2) override;
    void printText(const std::string& text, double X, double Y, int colour, double size,
                   bool bold) override;
    Answer messageBox(const std::string& text, const std::string& title, BoxKind kind) override;
    void startTimer() override { timerOn = true; }
    void stopTimer() override { timerOn = false; }
    bool timerEnabled() const override { return timerOn; }
    float timeOfDay() override { return float(clock); }
    [[noreturn]] void quit() override;

    void advance(double seconds);
};

void transcript(const std::string& line);

}  // namespace zazu
