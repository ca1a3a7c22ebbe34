// A child program spoken to line by line over a pair of connected sockets: started from an
// argument vector (no shell) in a process group of its own, read with a deadline, killed with
// its whole group when it stops answering or is stopped, and reaped as soon as it ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace zazu {

class EngineProcess {
public:
    EngineProcess() = default;
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Starts argv[0] (a path, not looked up) with these arguments, as the leader of a new
    // process group; its stderr goes nowhere. False, with a reason, when it cannot be started.
    bool start(const std::vector<std::string>& argv, std::string& error);
    // Started and not yet killed or stopped (it may have ended by itself meanwhile).
    bool running() const { return pid_ > 0; }
    // The program's process id, which is also its group's; -1 when none is running.
    pid_t pid() const { return pid_; }

    // Sends one line (a newline is added). False when the program is gone.
    bool writeLine(const std::string& line);

    enum class Read { Line, Timeout, Closed };
    // The next line (without its end), waiting at most until `deadline`; `idle` runs about every
    // 20 ms while nothing has arrived.
    Read readLine(std::string& line, std::chrono::steady_clock::time_point deadline,
                  const std::function<void()>& idle);

    // Asks nothing: kills the program and whatever else is left in its group at once, and
    // reaps it.
    void kill();
    // Closes its input, gives it `grace` to end by itself, then kills what is left of its group.
    void stop(std::chrono::milliseconds grace);

private:
    // Waits for the program to end, then kills the rest of its group and reaps it, at once:
    // one that ends between two moves leaves no zombie and nothing of its own behind.
    void watch(pid_t pid);

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    std::thread watcher_;
    std::mutex mutex_;             // guards ended_ and, with it, signals sent to pid_'s group
    std::condition_variable endedChanged_;
    bool ended_ = false;           // the watcher has reaped the program
};

}  // namespace zazu
