#include "opponent/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

extern char** environ;

namespace zazu {

EngineProcess::~EngineProcess() { stop(std::chrono::milliseconds(300)); }

bool EngineProcess::start(const std::vector<std::string>& argv, std::string& error) {
    stop(std::chrono::milliseconds(300));
    if (argv.empty()) {
        error = "no program given";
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
    buffer_.clear();
    ended_ = false;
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

EngineProcess::Read EngineProcess::readLine(std::string& line, std::chrono::steady_clock::time_point deadline,
                                            const std::function<void()>& idle) {
    using namespace std::chrono;
    auto lastIdle = steady_clock::now();
    for (;;) {
        const size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            buffer_.erase(0, nl + 1);
            return Read::Line;
        }
        if (fd_ < 0) return Read::Closed;
        const auto now = steady_clock::now();
        if (now >= deadline) return Read::Timeout;
        const int wait = int(std::min<long long>(20, duration_cast<milliseconds>(deadline - now).count() + 1));
        pollfd p{fd_, POLLIN, 0};
        const int r = poll(&p, 1, wait);
        if (r < 0 && errno != EINTR) return Read::Closed;
        if (r > 0) {
            char chunk[4096];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The program has ended; what it wrote last without a line end is dropped.
                kill();
                return Read::Closed;
            }
            buffer_.append(chunk, size_t(n));
            if (idle && steady_clock::now() - lastIdle >= milliseconds(20)) idle(), lastIdle = steady_clock::now();
            // A program that writes without ever ending a line is not speaking this protocol.
            if (buffer_.size() > (1u << 20) && buffer_.find('\n') == std::string::npos) {
                kill();
                return Read::Closed;
            }
            continue;
        }
        if (idle) idle(), lastIdle = steady_clock::now();
    }
}

void EngineProcess::kill() {
    if (fd_ >= 0) close(fd_), fd_ = -1;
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
    buffer_.clear();
}

void EngineProcess::stop(std::chrono::milliseconds grace) {
    if (fd_ >= 0) close(fd_), fd_ = -1;  // it reads the end of its input
    if (pid_ > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        endedChanged_.wait_for(lock, grace, [this] { return ended_; });
    }
    kill();
}

}  // namespace zazu
