// Preloaded into a program under test (LD_PRELOAD) to see, from outside its
// code, when a key press reaches it and when its pixels go to the X server.
// Every hooked call passes straight on to libxcb; the hook only appends a
// line with a CLOCK_MONOTONIC time in nanoseconds to the file named by
// POMRICK_XLOG:
//
//   key    KEYCODE NS                   a KeyPress event handed to the program
//   map    WINDOW NS                    a MapNotify event handed to the program
//   expose WINDOW NS                    an Expose event handed to the program
//   put    shm|core DRAWABLE W H X Y NS an image put request issued
//   sent   NS                           the first write to the X server's
//                                       socket after a put: the put is sent
//   rss    VMHWM_KIB VMRSS_KIB          the process's memory at its first put
//                                       into the first window exposed
//
// With POMRICK_XLOG_SMAPS set, /proc/self/smaps is copied to the file it
// names at that same put, to see which mappings the memory is in.
//   create WINDOW W H NS                a window created (request issued)
//   mapreq WINDOW NS                    a window asked to be mapped
//   reply  WAITED_NS NS                 a wait of over 0.1 ms for a reply
//                                       from the server, stamped at its end
//
// The key, put and sent lines (with pomrick_exec_stamp's exec line) time the
// figures; the others show where the time between them goes.
//
// Events are stamped where Qt's event reader takes them from libxcb, which
// is as early as the program itself can know of them. Without POMRICK_XLOG
// nothing is written.
//
// No libxcb headers: the hooks declare the few types they pass through, so
// the library builds without the extension packages' headers.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" struct xcb_connection_t;

