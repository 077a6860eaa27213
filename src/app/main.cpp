#include "app/icons.h"
#include "measure/percent.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without any display Qt aborts with a long message about platform plugins;
// say it in one line instead.
bool display_available()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!display_available()) {
        std::fputs("pomrick: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    // Under Qt's GTK platform theme (as on GNOME) GTK starts inside the
    // program, and its own accessibility bridge would put a second, empty
    // application of the same name on the accessibility bus beside Qt's. The
    // program opens no GTK windows, so GTK's bridge has nothing to show; GTK
    // leaves it off when NO_AT_BRIDGE is 1 at its start. A value the user set
    // stays as it is.
    if (!qEnvironmentVariableIsSet("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pomrick"));
    // Matches the installed desktop entry, so that Wayland compositors find
    // the program's name and icon.
    QApplication::setDesktopFileName(QStringLiteral("io.github.pomrick.Pomrick"));
    QApplication::setWindowIcon(pomrick::program_icon());
    // The main window decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    pomrick::percent window;
    window.show();
    return QApplication::exec();
}
