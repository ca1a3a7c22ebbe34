// The stand-in engine's processes as /proc shows them, for the tests that check that nothing of
// the engine outlives it.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zazu::testing {

// The ids the stand-in wrote to its pid file ($FAKE_PIDFILE): its own, then its child's.
inline std::vector<pid_t> stubPids(const std::string& file) {
    std::ifstream in(file);
    std::vector<pid_t> pids;
    for (long p; in >> p;) pids.push_back(pid_t(p));
    return pids;
}

// A process's state letter and group from /proc/PID/stat; state 0 when there is no such process.
struct ProcessStat {
    char state = 0;
    pid_t group = -1;
};
inline ProcessStat processStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string s((std::istreambuf_iterator<char>(in)), {});
    const std::size_t close = s.rfind(')');
    ProcessStat st;
    if (close == std::string::npos) return st;
    std::istringstream rest(s.substr(close + 1));
    long parent = 0, group = 0;
    rest >> st.state >> parent >> group;
    st.group = pid_t(group);
    return st;
}

// Still running: neither gone nor a zombie waiting to be reaped.
inline bool running(pid_t pid) {
    const char s = processStat(pid).state;
    return s != 0 && s != 'Z' && s != 'X';
}

// The running members of process group `group`.
inline int runningInGroup(pid_t group) {
    int n = 0;
    if (DIR* d = opendir("/proc")) {
        while (const dirent* e = readdir(d)) {
            const pid_t pid = pid_t(std::atol(e->d_name));
            if (pid > 0 && processStat(pid).group == group && running(pid)) ++n;
        }
        closedir(d);
    }
    return n;
}

// True once `done` holds, checked every 10 ms for up to `seconds`.
template <class Done>
bool within(double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace zazu::testing