namespace {

struct VoidCookie {
    unsigned int sequence;
};

struct GenericEvent {
    std::uint8_t response_type;
    std::uint8_t detail; // the keycode of a key event
    std::uint16_t sequence;
    std::uint32_t word[7];
};

constexpr std::uint8_t key_press = 2;
constexpr std::uint8_t expose = 12;
constexpr std::uint8_t map_notify = 19;

std::int64_t now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int log_fd()
{
    // -2: not opened yet, -1: no log wanted or it cannot be opened.
    static std::atomic<int> fd{-2};
    int current = fd.load(std::memory_order_acquire);
    if (current != -2)
        return current;
    const char *path = std::getenv("POMRICK_XLOG");
    int opened = (path && *path) ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    int expected = -2;
    if (!fd.compare_exchange_strong(expected, opened)) {
        if (opened >= 0)
            close(opened);
        return expected;
    }
    return opened;
}

// One write per line: with O_APPEND the event reader thread and the main
// thread never interleave within a line.
void write_line(const char *text, int length)
{
    const int fd = log_fd();
    if (fd < 0 || length <= 0)
        return;
    ssize_t ignored = write(fd, text, std::size_t(length));
    (void)ignored;
}

// libxcb queues a put in its own buffer and writes it to the socket when
// that fills, at an xcb_flush, or before waiting for a reply; the first
// write to the connection's socket after the put is when the server can
// have it, whoever caused the write. A write made inside the put call itself
// is not counted, so a figure can come out late, never early.
std::atomic<int> x_socket{-1};
std::atomic<bool> put_pending{false};
std::atomic<bool> first_put_done{false};
// The first window to be exposed: the first put into it from then on is the
// first frame a user can see (a put before its expose lands in a window not
// yet on the screen).
std::atomic<std::uint32_t> first_exposed{0};

// The peak and current resident set from /proc/self/status, in KiB.
void log_memory()
{
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (n <= 0)
        return;
    buffer[n] = '\0';
    const auto field = [&buffer](const char *name) -> long {
        const char *at = std::strstr(buffer, name);
        return at ? std::strtol(at + std::strlen(name), nullptr, 10) : -1;
    };
    char line[96];
    write_line(line, std::snprintf(line, sizeof line, "rss %ld %ld\n", field("VmHWM:"), field("VmRSS:")));
}

void copy_smaps()
{
    const char *path = std::getenv("POMRICK_XLOG_SMAPS");
    if (!path || !*path)
        return;
    const int in = open("/proc/self/smaps", O_RDONLY | O_CLOEXEC);
    const int out = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[8192];
    ssize_t n = 0;
    while (in >= 0 && out >= 0 && (n = read(in, buffer, sizeof buffer)) > 0)
        if (write(out, buffer, std::size_t(n)) != n)
            break;
    if (in >= 0)
        close(in);
    if (out >= 0)
        close(out);
}

void log_sent(int fd)
{
    if (fd != x_socket.load(std::memory_order_relaxed) || !put_pending.exchange(false))
        return;
    char line[48];
    write_line(line, std::snprintf(line, sizeof line, "sent %lld\n", static_cast<long long>(now_ns())));
}

void log_put(const char *kind, std::uint32_t drawable, int width, int height, int x, int y)
{
    const std::int64_t t = now_ns();
    char line[128];
    write_line(line, std::snprintf(line, sizeof line, "put %s %u %d %d %d %d %lld\n", kind, drawable, width, height, x,
                                   y, static_cast<long long>(t)));
    put_pending.store(true, std::memory_order_release);
    const std::uint32_t exposed = first_exposed.load(std::memory_order_acquire);
    if (exposed != 0 && drawable == exposed && !first_put_done.exchange(true)) {
        log_memory();
        copy_smaps();
    }
}

void log_event(const GenericEvent *event)
{
    if (!event)
        return;
    const std::uint8_t type = event->response_type & 0x7f;
    const long long t = now_ns();
    char line[96];
    if (type == key_press)
        write_line(line, std::snprintf(line, sizeof line, "key %u %lld\n", unsigned(event->detail), t));
    else if (type == map_notify) // xcb_map_notify_event_t: event, then the window that was mapped
        write_line(line, std::snprintf(line, sizeof line, "map %u %lld\n", unsigned(event->word[1]), t));
    else if (type == expose) { // xcb_expose_event_t: the window comes first
        std::uint32_t none = 0;
        first_exposed.compare_exchange_strong(none, event->word[0], std::memory_order_acq_rel);
        write_line(line, std::snprintf(line, sizeof line, "expose %u %lld\n", unsigned(event->word[0]), t));
    }
}

// The real function: the next definition after this library, or, for a
// library that a plugin brought in with local symbols, that library's own.
void *real(const char *name, const char *library)
{
    if (void *f = dlsym(RTLD_NEXT, name))
        return f;
    if (void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
        void *f = dlsym(handle, name);
        dlclose(handle);
        if (f)
            return f;
    }
    std::fprintf(stderr, "xcb_stamp: %s not found\n", name);
    std::abort();
}

template <typename F> F resolve(std::atomic<F> &slot, const char *name, const char *library)
{
    F f = slot.load(std::memory_order_acquire);
    if (!f) {
        f = reinterpret_cast<F>(real(name, library));
        slot.store(f, std::memory_order_release);
    }
    return f;
}

constexpr const char *libxcb = "libxcb.so.1";
constexpr const char *libxcb_shm = "libxcb-shm.so.0";

void note_socket(xcb_connection_t *c)
{
    using socket_fn = int (*)(xcb_connection_t *);
    static std::atomic<socket_fn> get{nullptr};
    x_socket.store(resolve(get, "xcb_get_file_descriptor", libxcb)(c), std::memory_order_relaxed);
}

} // namespace

