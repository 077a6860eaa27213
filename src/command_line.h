#pragma once

#include <QString>
#include <QStringList>

namespace pomrick {

// What the command line asks for. Qt's own options (-platform, -style,
// -stylesheet and the rest) are not the program's: QApplication takes them
// out of the arguments before the program reads what is left.
struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    // The usage or version for help and version, the one-line complaint for
    // refuse; each ends with a newline. In the language of the translations
    // installed when the command line was read (translations.h).
    QString text;
};

// Reads `arguments` (the program's name first). With `strict` false, Qt's
// options may still be among them, so only help and version are looked for
// and nothing is refused; that lets them work before there is any display.
CommandLine read_command_line(const QStringList &arguments, bool strict);

} // namespace pomrick
