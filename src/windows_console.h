#pragma once

#include <QString>

#include <cstdio>

namespace pomrick {

// Writes `text` to `stream` (stdout or stderr) of a window program on
// Windows. Such a program starts without a console, and its standard output
// and error lead nowhere unless the caller redirected them: started from a
// console, it writes into that console, in Unicode, so that Japanese text
// reads right whatever the console's code page; redirected, the text goes
// where it was sent, in the system's code page.
void write_to_console(std::FILE *stream, const QString &text);

} // namespace pomrick
