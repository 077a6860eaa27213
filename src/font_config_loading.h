#pragma once

#include <thread>

namespace pomrick {

// Loading the system's font configuration (parsing its files and mapping the
// font caches) takes several milliseconds, and the first window waits for
// it. It needs nothing of Qt, so it runs on a thread of its own while Qt
// loads its platform plugin and connects to the display; the program waits
// for it before it asks for its first font. The configuration is the
// process's one shared configuration, which Qt then finds ready.
class FontConfigLoading {
public:
    // To be made before the application object, on the main thread, with
    // no other thread of the program running.
    FontConfigLoading();
    ~FontConfigLoading();
    FontConfigLoading(const FontConfigLoading &) = delete;
    FontConfigLoading &operator=(const FontConfigLoading &) = delete;

    // Returns once the configuration is loaded. To be called before the
    // program's first font, and on every way out before the application
    // object goes: Qt gives the configuration back then.
    void wait();

private:
    std::thread loading;
};

// Moves the environment variable `name`, if it is set, to the end of the
// environment with the same value. Removing a variable moves every later
// one down a place, and a thread reading the environment meanwhile could
// miss one; a variable that is removed from the last place moves none.
void move_to_end_of_environment(const char *name);

} // namespace pomrick
