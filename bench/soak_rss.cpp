// Resident memory across a long run of displays: a thousand cycles of
// calculate, view, close, offscreen, through the same steps as the soak test.
// Prints the resident set after the first cycle and after the last, and
// their ratio; memory that grows with every display shows up here.

#include "display_cycle.h"
#include "program.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace {

// The offscreen platform warns each time a tool window is shown; a thousand
// displays would bury the figures under that line.
void quiet_offscreen(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message != QLatin1String("This plugin does not support raise()"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

long resident_kib()
{
    // The second field of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet_offscreen);
    QApplication app(argc, argv);
    const auto owner = pomrick::make_main_window([] {});
    pomrick::percent &main = *owner;
    main.show();

    long after_first = 0;
    for (int n = 0; n < 1000; ++n) {
        pomrick::testing::enter_cycle_inputs(main, n);
        if (!pomrick::testing::run_display_cycle(main, pomrick::testing::Closing(n % pomrick::testing::closing_paths))) {
            std::fprintf(stderr, "soak_rss: the count dialog did not come up in cycle %d\n", n);
            return 1;
        }
        if (n == 0)
            after_first = resident_kib();
    }
    const long after_last = resident_kib();
    std::printf("{\"rss_after_1_kib\": %ld, \"rss_after_1000_kib\": %ld, \"ratio\": %.4f}\n", after_first, after_last,
                double(after_last) / double(after_first));
    return 0;
}
