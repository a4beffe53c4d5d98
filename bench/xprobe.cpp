// xprobe: measures programs from outside, as an X client of the same server, so that nothing in
// the measured process (no mark of ours, no Qt event of its own) decides when the clock stops.
//
//   xprobe startup ROUNDS NAME=EXECUTABLE...
//       Paired rounds, one run of every executable each, in alternating order, after one
//       discarded warm-up round. Per run: the first visible paint (the first DAMAGE of a new
//       top-level window of the process after which the window holds more than one colour),
//       the idle moment (from there on, under 1 ms of CPU in 300 ms, all threads), the CPU used
//       up to it (all threads, ended ones included), then VmHWM, RssAnon and the shared objects
//       mapped. The first NAME is the baseline of the paired ratios, given with their median and
//       their spread (min-max over the rounds).
//       plain:NAME=EXECUTABLE is a window that stays one colour (an empty window): its first
//       DAMAGE counts as its first paint.
//   xprobe compute ROUNDS EXECUTABLE
//       The height stepped in the main window, then a click on the Compute icon to the first DAMAGE
//       on the result fields or the chart; paired with a click on an empty spot of the
//       background to the end of an X round trip.
//   xprobe credits SECONDS XSERVER_PID EXECUTABLE BASELINE
//       The about window's fading credits: the program's and the X server's CPU per wall second,
//       frames on screen (DAMAGE) and wake-ups per second, hidden before it was ever shown,
//       shown, and hidden again after a close; the same figures of BASELINE left idle.
//   xprobe print PROCESSES FOLLOWING EXECUTABLE ACCESS_LOG JOBS_DIR
//       Per process, the first print and FOLLOWING more, each from the "Oui" (Return on the
//       question) to the scheduler's log of the job's document; each beside `lp` of the sheet's
//       own document, to the same log line. One process first, unmeasured.
//
// Every mode prints one JSON object. Positions in the main window are those of its form
// (programme/Tprogramform.ui), from the window's top-left corner.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Main window positions (centres), from its form.
constexpr int kComputeX = 459 + 24, kComputeY = 120 + 24; // Image10
constexpr int kPrintX = 515 + 24, kPrintY = 120 + 24;     // Image11
constexpr int kAboutX = 627 + 24, kAboutY = 120 + 24;     // Image7
// The up and down buttons of EDITTAILLE (the keyboard goes nowhere without a window manager).
constexpr int kHeightButtonX = 248 + 105 - 8, kHeightUpY = 230 + 5, kHeightDownY = 230 + 15;
constexpr int kBackgroundX = 10, kBackgroundY = 480; // no control there
// The result fields and the chart: a Compute repaints them, a blinking cursor in the input
// fields above them does not.
constexpr int kResultsX = 248, kResultsY = 290, kResultsW = 769 - 248, kResultsH = 500 - 290;

constexpr long long kMs = 1000000;

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "xprobe: %s\n", why.c_str());
    std::exit(1);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> tasks(pid_t pid)
{
    std::vector<std::string> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return out;
}

