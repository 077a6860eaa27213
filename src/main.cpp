#include "command_line.h"
#ifdef POMRICK_X11
#include "desktop_entry_x11.h"
#endif
#include "core/icons.h"
#include "form/fonts.h"
#include "form/presented.h"
#include "program.h"
#include "start_messages.h"
#include "translations.h"
#ifdef Q_OS_WASM
#include "web/page.h"
#endif
#ifdef Q_OS_WIN
#include "windows_console.h"
#endif

#include <QApplication>

#include <cstdio>

namespace {

// Under Qt's GTK platform theme (as on GNOME) GTK starts inside the
// program, and its own accessibility bridge would put a second, empty
// application of the same name on the accessibility bus beside Qt's. The
// program opens no GTK windows, so GTK's bridge has nothing to show; GTK
// leaves it off when NO_AT_BRIDGE is 1 as it starts, and nothing but the
// environment tells it so. A value the user set stays as it is.
//
// This is the one change the program makes to its environment. It is made
// first thing in main, while the process has a single thread and neither
// Qt nor GTK has started: nothing can read or change the environment at
// the same moment, which is what makes changing it unsafe later on.
void keep_gtk_accessibility_bridge_off()
{
    if (!qEnvironmentVariableIsSet("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", "1");
}

// Help and version go to standard output and end the program well; a
// refused command line goes to standard error and ends it with status 1.
// Either way no window has been opened.
int finish(const pomrick::CommandLine &command)
{
    const bool refused = command.action == pomrick::CommandLine::Action::refuse;
#ifdef Q_OS_WIN
    pomrick::write_to_console(refused ? stderr : stdout, command.text);
#else
    std::fputs(command.text.toLocal8Bit().constData(), refused ? stderr : stdout);
#endif
    return refused ? 1 : 0;
}

QStringList arguments_of(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    keep_gtk_accessibility_bridge_off();
    using pomrick::QtOptions;
    using Action = pomrick::CommandLine::Action;
    // The whole command line is read before Qt starts, so that help, version
    // and a refusal need no display. They are read again once they can be
    // said in the user's language, which takes an application object.
    const QStringList arguments = arguments_of(argc, argv);
    if (pomrick::read_command_line(arguments, QtOptions::present).action != Action::run) {
        QCoreApplication core(argc, argv);
        const pomrick::Translations translations;
        return finish(pomrick::read_command_line(arguments, QtOptions::present));
    }
#ifdef Q_OS_WASM
    // In a browser the Japanese fonts come from the page, which fetched
    // them while the program loaded.
    const auto page_fonts = pomrick::web::fetch_page_fonts();
#endif

    // Where Qt cannot open a window (no display, a platform that does not
    // exist), the program says so in one line.
    pomrick::StartMessages start_messages;
    QApplication app(argc, argv);
    start_messages.release();
    // Qt's own texts, and what the program says on the command line, in the
    // user's language from here on.
    const pomrick::Translations translations;
    // Qt's platform may leave an option another platform would have taken.
    if (const auto command = pomrick::read_command_line(QApplication::arguments(), QtOptions::taken);
        command.action != Action::run)
        return finish(command);

    QApplication::setApplicationName(QStringLiteral("pomrick"));
    // Matches the installed desktop entry, so that Wayland compositors find
    // the program's name and icon.
    QApplication::setDesktopFileName(QStringLiteral("io.github.pomrick.Pomrick"));
#ifdef POMRICK_X11
    // And X11 window managers find it on each window.
    pomrick::name_desktop_entry_on_x11();
#endif
    QApplication::setWindowIcon(pomrick::program_icon());
    // The main window decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    // Every window of the program is set in the window font; as the
    // application's font, it is also the one a control starts out with, so
    // that no other font is loaded only to be replaced.
#ifdef Q_OS_WASM
    pomrick::web::add_fonts(page_fonts);
#endif
    QApplication::setFont(pomrick::window_fonts().window);
#ifdef Q_OS_WASM
    const auto window = pomrick::show_main_window([] { return pomrick::make_page_window(); });
#else
    const auto window = pomrick::show_main_window([] { return pomrick::make_main_window(); });
#endif
    const int exit_code = QApplication::exec();
    // Put away as every window is, before it is taken down with its frame
    // perhaps not yet shown (see hide_presented).
    pomrick::form::hide_presented(*window);
    return exit_code;
}
