// Every sync of the test program comes here (fsync and fdatasync are defined in it): which thread
// synced which file is noted once the sync is done, and a sync waits or fails when a test says
// so. Included by one source file of a test program.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zazu::testing {

struct Sync {
    std::thread::id thread;
    std::string path;
};

inline std::mutex gSyncsMutex;
inline std::vector<Sync> gSyncs;
inline std::atomic<bool> gFailSyncs{false};
inline std::atomic<int> gSyncMilliseconds{0};

inline int noteSync(int fd, long call) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    if (gSyncMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gSyncMilliseconds.load()));
    const int result = gFailSyncs ? -1 : int(syscall(call, fd));
    {
        std::lock_guard<std::mutex> lock(gSyncsMutex);
        gSyncs.push_back({std::this_thread::get_id(), n > 0 ? std::string(path, std::size_t(n)) : "?"});
    }
    if (gFailSyncs) errno = EIO;
    return result;
}

// The syncs done so far, and a fresh start.
inline std::vector<Sync> syncs() {
    std::lock_guard<std::mutex> lock(gSyncsMutex);
    return gSyncs;
}
inline void forgetSyncs() {
    std::lock_guard<std::mutex> lock(gSyncsMutex);
    gSyncs.clear();
}
// Whether `path` was synced since the last forgetSyncs().
inline bool synced(const std::string& path) {
    for (const Sync& s : syncs())
        if (s.path == path) return true;
    return false;
}

}  // namespace zazu::testing

extern "C" int fsync(int fd) { return zazu::testing::noteSync(fd, SYS_fsync); }
extern "C" int fdatasync(int fd) { return zazu::testing::noteSync(fd, SYS_fdatasync); }
