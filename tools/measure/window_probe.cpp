// Times what the game's window shows, for measure.sh, by reading the window's pixels from the X
// server whenever the damage extension reports drawing in the region watched (or, with
// PROBE_POLL set or without the extension, every few tenths of a millisecond):
//
//   window_probe first-frame T0_US         waits for the game's window (class "zazu", or the one
//                                          PROBE_CLASS names) and prints
//                                          window=ID and first_frame_ms: from T0_US (microseconds
//                                          of the realtime clock, taken before the game was
//                                          started) to the first picture of the window that
//                                          equals the one it settles on
//   window_probe bar WID                   prints the height of the menu bar: the rows at the
//                                          window's right edge that have the bar's colour
//   window_probe reply WID X1 Y1 X2 Y2 RX RY RW RH
//                                          clicks (X1, Y1) then (X2, Y2) (window coordinates)
//                                          and prints reply_ms: from the second click to the
//                                          first picture of the region (RX, RY, RW, RH) that
//                                          equals the one it settles on (the computer's move)
//   window_probe wakeups WID PID X1 Y1 X2 Y2 FROM_MS SPAN_MS
//                                          clicks as reply does, then prints wakeups_per_s: how
//                                          often the program's event thread (its main thread,
//                                          PID's own task) was woken between FROM_MS and
//                                          FROM_MS + SPAN_MS after the second click, counted as
//                                          its voluntary context switches (each time it slept
//                                          and something woke it), from /proc; then waits until
//                                          the window has settled
//
// "Settles" means unchanged for 1.5 s. The window is found from the server's reports of windows
// being mapped (PROBE_POLL: by asking for the window list every half millisecond). The clicks go through the XTest extension (loaded at run
// time from libXtst.so.6, which xdotool uses too), so they are real pointer events.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::system_clock;

std::int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

bool isGameWindow(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 300) return false;
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return false;
    const char* want = std::getenv("PROBE_CLASS") ? std::getenv("PROBE_CLASS") : "zazu";
    const bool ours = (hint.res_class && std::strcmp(hint.res_class, want) == 0) ||
                      (hint.res_name && std::strcmp(hint.res_name, want) == 0);
    if (hint.res_class) XFree(hint.res_class);
    if (hint.res_name) XFree(hint.res_name);
    return ours;
}

Window findGameWindow(Display* d, int timeoutMs) {
    const std::int64_t end = nowUs() + std::int64_t(timeoutMs) * 1000;
    if (!std::getenv("PROBE_POLL")) {
        // Told of each window the server maps, instead of asking every half millisecond.
        XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
        XSync(d, False);
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
            for (unsigned i = 0; i < n && !found; ++i)
                if (isGameWindow(d, children[i])) found = children[i];
        if (children) XFree(children);
        while (!found && nowUs() < end) {
            while (!found && XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == MapNotify && isGameWindow(d, e.xmap.window)) found = e.xmap.window;
            }
            if (found) break;
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(d), &fds);
            timeval tv{0, 100000};
            select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
        }
        XSelectInput(d, DefaultRootWindow(d), NoEventMask);
        return found;
    }
    while (nowUs() < end) {
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n; ++i)
                if (isGameWindow(d, children[i])) {
                    const Window w = children[i];
                    XFree(children);
                    return w;
                }
            if (children) XFree(children);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 0;
}

// The region's pixels through the shared-memory extension: the server copies them into memory
// the probe already holds, instead of sending them down the socket. A plain XGetImage of a whole
// zoomed window takes the server about a millisecond each time, and the game's own drawing
// waits behind it; the probe must disturb what it measures as little as it can.
struct ShmImage {
    XImage* img = nullptr;
    XShmSegmentInfo info{};
    int width = 0, height = 0;
    bool failed = false;
};

bool shmErrored = false;

XImage* shmPicture(Display* d, Window w, int x, int y, int width, int height) {
    static ShmImage s;
    if (s.failed) return nullptr;
    if (s.img && (s.width != width || s.height != height)) {
        XShmDetach(d, &s.info);
        XDestroyImage(s.img);
        shmdt(s.info.shmaddr);
        s.img = nullptr;
    }
    if (!s.img) {
        if (!XShmQueryExtension(d)) return s.failed = true, nullptr;
        const int screen = DefaultScreen(d);
        s.img = XShmCreateImage(d, DefaultVisual(d, screen), unsigned(DefaultDepth(d, screen)), ZPixmap, nullptr, &s.info,
                                unsigned(width), unsigned(height));
        if (!s.img) return s.failed = true, nullptr;
        s.info.shmid = shmget(IPC_PRIVATE, std::size_t(s.img->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
        if (s.info.shmid < 0) return s.failed = true, nullptr;
        s.info.shmaddr = s.img->data = static_cast<char*>(shmat(s.info.shmid, nullptr, 0));
        s.info.readOnly = False;
        XShmAttach(d, &s.info);
        XSync(d, False);
        shmctl(s.info.shmid, IPC_RMID, nullptr);  // gone once both sides detach
        s.width = width, s.height = height;
    }
    shmErrored = false;
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) {
        shmErrored = true;
        return 0;
    });
    const bool ok = XShmGetImage(d, w, s.img, x, y, AllPlanes) && (XSync(d, False), !shmErrored);
    XSetErrorHandler(old);
    return ok ? s.img : nullptr;
}