// CPU time of a process, in nanoseconds: all its threads, those that have ended included (the
// process's CPU clock; /proc/PID/stat counts clock ticks, and the live threads' schedstat
// forgets a thread once it ends).
long long cpuNs(pid_t pid)
{
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return 0;
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Voluntary and involuntary context switches of every live thread: the times it woke up.
long long wakeups(pid_t pid)
{
    long long sum = 0;
    for (const std::string &t : tasks(pid)) {
        std::istringstream in(readFile(t + "/status"));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                sum += std::atoll(line.c_str() + line.find(':') + 1);
    }
    return sum;
}

long statusKb(pid_t pid, const char *key)
{
    std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

// Distinct shared objects in the process's address space.
int sharedObjects(pid_t pid)
{
    std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/maps"));
    std::string line;
    std::vector<std::string> seen;
    while (std::getline(in, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const auto base = path.rfind('/');
        if (path.find(".so", base) != std::string::npos)
            seen.push_back(path);
    }
    std::sort(seen.begin(), seen.end());
    return int(std::unique(seen.begin(), seen.end()) - seen.begin());
}

pid_t parentOf(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream in(stat.substr(close + 2));
    char state;
    pid_t ppid = 0;
    in >> state >> ppid;
    return ppid;
}

bool descendsFrom(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = parentOf(pid))
        if (pid == ancestor)
            return true;
    return false;
}

int ignoreXErrors(Display *, XErrorEvent *) { return 0; }

struct Window_ {
    Window id = 0;
    Damage damage = 0;
    bool mapped = false;
    bool painted = false;
    bool dirty = false;
    long long lastDamage = 0;
};

// One launched process and the top-level windows it maps.
class Probe {
public:
    explicit Probe(Display *dpy) : m_dpy(dpy), m_root(DefaultRootWindow(dpy))
    {
        int error = 0;
        if (!XDamageQueryExtension(dpy, &m_damageEvent, &error))
            fail("the X server has no DAMAGE extension");
        int major = 0, minor = 0;
        if (!XTestQueryExtension(dpy, &error, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        m_pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
        XSelectInput(dpy, m_root, SubstructureNotifyMask);
        XSync(dpy, False);
    }

    ~Probe() { stop(); }

    void launch(const std::string &exe)
    {
        drain();
        m_windows.clear();
        m_start = nowNs();
        m_pid = fork();
        if (m_pid < 0)
            fail("fork failed");
        if (m_pid == 0) {
            setpgid(0, 0);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        setpgid(m_pid, m_pid);
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(-m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            usleep(10000);
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = 0;
        drain();
        m_windows.clear();
    }

    bool alive() const { return m_pid > 0 && kill(m_pid, 0) == 0; }
    pid_t pid() const { return m_pid; }
    long long start() const { return m_start; }

    // Handles the X events that arrive within `waitNs`; returns the DAMAGE events seen, each
    // with its window and rectangle, through `onDamage` if given.
    template <class F> void pump(long long waitNs, F onDamage)
    {
        if (!XPending(m_dpy)) {
            const int fd = ConnectionNumber(m_dpy);
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{time_t(waitNs / 1000000000LL), suseconds_t(waitNs % 1000000000LL / 1000)};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
            const long long at = nowNs();
            if (e.type == CreateNotify && e.xcreatewindow.parent == m_root) {
                Window_ w;
                w.id = e.xcreatewindow.window;
                w.damage = XDamageCreate(m_dpy, w.id, XDamageReportRawRectangles);
                m_windows[w.id] = w;
            } else if (e.type == MapNotify && m_windows.count(e.xmap.window)) {
                if (belongs(e.xmap.window))
                    m_windows[e.xmap.window].mapped = true;
                else
                    m_windows.erase(e.xmap.window);
            } else if (e.type == UnmapNotify && m_windows.count(e.xunmap.window)) {
                m_windows[e.xunmap.window].mapped = false;
            } else if (e.type == DestroyNotify) {
                m_windows.erase(e.xdestroywindow.window);
            } else if (e.type == m_damageEvent + XDamageNotify) {
                const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(e);
                auto it = m_windows.find(d.drawable);
                if (it == m_windows.end() || !it->second.mapped)
                    continue;
                it->second.dirty = true;
                it->second.lastDamage = at;
                onDamage(it->second, d, at);
            }
        }
    }
    void pump(long long waitNs)
    {
        pump(waitNs, [](const Window_ &, const XDamageNotifyEvent &, long long) {});
    }

    // Newly damaged windows that were one colour: looked at again.
    std::optional<long long> checkPainted(Window_ &w, bool plain = false)
    {
        if (!w.dirty || w.painted)
            return std::nullopt;
        w.dirty = false;
        if (plain) {
            w.painted = true;
            return w.lastDamage;
        }
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_dpy, w.id, &a) || a.map_state != IsViewable)
            return std::nullopt;
        XImage *image =
            XGetImage(m_dpy, w.id, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!image)
            return std::nullopt;
        const unsigned long first = XGetPixel(image, 0, 0);
        bool many = false;
        for (int y = 0; y < a.height && !many; ++y)
            for (int x = 0; x < a.width && !many; ++x)
                many = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
        if (!many)
            return std::nullopt;
        w.painted = true;
        return w.lastDamage;
    }

    std::map<Window, Window_> &windows() { return m_windows; }
    Display *display() const { return m_dpy; }

    // The first mapped window of the process, waited for up to `timeoutNs`, painted or not.
    Window_ *waitWindow(long long timeoutNs, Window except = 0)
    {
        const long long until = nowNs() + timeoutNs;
        while (nowNs() < until) {
            for (auto &[id, w] : m_windows)
                if (w.mapped && id != except)
                    return &w;
            pump(5 * kMs);
        }
        return nullptr;
    }

    // Waits until the process used under 1 ms of CPU in 300 ms; false after `timeoutNs`.
    bool waitIdle(long long timeoutNs)
    {
        const long long until = nowNs() + timeoutNs;
        while (nowNs() < until) {
            const long long cpu0 = cpuNs(m_pid);
            const long long t0 = nowNs();
            while (nowNs() - t0 < 300 * kMs)
                pump(5 * kMs);
            if (cpuNs(m_pid) - cpu0 < kMs)
                return true;
        }
        return false;
    }

    void move(Window w, int x, int y)
    {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(m_dpy, w, m_root, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(m_dpy, -1, rx, ry, 0);
    }
    void click(Window w, int x, int y)
    {
        move(w, x, y);
        XTestFakeButtonEvent(m_dpy, 1, True, 0);
        XTestFakeButtonEvent(m_dpy, 1, False, 0);
        XFlush(m_dpy);
    }
    void key(KeySym sym)
    {
        const KeyCode code = XKeysymToKeycode(m_dpy, sym);
        XTestFakeKeyEvent(m_dpy, code, True, 0);
        XTestFakeKeyEvent(m_dpy, code, False, 0);
        XFlush(m_dpy);
    }

private:
    // A window of the launched process: its _NET_WM_PID is the process or a child of it; a
    // window without that property is taken too (nothing else runs on this server).
    bool belongs(Window w)
    {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char *data = nullptr;
        bool ok = true;
        if (XGetWindowProperty(m_dpy, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n,
                               &after, &data) == Success &&
            data && n == 1 && format == 32)
            ok = descendsFrom(pid_t(*reinterpret_cast<unsigned long *>(data)), m_pid);
        if (data)
            XFree(data);
        return ok;
    }

    void drain()
    {
        XSync(m_dpy, False);
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
        }
    }

    Display *m_dpy;
    Window m_root;
    Atom m_pidAtom;
    int m_damageEvent = 0;
    pid_t m_pid = 0;
    long long m_start = 0;
    std::map<Window, Window_> m_windows;
};

struct Startup {
    double paintMs = 0, idleMs = 0, cpuMs = 0;
    long hwmKb = 0, anonKb = 0;
    int objects = 0;
};

// One start-up, from fork to idle; the process is ended afterwards.
bool startupOnce(Probe &probe, const std::string &exe, bool plain, Startup &out)
{
    probe.launch(exe);
    std::optional<long long> painted;
    std::vector<std::pair<long long, long long>> samples; // (time, CPU)
    std::size_t candidate = 0;
    const long long until = probe.start() + 30000 * kMs;
    while (nowNs() < until) {
        probe.pump(2 * kMs);
        if (!painted)
            for (auto &[id, w] : probe.windows())
                if (auto at = probe.checkPainted(w, plain)) {
                    painted = at;
                    break;
                }
        if (!probe.alive())
            break;
        samples.emplace_back(nowNs(), cpuNs(probe.pid()));
        if (!painted)
            continue;
        // The idle moment: the first sample from the first visible paint on after which the
        // next 300 ms cost under 1 ms of CPU.
        while (candidate < samples.size() && samples[candidate].first < *painted)
            ++candidate;
        for (; candidate < samples.size(); ++candidate) {
            const auto &[t, cpu] = samples[candidate];
            const auto idleFrom = t; // clang before 16 cannot capture a structured binding
            const auto later =
                std::find_if(samples.begin() + long(candidate), samples.end(),
                             [&](const auto &s) { return s.first >= idleFrom + 300 * kMs; });
            if (later == samples.end())
                break;
            if (later->second - cpu < kMs) {
                out.paintMs = double(*painted - probe.start()) / 1e6;
                out.idleMs = double(t - probe.start()) / 1e6;
                out.cpuMs = double(cpu) / 1e6;
                out.hwmKb = statusKb(probe.pid(), "VmHWM:");
                out.anonKb = statusKb(probe.pid(), "RssAnon:");
                out.objects = sharedObjects(probe.pid());
                probe.stop();
                return true;
            }
        }
    }
    probe.stop();
    return false;
}

template <class T> std::string stats(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2
                              ? double(v[v.size() / 2])
                              : (double(v[v.size() / 2 - 1]) + double(v[v.size() / 2])) / 2;
    char buf[160];
    std::snprintf(buf, sizeof buf, "{\"min\": %.3f, \"median\": %.3f, \"max\": %.3f}",
                  double(v.front()), median, double(v.back()));
    return buf;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The paired ratios of one figure: their median, and their least and greatest.
std::string ratios(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    char buf[120];
    std::snprintf(buf, sizeof buf, "{\"median\": %.4f, \"min\": %.4f, \"max\": %.4f}", median(v),
                  v.front(), v.back());
    return buf;
}

int startupMode(Display *dpy, int rounds, const std::vector<std::string> &names,
                const std::vector<std::string> &exes, const std::vector<bool> &plain)
{
    Probe probe(dpy);
    std::vector<std::vector<Startup>> runs(exes.size());
    // An executable other than the baseline that once fails to show a window and go idle is
    // left out of the following rounds and reported as such; the others go on.
    std::vector<std::string> failed(exes.size());
    for (int r = -1; r < rounds; ++r) {
        for (std::size_t k = 0; k < exes.size(); ++k) {
            // Alternating order: no executable always runs right after the same other one.
            const std::size_t e = r % 2 ? exes.size() - 1 - k : k;
            if (!failed[e].empty())
                continue;
            Startup s;
            if (!startupOnce(probe, exes[e], plain[e], s)) {
                failed[e] = "no visible paint and idle within 30 s";
                if (e == 0)
                    fail(exes[e] + ": " + failed[e]);
                std::fprintf(stderr, "xprobe: %s: %s\n", exes[e].c_str(), failed[e].c_str());
            } else if (r >= 0) {
                runs[e].push_back(s);
            }
        }
    }
    std::printf("{\"rounds\": %d", rounds);
    for (std::size_t e = 0; e < exes.size(); ++e) {
        if (!failed[e].empty()) {
            std::printf(", \"%s\": {\"error\": \"%s\"}", names[e].c_str(), failed[e].c_str());
            continue;
        }
        std::vector<double> paint, idle, cpu, hwm, anon, objects, rPaint, rIdle, rCpu, rHwm, rAnon;
        for (int r = 0; r < rounds; ++r) {
            const Startup &s = runs[e][std::size_t(r)], &b = runs[0][std::size_t(r)];
            paint.push_back(s.paintMs);
            idle.push_back(s.idleMs);
            cpu.push_back(s.cpuMs);
            hwm.push_back(double(s.hwmKb));
            anon.push_back(double(s.anonKb));
            objects.push_back(s.objects);
            rPaint.push_back(s.paintMs / b.paintMs);
            rIdle.push_back(s.idleMs / b.idleMs);
            rCpu.push_back(s.cpuMs / b.cpuMs);
            rHwm.push_back(double(s.hwmKb) / double(b.hwmKb));
            rAnon.push_back(double(s.anonKb) / double(b.anonKb));
        }
        std::printf(", \"%s\": {\"paint_ms\": %s, \"idle_ms\": %s, \"cpu_ms\": %s, "
                    "\"hwm_kb\": %s, \"anon_kb\": %s, \"objects\": %s, \"ratio_paint\": %s, "
                    "\"ratio_idle\": %s, \"ratio_cpu\": %s, \"ratio_hwm\": %s, "
                    "\"ratio_anon\": %s}",
                    names[e].c_str(), stats(paint).c_str(), stats(idle).c_str(), stats(cpu).c_str(),
                    stats(hwm).c_str(), stats(anon).c_str(), stats(objects).c_str(),
                    ratios(rPaint).c_str(), ratios(rIdle).c_str(), ratios(rCpu).c_str(),
                    ratios(rHwm).c_str(), ratios(rAnon).c_str());
    }
    std::printf("}\n");
    return 0;
}

Window_ &startAndWait(Probe &probe, const std::string &exe)
{
    probe.launch(exe);
    Window_ *w = probe.waitWindow(30000 * kMs);
    if (!w || !probe.waitIdle(30000 * kMs))
        fail(exe + ": no window, or never idle");
    return *w;
}

bool intersectsResults(const XDamageNotifyEvent &d)
{
    return d.area.x < kResultsX + kResultsW && d.area.x + d.area.width > kResultsX &&
           d.area.y < kResultsY + kResultsH && d.area.y + d.area.height > kResultsY;
}

// Waits until the result area had no damage for 150 ms.
void waitResultsQuiet(Probe &probe)
{
    long long last = nowNs();
    while (nowNs() - last < 150 * kMs)
        probe.pump(5 * kMs, [&](const Window_ &, const XDamageNotifyEvent &d, long long at) {
            if (intersectsResults(d))
                last = at;
        });
}

int computeMode(Display *dpy, int rounds, const std::string &exe)
{
    Probe probe(dpy);
    Window_ &main = startAndWait(probe, exe);
    const Window w = main.id;
    std::vector<double> compute, roundTrip, ratios;
    for (int r = -1; r < rounds; ++r) {
        // The height one up and one down in turn, so that every Compute changes the texts and
        // the bars.
        probe.click(w, kHeightButtonX, r % 2 ? kHeightUpY : kHeightDownY);
        probe.pump(50 * kMs);
        waitResultsQuiet(probe);
        double c = 0, b = 0;
        for (int half = 0; half < 2; ++half) {
            if ((half == 0) == (r % 2 == 0)) {
                bool seen = false;
                long long at = 0;
                const long long t0 = nowNs();
                probe.click(w, kComputeX, kComputeY);
                while (!seen && nowNs() - t0 < 5000 * kMs)
                    probe.pump(1 * kMs,
                               [&](const Window_ &win, const XDamageNotifyEvent &d, long long t) {
                                   if (!seen && win.id == w && intersectsResults(d)) {
                                       seen = true;
                                       at = t;
                                   }
                               });
                if (!seen)
                    fail("a Compute click left the results as they were");
                c = double(at - t0) / 1e6;
                waitResultsQuiet(probe);
            } else {
                const long long t0 = nowNs();
                probe.click(w, kBackgroundX, kBackgroundY);
                XSync(dpy, False);
                b = double(nowNs() - t0) / 1e6;
                probe.pump(50 * kMs);
            }
        }
        if (r >= 0) {
            compute.push_back(c);
            roundTrip.push_back(b);
            ratios.push_back(c / b);
        }
    }
    probe.stop();
    std::printf("{\"rounds\": %d, \"compute_ms\": %s, \"roundtrip_ms\": %s, \"ratio\": %.4f}\n",
                rounds, stats(compute).c_str(), stats(roundTrip).c_str(), median(ratios));
    return 0;
}

long long serverCpu(pid_t server) { return cpuNs(server); }

struct Period {
    double cpu = 0, serverCpu = 0, frames = 0, wakeups = 0;
};

// One measured period: the process's CPU share, the X server's, the frames put on screen in
// the window `counted` (distinct server times of its DAMAGE events), wake-ups per second.
Period measure(Probe &probe, pid_t server, double seconds, Window counted)
{
    const long long cpu0 = cpuNs(probe.pid()), x0 = serverCpu(server), w0 = wakeups(probe.pid());
    const long long t0 = nowNs();
    long long frames = 0;
    Time lastStamp = 0;
    while (nowNs() - t0 < (long long)(seconds * 1e9))
        probe.pump(5 * kMs, [&](const Window_ &w, const XDamageNotifyEvent &d, long long) {
            if (w.id == counted && d.timestamp != lastStamp) {
                lastStamp = d.timestamp;
                ++frames;
            }
        });
    const double wall = double(nowNs() - t0) / 1e9;
    Period p;
    p.cpu = 100.0 * double(cpuNs(probe.pid()) - cpu0) / 1e9 / wall;
    p.serverCpu = 100.0 * double(serverCpu(server) - x0) / 1e9 / wall;
    p.frames = double(frames) / wall;
    p.wakeups = double(wakeups(probe.pid()) - w0) / wall;
    return p;
}

std::string json(const Period &p)
{
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "{\"cpu_percent\": %.3f, \"server_cpu_percent\": %.3f, \"frames_per_s\": %.2f, "
                  "\"wakeups_per_s\": %.1f}",
                  p.cpu, p.serverCpu, p.frames, p.wakeups);
    return buf;
}

int creditsMode(Display *dpy, double seconds, pid_t server, const std::string &exe,
                const std::string &baseline)
{
    Probe probe(dpy);
    Window_ &floorWindow = startAndWait(probe, baseline);
    const Period idle = measure(probe, server, seconds, floorWindow.id);
    probe.stop();

    Window_ &main = startAndWait(probe, exe);
    const Window mainId = main.id;
    const Period before = measure(probe, server, seconds, 0);
    probe.click(mainId, kAboutX, kAboutY);
    Window_ *about = probe.waitWindow(10000 * kMs, mainId);
    if (!about)
        fail("the about window never came");
    const Window aboutId = about->id;
    probe.pump(1000 * kMs);
    const Period shown = measure(probe, server, seconds, aboutId);
    // Closed as the window system closes it.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = aboutId;
    close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, aboutId, False, NoEventMask, &close);
    XFlush(dpy);
    const long long t0 = nowNs();
    while (probe.windows().count(aboutId) && probe.windows()[aboutId].mapped &&
           nowNs() - t0 < 5000 * kMs)
        probe.pump(5 * kMs);
    if (probe.windows().count(aboutId) && probe.windows()[aboutId].mapped)
        fail("the about window did not close");
    probe.pump(1000 * kMs);
    const Period after = measure(probe, server, seconds, aboutId);
    probe.stop();
    std::printf("{\"seconds\": %.1f, \"floor_idle\": %s, \"hidden\": %s, \"shown\": %s, "
                "\"hidden_again\": %s}\n",
                seconds, json(idle).c_str(), json(before).c_str(), json(shown).c_str(),
                json(after).c_str());
    return 0;
}

// Lines in the scheduler's access log that say a job's document arrived.
int documentsLogged(const std::string &log)
{
    std::istringstream in(readFile(log));
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find("Send-Document successful") != std::string::npos ||
            line.find("Print-Job successful") != std::string::npos)
            ++n;
    return n;
}

// Waits for the log to count more than `before` documents; the time it took, or -1.
double waitDocument(const std::string &log, int before, long long t0)
{
    while (nowNs() - t0 < 20000 * kMs) {
        if (documentsLogged(log) > before)
            return double(nowNs() - t0) / 1e6;
        usleep(500);
    }
    return -1;
}

std::string newestPdf(const std::string &dir)
{
    std::string best;
    time_t bestTime = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            const std::string name = e->d_name;
            struct stat st {};
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0 &&
                stat((dir + "/" + name).c_str(), &st) == 0 && st.st_mtime >= bestTime) {
                bestTime = st.st_mtime;
                best = dir + "/" + name;
            }
        }
        closedir(d);
    }
    return best;
}

