// A child program spoken to line by line over a pair of connected sockets: started from an
// argument vector (no shell), read with a deadline, killed when it stops answering.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace zazu {

class EngineProcess {
public:
    EngineProcess() = default;
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Starts argv[0] (a path, not looked up) with these arguments; its stderr goes nowhere.
    // False, with a reason, when it cannot be started.
    bool start(const std::vector<std::string>& argv, std::string& error);
    bool running() const { return pid_ > 0; }

    // Sends one line (a newline is added). False when the program is gone.
    bool writeLine(const std::string& line);

    enum class Read { Line, Timeout, Closed };
    // The next line (without its end), waiting at most until `deadline`; `idle` runs about every
    // 20 ms while nothing has arrived.
    Read readLine(std::string& line, std::chrono::steady_clock::time_point deadline,
                  const std::function<void()>& idle);

    // Asks nothing: kills the program at once and reaps it.
    void kill();
    // Closes its input, gives it `grace` to end by itself, then kills it.
    void stop(std::chrono::milliseconds grace);

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace zazu
