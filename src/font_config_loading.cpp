#include "font_config_loading.h"

#include <fontconfig/fontconfig.h>

#include <pthread.h>
#include <sched.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace pomrick {

void move_to_end_of_environment(const char *name)
{
    const char *value = std::getenv(name);
    if (!value)
        return;
    const std::string kept = value;
    ::unsetenv(name);
    ::setenv(name, kept.c_str(), 1); // a new variable goes last
}

namespace {

// A new thread starts on its parent's processor, and Linux may leave it
// there. The main thread meanwhile trades many short requests and replies
// with the display server while Qt connects; woken on that processor, it
// would wait behind the loading thread each time, and start-up would take
// as long as without the thread. Elsewhere the loading thread takes nothing
// from it. Where there is only the one processor, that is where it runs.
void keep_off_this_processor(std::thread &thread)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    const int here = sched_getcpu();
    if (here < 0 || CPU_COUNT(&allowed) < 2 || !CPU_ISSET(here, &allowed))
        return;
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace

FontConfigLoading::FontConfigLoading()
{
    // The loading thread reads the environment and the locale (the
    // configuration's numbers are read in it) while Qt starts, so neither
    // may change under it then.
    // - Qt sets the locale from the environment first thing; set now, Qt
    //   only sets the same one again.
    std::setlocale(LC_ALL, "");
    // - The launcher's startup notification is taken out of the environment
    //   by Qt's X11 platform (and GTK's, under its platform theme) as they
    //   start; from the end of it, no other variable moves.
    move_to_end_of_environment("DESKTOP_STARTUP_ID");
    move_to_end_of_environment("XDG_ACTIVATION_TOKEN");
    // Qt asks for the configuration only once the program has waited for
    // it. Should anything ask sooner, fontconfig loads a second one and
    // keeps one of the two.
    loading = std::thread([] { FcInit(); });
    keep_off_this_processor(loading);
}

FontConfigLoading::~FontConfigLoading()
{
    wait();
}

void FontConfigLoading::wait()
{
    if (loading.joinable())
        loading.join();
}

} // namespace pomrick