// One print through the window: the question opened, answered with Return on its default
// button "Oui", timed to the scheduler's log of the document.
double printOnce(Probe &probe, Window main, const std::string &log)
{
    probe.click(main, kPrintX, kPrintY);
    Window_ *question = probe.waitWindow(10000 * kMs, main);
    if (!question)
        fail("the print question never came");
    const Window q = question->id;
    const long long until = nowNs() + 10000 * kMs;
    while (!probe.windows()[q].painted && nowNs() < until) {
        probe.pump(5 * kMs);
        probe.checkPainted(probe.windows()[q]);
    }
    if (!probe.waitIdle(10000 * kMs))
        fail("the program never went idle on the print question");
    const int before = documentsLogged(log);
    const long long t0 = nowNs();
    probe.key(XK_Return);
    const double ms = waitDocument(log, before, t0);
    if (ms < 0)
        fail("the print job never reached the scheduler");
    if (!probe.waitIdle(20000 * kMs))
        fail("the program never went idle after a print");
    return ms;
}

double lpOnce(const std::string &log, const std::string &pdf)
{
    const int before = documentsLogged(log);
    const long long t0 = nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        execlp("lp", "lp", "-s", pdf.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    const double ms = waitDocument(log, before, t0);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("lp did not hand its job to the scheduler");
    return ms;
}

int printMode(Display *dpy, int processes, int following, const std::string &exe,
              const std::string &log, const std::string &jobs)
{
    Probe probe(dpy);
    std::vector<double> first, next, lpFirst, lpNext, ratioFirst, ratioNext;
    std::string pdf;
    for (int p = -1; p < processes; ++p) {
        Window_ &main = startAndWait(probe, exe);
        const Window mainId = main.id;
        for (int i = 0; i <= following; ++i) {
            const double ms = printOnce(probe, mainId, log);
            if (pdf.empty()) {
                // The sheet's own document, once the scheduler has run the first job.
                for (int k = 0; k < 200 && (pdf = newestPdf(jobs)).empty(); ++k)
                    usleep(50000);
                if (pdf.empty())
                    fail("no document of the sheet came out of the queue");
            }
            const double lp = lpOnce(log, pdf);
            if (p < 0)
                continue;
            (i == 0 ? first : next).push_back(ms);
            (i == 0 ? lpFirst : lpNext).push_back(lp);
            (i == 0 ? ratioFirst : ratioNext).push_back(ms / lp);
        }
        probe.stop();
    }
    std::printf("{\"processes\": %d, \"following\": %d, \"first_ms\": %s, \"lp_first_ms\": %s, "
                "\"ratio_first\": %.4f, \"next_ms\": %s, \"lp_next_ms\": %s, "
                "\"ratio_next\": %.4f}\n",
                processes, following, stats(first).c_str(), stats(lpFirst).c_str(),
                median(ratioFirst), stats(next).c_str(), stats(lpNext).c_str(), median(ratioNext));
    return 0;
}

void usage()
{
    std::fprintf(stderr, "usage: xprobe startup ROUNDS NAME=EXECUTABLE...\n"
                         "       xprobe compute ROUNDS EXECUTABLE\n"
                         "       xprobe credits SECONDS XSERVER_PID EXECUTABLE BASELINE\n"
                         "       xprobe print PROCESSES FOLLOWING EXECUTABLE ACCESS_LOG JOBS\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        usage();
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        fail("cannot open the display");
    XSetErrorHandler(ignoreXErrors);
    signal(SIGPIPE, SIG_IGN);
    const std::string mode = argv[1];
    if (mode == "startup") {
        std::vector<std::string> names, exes;
        std::vector<bool> plain;
        for (int i = 3; i < argc; ++i) {
            const char *arg = argv[i];
            plain.push_back(std::strncmp(arg, "plain:", 6) == 0);
            if (plain.back())
                arg += 6;
            const char *eq = std::strchr(arg, '=');
            if (!eq)
                usage();
            names.emplace_back(arg, std::size_t(eq - arg));
            exes.emplace_back(eq + 1);
        }
        if (exes.empty())
            usage();
        return startupMode(dpy, std::atoi(argv[2]), names, exes, plain);
    }
    if (mode == "compute" && argc == 4)
        return computeMode(dpy, std::atoi(argv[2]), argv[3]);
    if (mode == "credits" && argc == 6)
        return creditsMode(dpy, std::atof(argv[2]), pid_t(std::atoi(argv[3])), argv[4], argv[5]);
    if (mode == "print" && argc == 7)
        return printMode(dpy, std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv[5], argv[6]);
    usage();
}
