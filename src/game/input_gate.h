// While the computer's turn runs, or the engine works out a hint, nothing the person does
// reaches the game: its event handlers refuse everything but the timer and the window's closing,
// and the window drops what arrives meanwhile (Platform::holdInput).
#pragma once

#include "platform/platform.h"

namespace zazu {

class InputGate {
public:
    explicit InputGate(Platform& window) : win_(window) {}

    // Whether a Hold is alive: the person's input is refused.
    bool held() const { return holds_ > 0; }

    // Holds the person's input for its lifetime.
    class Hold {
    public:
        explicit Hold(InputGate& gate) : gate_(gate) {
            ++gate_.holds_;
            gate_.win_.holdInput(true);
        }
        ~Hold() {
            gate_.win_.holdInput(false);
            --gate_.holds_;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        InputGate& gate_;
    };

private:
    Platform& win_;
    int holds_ = 0;
};

}  // namespace zazu
