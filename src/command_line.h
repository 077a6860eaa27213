#pragma once

#include <QString>
#include <QStringList>

namespace pomrick {

// What the command line asks for. Qt's own options (-platform, -style,
// -stylesheet and the rest) are not the program's: QApplication takes them
// out of the arguments.
struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    // The usage or version for help and version, the one-line complaint for
    // refuse; each ends with a newline. In the language of the translations
    // installed when the command line was read (translations.h).
    QString text;
};

// Whether Qt's own options may still be among the arguments.
enum class QtOptions {
    // The command line as the program was given it, before there is any
    // application object (or any display): Qt's options and their values
    // are passed over, left for QApplication to take.
    present,
    // What QApplication left: an option still there is not one this Qt
    // took, such as an X11 option on Wayland.
    taken,
};

// Reads `arguments` (the program's name first). Anything that is neither
// the program's option nor Qt's is refused, naming the first such argument
// as it was typed; a refused command line is refused whatever else it asks
// for. Otherwise help comes before version.
CommandLine read_command_line(const QStringList &arguments, QtOptions qt);

} // namespace pomrick
