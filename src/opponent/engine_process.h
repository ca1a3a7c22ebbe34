// A child program spoken to line by line over a pair of connected sockets: started from an
// argument vector (no shell) in a process group of its own, read with a deadline, killed with
// its whole group when it stops answering or is stopped, and reaped as soon as it ends.
//
// Its output is read on a thread of its own into a queue of lines, so that the caller's thread
// sleeps while the program works and is woken only by the line it waits for (an engine's
// "bestmove", not each of its "info" lines), by the program's end or by its deadline.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace zazu {

class EngineProcess {
public:
    EngineProcess();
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
    // How the caller's thread sleeps until the program has something for it: it returns once
    // `fd` can be read or `deadline` has passed, or sooner (the window runs its events there).
    using Wait = std::function<void(int fd, std::chrono::steady_clock::time_point deadline)>;
    // The next line (without its end), waiting at most until `deadline`. Lines already read are
    // handed out at once, one a call. Otherwise the caller sleeps, in `wait` when given, until a
    // line starting with one of `wakeWords` arrives (any line when there are none), the program
    // ends or the deadline passes; the lines that arrived before that one come first.
    Read readLine(std::string& line, std::chrono::steady_clock::time_point deadline,
                  const std::vector<std::string>& wakeWords = {}, const Wait& wait = nullptr);

    // Asks nothing: kills the program and whatever else is left in its group at once, and
    // reaps it.
    void kill();
    // Closes its input, gives it `grace` to end by itself, then kills what is left of its group.
    void stop(std::chrono::milliseconds grace);

private:
    // Waits for the program to end, then kills the rest of its group and reaps it, at once:
    // one that ends between two moves leaves no zombie and nothing of its own behind.
    void watch(pid_t pid);
    // The reading thread: the program's output into lines_, until it ends or speaks no protocol.
    void readOutput(int fd);
    // Whether `line` is one the caller waits for (linesMutex_ held).
    bool wanted(const std::string& line) const;
    void wakeCaller();

    pid_t pid_ = -1;
    int fd_ = -1;
    int wakeFd_ = -1;  // readable when a line waited for, or the end of the output, has come
    std::thread watcher_;
    std::thread reader_;
    std::mutex mutex_;             // guards ended_ and, with it, signals sent to pid_'s group
    std::condition_variable endedChanged_;
    bool ended_ = false;           // the watcher has reaped the program
    std::mutex linesMutex_;        // guards what follows, shared with the reading thread
    std::deque<std::string> lines_;
    std::size_t queuedBytes_ = 0;
    bool outputEnded_ = false;     // the program closed its output (or broke the protocol)
    std::vector<std::string> wakeWords_;
};

}  // namespace zazu