// FNV-1a over the region's pixels; 0 when the region cannot be read.
std::uint64_t picture(Display* d, Window w, int x, int y, int width, int height) {
    XImage* img = shmPicture(d, w, x, y, width, height);
    XImage* own = nullptr;
    if (!img) {
        XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        img = own = XGetImage(d, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        XSetErrorHandler(old);
    }
    if (!img) return 0;
    // Eight bytes at a time: the hash must keep up with polling every fraction of a millisecond.
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t bytes = std::size_t(img->bytes_per_line) * std::size_t(img->height);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(img->data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    if (own) XDestroyImage(own);
    return h | 1;
}

// The pictures a region has shown: every distinct one with when it was first seen (a few dozen
// at most), and when it last changed.
struct Pictures {
    std::uint64_t seen[256];
    std::int64_t seenAt[256];
    int n = 0;
    std::uint64_t last = 0;
    std::int64_t lastChange;
    explicit Pictures(std::int64_t start) : lastChange(start) {}
    void show(std::uint64_t h, std::int64_t t) {
        if (h == last) return;
        last = h;
        lastChange = t;
        bool known = false;
        for (int i = 0; i < n; ++i) known = known || seen[i] == h;
        if (!known && n < 256) seen[n] = h, seenAt[n++] = t;
    }
    // When the picture shown now was first seen.
    std::int64_t firstSeenOfLast() const {
        for (int i = 0; i < n; ++i)
            if (seen[i] == last) return seenAt[i];
        return lastChange;
    }
};

// Polls the region until it has not changed for settleMs; returns the time (µs, realtime) of the
// first picture equal to the settled one, or -1 on timeout.
std::int64_t settledSince(Display* d, Window w, int x, int y, int width, int height, int settleMs, int timeoutMs) {
    const std::int64_t start = nowUs();
    Pictures pictures(start);
    for (;;) {
        const std::int64_t t = nowUs();
        pictures.show(picture(d, w, x, y, width, height), t);
        if (t - pictures.lastChange >= std::int64_t(settleMs) * 1000) return pictures.firstSeenOfLast();
        if (t - start > std::int64_t(timeoutMs) * 1000) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The damage extension: the server tells the probe which rectangles of the window each drawing
// changed, so the probe reads the region only when something was drawn into it, instead of
// every fraction of a millisecond. On a small machine a polling probe and the server serving it
// take processor time from the game and hold up its paints (each paint waits for the server);
// reading the whole region after a change elsewhere (the clock, a notice) would do the same.
struct DamageReports {
    int eventBase = 0;
    bool load(Display* d) {
        if (std::getenv("PROBE_POLL")) return false;  // the polling probe, for comparison
        int errorBase = 0;
        return XDamageQueryExtension(d, &eventBase, &errorBase);
    }
};

// As settledSince: reads the region once when it starts, then once after each batch of reports
// of drawing inside it; a picture's time is when the report that led to it arrived.
std::int64_t settledByDamage(Display* d, const DamageReports& damage, Window w, int x, int y, int width, int height,
                             int settleMs, int timeoutMs) {
    const ::Damage watch = XDamageCreate(d, w, XDamageReportRawRectangles);
    XSync(d, False);
    const std::int64_t start = nowUs();
    Pictures pictures(start);
    auto read = [&](std::int64_t t) { pictures.show(picture(d, w, x, y, width, height), t); };
    read(start);
    const int fd = ConnectionNumber(d);
    for (;;) {
        const std::int64_t t = nowUs();
        if (t - pictures.lastChange >= std::int64_t(settleMs) * 1000) {
            XDamageDestroy(d, watch);
            return pictures.firstSeenOfLast();
        }
        if (t - start > std::int64_t(timeoutMs) * 1000) return -1;
        bool inside = false;
        std::int64_t at = 0;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != damage.eventBase + XDamageNotify) continue;
            const auto& r = reinterpret_cast<const XDamageNotifyEvent&>(e).area;
            if (r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height) {
                if (!inside) at = nowUs();
                inside = true;
            }
        }
        if (inside) {
            read(at);
            continue;
        }
        // Sleeps until the server sends something or a tenth of a second passes.
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 100000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
}

// The voluntary context switches of a task so far (its sleeps that something ended), or -1.
long long voluntarySwitches(long pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    char line[256];
    long long n = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &n) == 1) break;
    std::fclose(f);
    return n;
}

using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);

