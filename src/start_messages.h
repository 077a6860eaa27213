#pragma once

namespace pomrick {

// Holds back Qt's messages while the application object is made. Where Qt
// cannot start its platform (no display to connect to, a platform plug-in
// that does not exist or cannot connect), it ends the process with a fatal
// message: several lines about plug-ins, then an abort and a core dump.
// Instead the program says in one line that it cannot open a window, with
// Qt's reasons, and ends with status 1. Otherwise the held messages go out
// once the application object is made, as Qt would have written them.
//
// One at a time, on the main thread, made before the application object.
class StartMessages {
public:
    StartMessages();
    ~StartMessages();
    StartMessages(const StartMessages &) = delete;
    StartMessages &operator=(const StartMessages &) = delete;

    // Lets the held messages out and stops holding.
    void release();

private:
    bool holding = true;
};

} // namespace pomrick
