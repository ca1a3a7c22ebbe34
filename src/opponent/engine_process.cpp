#include "opponent/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

extern char** environ;

namespace zazu {

namespace {
// A program that writes this much without ever ending a line, or that many lines nobody asked
// for, is not speaking the protocol.
constexpr std::size_t kLongestLine = 1u << 20;
constexpr std::size_t kMostQueued = 16u << 20;
}  // namespace

EngineProcess::EngineProcess() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

EngineProcess::~EngineProcess() {
    stop(std::chrono::milliseconds(300));
    if (wakeFd_ >= 0) close(wakeFd_);
}

bool EngineProcess::start(const std::vector<std::string>& argv, std::string& error) {
    stop(std::chrono::milliseconds(300));
    if (argv.empty()) {
        error = "no program given";
        return false;
    }
    if (wakeFd_ < 0) {
        error = std::string("eventfd: ") + std::strerror(errno);
        return false;
    }
    // A socket pair rather than two pipes: writing to a program that has died then fails with
    // EPIPE (MSG_NOSIGNAL) instead of raising SIGPIPE in the whole game.
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        error = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, sv[1], 0);
    posix_spawn_file_actions_adddup2(&fa, sv[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    // A group of its own: what it starts in turn (a wrapper script's engine) is ended with it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0].c_str(), &fa, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    close(sv[1]);
    if (rc != 0) {
        close(sv[0]);
        error = argv[0] + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    fd_ = sv[0];
    ended_ = false;
    {
        const std::lock_guard<std::mutex> lock(linesMutex_);
        lines_.clear();
        queuedBytes_ = 0;
        outputEnded_ = false;
    }
    try {
        watcher_ = std::thread([this, pid] { watch(pid); });
    } catch (const std::system_error& e) {
        // Nothing would reap it: it is not kept.
        ::killpg(pid, SIGKILL);
        ::kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        close(fd_), fd_ = -1;
        pid_ = -1;
        error = std::string("thread: ") + e.what();
        return false;
    }
    try {
        reader_ = std::thread([this, fd = fd_] { readOutput(fd); });
    } catch (const std::system_error& e) {
        kill();
        error = std::string("thread: ") + e.what();
        return false;
    }
    return true;
}

void EngineProcess::watch(pid_t pid) {
    siginfo_t info{};
    int r;
    do {
        r = waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
    } while (r < 0 && errno == EINTR);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (r == 0) {
        // Not reaped yet, so its id (its group's) is still its own: the rest of the group goes.
        ::killpg(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ended_ = true;
    endedChanged_.notify_all();
}

bool EngineProcess::writeLine(const std::string& line) {
    if (fd_ < 0) return false;
    const std::string data = line + "\n";
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void EngineProcess::wakeCaller() {
    const std::uint64_t one = 1;
    while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool EngineProcess::wanted(const std::string& line) const {
    if (wakeWords_.empty()) return true;
    return std::any_of(wakeWords_.begin(), wakeWords_.end(),
                       [&](const std::string& w) { return line.compare(0, w.size(), w) == 0; });
}

void EngineProcess::readOutput(int fd) {
    std::string partial;
    char chunk[4096];
    for (;;) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        const std::lock_guard<std::mutex> lock(linesMutex_);
        if (n <= 0) {
            // The program has ended (or is being stopped); what it wrote last without a line end
            // is dropped.
            outputEnded_ = true;
            wakeCaller();
            return;
        }
        partial.append(chunk, size_t(n));
        bool wake = false;
        size_t from = 0;
        for (size_t nl; (nl = partial.find('\n', from)) != std::string::npos; from = nl + 1) {
            std::string line = partial.substr(from, nl - from);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            wake = wake || wanted(line);
            queuedBytes_ += line.size() + 1;
            lines_.push_back(std::move(line));
        }
        partial.erase(0, from);
        if (partial.size() > kLongestLine || queuedBytes_ > kMostQueued) {
            outputEnded_ = true;
            lines_.clear();
            wakeCaller();
            return;
        }
        if (wake) wakeCaller();
    }
}

EngineProcess::Read EngineProcess::readLine(std::string& line, std::chrono::steady_clock::time_point deadline,
                                            const std::vector<std::string>& wakeWords, const Wait& wait) {
    using namespace std::chrono;
    for (bool drained = false;;) {
        bool ended;
        {
            const std::lock_guard<std::mutex> lock(linesMutex_);
            if (!lines_.empty()) {
                line = std::move(lines_.front());
                lines_.pop_front();
                queuedBytes_ -= std::min(queuedBytes_, line.size() + 1);
                return Read::Line;
            }
            if (fd_ < 0) return Read::Closed;
            if (!outputEnded_ && steady_clock::now() >= deadline) return Read::Timeout;
            if (!outputEnded_ && !drained) {
                // Woken from now on only by what the caller waits for; anything that came before
                // this is looked at once more first.
                wakeWords_ = wakeWords;
                std::uint64_t count;
                while (::read(wakeFd_, &count, sizeof count) > 0) {
                }
                drained = true;
                continue;
            }
            ended = outputEnded_;
        }
        if (ended) {
            // The program has ended, or wrote what no protocol allows: it is stopped for good.
            kill();
            return Read::Closed;
        }
        drained = false;
        if (wait) {
            wait(wakeFd_, deadline);
        } else {
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count() + 1;
            pollfd p{wakeFd_, POLLIN, 0};
            poll(&p, 1, int(std::clamp<long long>(left, 0, 60000)));
        }
    }
}

void EngineProcess::kill() {
    // The reading thread reads the end of the output at once.
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
    if (pid_ > 0) {
        {
            // Until the watcher has reaped it, pid_ is the program's and its group's.
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!ended_) {
                ::killpg(pid_, SIGKILL);
                ::kill(pid_, SIGKILL);  // also when it has left its group
            }
        }
        if (watcher_.joinable()) watcher_.join();
        pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_), fd_ = -1;
    const std::lock_guard<std::mutex> lock(linesMutex_);
    lines_.clear();
    queuedBytes_ = 0;
    outputEnded_ = false;
}

void EngineProcess::stop(std::chrono::milliseconds grace) {
    if (fd_ >= 0) shutdown(fd_, SHUT_WR);  // it reads the end of its input
    if (pid_ > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        endedChanged_.wait_for(lock, grace, [this] { return ended_; });
    }
    kill();
}

}  // namespace zazu