struct Pointer {
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
    bool load() {
        void* lib = dlopen("libXtst.so.6", RTLD_NOW);
        if (!lib) return false;
        motion = reinterpret_cast<FakeMotion>(dlsym(lib, "XTestFakeMotionEvent"));
        button = reinterpret_cast<FakeButton>(dlsym(lib, "XTestFakeButtonEvent"));
        return motion && button;
    }
    void click(Display* d, Window w, int x, int y) {
        Window child;
        int rx = 0, ry = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
        motion(d, -1, rx, ry, 0);
        button(d, 1, True, 0);
        button(d, 1, False, 0);
        XSync(d, False);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 2;
    }
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "first-frame" && argc == 3) {
        const std::int64_t t0 = std::atoll(argv[2]);
        const Window w = findGameWindow(d, 20000);
        if (!w) return 1;
        const std::int64_t mapped = nowUs();
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        // The part of the window on the screen (the game places it a pixel off the corner, and
        // the server gives no pixels off the screen).
        Window child;
        int rx = 0, ry = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &rx, &ry, &child);
        const int x0 = rx < 0 ? -rx : 0, y0 = ry < 0 ? -ry : 0;
        DamageReports damage;
        const std::int64_t t = damage.load(d)
                                   ? settledByDamage(d, damage, w, x0, y0, a.width - x0, a.height - y0, 1500, 20000)
                                   : settledSince(d, w, x0, y0, a.width - x0, a.height - y0, 1500, 20000);
        std::printf("window=%lu mapped_ms=%.1f first_frame_ms=%.1f\n", w, (mapped - t0) / 1000.0,
                    t < 0 ? -1.0 : (t - t0) / 1000.0);
        return t < 0 ? 1 : 0;
    }
    if (what == "bar" && argc == 3) {
        const Window w = Window(std::strtoul(argv[2], nullptr, 10));
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a)) return 1;
        XImage* img = XGetImage(d, w, a.width - 3, 2, 1, unsigned(a.height - 2), AllPlanes, ZPixmap);
        if (!img) return 1;
        const unsigned long top = XGetPixel(img, 0, 0);
        int y = 1;
        while (y < a.height - 2 && XGetPixel(img, 0, y) == top) ++y;
        // A one-pixel line under the bar belongs to it.
        if (y + 1 < a.height - 2 && XGetPixel(img, 0, y + 1) != XGetPixel(img, 0, y)) ++y;
        XDestroyImage(img);
        std::printf("%d\n", y + 2);
        return 0;
    }
    if (what == "reply" && argc == 11) {
        const Window w = Window(std::strtoul(argv[2], nullptr, 10));
        int v[8];
        for (int i = 0; i < 8; ++i) v[i] = std::atoi(argv[3 + i]);
        Pointer p;
        if (!p.load()) {
            std::fprintf(stderr, "window_probe: no XTest\n");
            return 2;
        }
        p.click(d, w, v[0], v[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        DamageReports damage;
        const bool byDamage = damage.load(d);
        const std::int64_t t0 = nowUs();
        p.click(d, w, v[2], v[3]);
        const std::int64_t t = byDamage ? settledByDamage(d, damage, w, v[4], v[5], v[6], v[7], 1500, 20000)
                                        : settledSince(d, w, v[4], v[5], v[6], v[7], 1500, 20000);
        std::printf("reply_ms=%.1f\n", t < 0 ? -1.0 : (t - t0) / 1000.0);
        return t < 0 ? 1 : 0;
    }
    if (what == "wakeups" && argc == 10) {
        const Window w = Window(std::strtoul(argv[2], nullptr, 10));
        const long pid = std::atol(argv[3]);
        int v[6];
        for (int i = 0; i < 6; ++i) v[i] = std::atoi(argv[4 + i]);
        Pointer p;
        if (!p.load()) {
            std::fprintf(stderr, "window_probe: no XTest\n");
            return 2;
        }
        p.click(d, w, v[0], v[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto t0 = std::chrono::steady_clock::now();
        p.click(d, w, v[2], v[3]);
        std::this_thread::sleep_until(t0 + std::chrono::milliseconds(v[4]));
        const long long before = voluntarySwitches(pid);
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(from + std::chrono::milliseconds(v[5]));
        const long long after = voluntarySwitches(pid);
        const double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        if (before < 0 || after < 0) return 1;
        std::printf("wakeups_per_s=%.2f\n", double(after - before) / span);
        std::fflush(stdout);
        // The reply, and anything after it, before the next click.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        return 0;
    }
    std::fprintf(stderr, "usage: window_probe first-frame T0_US | bar WID | reply WID X1 Y1 X2 Y2 RX RY RW RH | "
                         "wakeups WID PID X1 Y1 X2 Y2 FROM_MS SPAN_MS\n");
    return 2;
}