extern "C" {

using shm_put_fn = VoidCookie (*)(xcb_connection_t *, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                  std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t,
                                  std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                  std::uint32_t);
using put_fn = VoidCookie (*)(xcb_connection_t *, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t,
                              std::uint16_t, std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t,
                              const std::uint8_t *);
using event_fn = GenericEvent *(*)(xcb_connection_t *);
using create_fn = VoidCookie (*)(xcb_connection_t *, std::uint8_t, std::uint32_t, std::uint32_t, std::int16_t,
                                 std::int16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                 std::uint32_t, std::uint32_t, const void *);
using map_fn = VoidCookie (*)(xcb_connection_t *, std::uint32_t);
using reply_fn = void *(*)(xcb_connection_t *, unsigned int, void **);

#define POMRICK_SHM_PUT(NAME)                                                                                         \
    VoidCookie NAME(xcb_connection_t *c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t total_width,        \
                    std::uint16_t total_height, std::uint16_t src_x, std::uint16_t src_y, std::uint16_t src_width,   \
                    std::uint16_t src_height, std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth,            \
                    std::uint8_t format, std::uint8_t send_event, std::uint32_t shmseg, std::uint32_t offset)        \
    {                                                                                                                 \
        static std::atomic<shm_put_fn> next{nullptr};                                                                 \
        const VoidCookie cookie = resolve(next, #NAME, libxcb_shm)(c, drawable, gc, total_width, total_height,       \
                                                                   src_x, src_y, src_width, src_height, dst_x,        \
                                                                   dst_y, depth, format, send_event, shmseg, offset); \
        note_socket(c);                                                                                               \
        log_put("shm", drawable, src_width, src_height, dst_x, dst_y);                                                \
        return cookie;                                                                                                \
    }

#define POMRICK_PUT(NAME)                                                                                             \
    VoidCookie NAME(xcb_connection_t *c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc,              \
                    std::uint16_t width, std::uint16_t height, std::int16_t dst_x, std::int16_t dst_y,               \
                    std::uint8_t left_pad, std::uint8_t depth, std::uint32_t data_len, const std::uint8_t *data)     \
    {                                                                                                                 \
        static std::atomic<put_fn> next{nullptr};                                                                     \
        const VoidCookie cookie = resolve(next, #NAME, libxcb)(c, format, drawable, gc, width, height, dst_x, dst_y,  \
                                                               left_pad, depth, data_len, data);                      \
        note_socket(c);                                                                                               \
        log_put("core", drawable, width, height, dst_x, dst_y);                                                       \
        return cookie;                                                                                                \
    }

#define POMRICK_EVENT(NAME)                                                                                           \
    GenericEvent *NAME(xcb_connection_t *c)                                                                           \
    {                                                                                                                 \
        static std::atomic<event_fn> next{nullptr};                                                                   \
        GenericEvent *event = resolve(next, #NAME, libxcb)(c);                                                        \
        log_event(event);                                                                                             \
        return event;                                                                                                 \
    }

POMRICK_SHM_PUT(xcb_shm_put_image)
POMRICK_SHM_PUT(xcb_shm_put_image_checked)
POMRICK_PUT(xcb_put_image)
POMRICK_PUT(xcb_put_image_checked)
POMRICK_EVENT(xcb_wait_for_event)
POMRICK_EVENT(xcb_poll_for_event)
POMRICK_EVENT(xcb_poll_for_queued_event)

VoidCookie xcb_create_window(xcb_connection_t *c, std::uint8_t depth, std::uint32_t wid, std::uint32_t parent,
                             std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                             std::uint16_t border_width, std::uint16_t window_class, std::uint32_t visual,
                             std::uint32_t value_mask, const void *value_list)
{
    static std::atomic<create_fn> next{nullptr};
    const long long t = now_ns();
    const VoidCookie cookie = resolve(next, "xcb_create_window", libxcb)(
        c, depth, wid, parent, x, y, width, height, border_width, window_class, visual, value_mask, value_list);
    char line[96];
    write_line(line, std::snprintf(line, sizeof line, "create %u %u %u %lld\n", wid, unsigned(width),
                                   unsigned(height), t));
    return cookie;
}

VoidCookie xcb_map_window(xcb_connection_t *c, std::uint32_t window)
{
    static std::atomic<map_fn> next{nullptr};
    const long long t = now_ns();
    const VoidCookie cookie = resolve(next, "xcb_map_window", libxcb)(c, window);
    char line[64];
    write_line(line, std::snprintf(line, sizeof line, "mapreq %u %lld\n", window, t));
    return cookie;
}

// Every round trip to the server ends here, also those of the extension
// libraries: time the program spends waiting for the X server.
void *xcb_wait_for_reply(xcb_connection_t *c, unsigned int request, void **error)
{
    static std::atomic<reply_fn> next{nullptr};
    const long long start = now_ns();
    void *reply = resolve(next, "xcb_wait_for_reply", libxcb)(c, request, error);
    const long long end = now_ns();
    if (end - start > 100000) {
        char line[64];
        write_line(line, std::snprintf(line, sizeof line, "reply %lld %lld\n", end - start, end));
    }
    return reply;
}

using writev_fn = ssize_t (*)(int, const iovec *, int);
using sendmsg_fn = ssize_t (*)(int, const msghdr *, int);

// Where libxcb writes its requests: plain writes go through writev, and
// through sendmsg when file descriptors travel with them.
ssize_t writev(int fd, const iovec *vector, int count)
{
    static std::atomic<writev_fn> next{nullptr};
    const ssize_t result = resolve(next, "writev", "libc.so.6")(fd, vector, count);
    if (result > 0)
        log_sent(fd);
    return result;
}

ssize_t sendmsg(int fd, const msghdr *message, int flags)
{
    static std::atomic<sendmsg_fn> next{nullptr};
    const ssize_t result = resolve(next, "sendmsg", "libc.so.6")(fd, message, flags);
    if (result > 0)
        log_sent(fd);
    return result;
}

} // extern "C"
