#include "command_line.h"

#include "core/version.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace pomrick {
namespace {

// The texts of the command line are translated (translations.h): lupdate
// finds them by QT_TRANSLATE_NOOP, and each is looked up as it is used, in
// the catalogues installed by then.
QString translated(const char *source)
{
    return QCoreApplication::translate("CommandLine", source);
}

QString usage()
{
    //: What --help prints; lines of at most 80 columns, a Japanese character
    //: taking two.
    return translated(QT_TRANSLATE_NOOP("CommandLine",
        "Usage: pomrick [Qt options]\n"
        "How many hamsters is your body fat? Weighs your body fat in hamsters and\n"
        "fills the screen with them.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Print this help and exit.\n"
        "  -v, --version  Print the version and exit.\n"
        "\n"
        "Qt's standard options, such as -platform, -style and -stylesheet, are\n"
        "accepted too. See pomrick(1).\n"));
}

// `complaint` (untranslated) names the argument as it was typed, as %1.
CommandLine refuse(const char *complaint, const QString &argument)
{
    return {CommandLine::Action::refuse, translated(complaint).arg(argument)};
}

// The options Qt 6 takes out of the arguments as QApplication starts, each
// with one dash or two; `value` ones take the next argument as their value,
// and `joined` ones also take it joined with "=". The last eight are the X11
// platform's (-geometry, -title and -icon stand for the -qwindow ones
// there).
struct QtOption {
    QLatin1StringView name;
    bool value;
    bool joined = false;
};
constexpr QtOption qt_options[] = {
    {QLatin1StringView("platform"), true},            {QLatin1StringView("platformpluginpath"), true},
    {QLatin1StringView("platformtheme"), true},       {QLatin1StringView("plugin"), true},
    {QLatin1StringView("qwindowgeometry"), true},     {QLatin1StringView("qwindowtitle"), true},
    {QLatin1StringView("qwindowicon"), true},         {QLatin1StringView("session"), true},
    {QLatin1StringView("style"), true, true},         {QLatin1StringView("stylesheet"), true, true},
    {QLatin1StringView("qmljsdebugger"), true, true}, {QLatin1StringView("reverse"), false},
    {QLatin1StringView("testability"), false},        {QLatin1StringView("widgetcount"), false},
    {QLatin1StringView("qdevel"), false},             {QLatin1StringView("qdebug"), false},
    {QLatin1StringView("geometry"), true},            {QLatin1StringView("title"), true},
    {QLatin1StringView("icon"), true},                {QLatin1StringView("display"), true},
    {QLatin1StringView("name"), true},                {QLatin1StringView("visual"), true},
    {QLatin1StringView("nograb"), false},             {QLatin1StringView("dograb"), false},
};

// "-name", "--name" and "--name=value" as "name" and whether a value is
// joined to it; anything else as no name.
struct Option {
    QString name;
    bool joined_value = false;
};

Option option_of(const QString &argument)
{
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--"))
        return {};
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    const qsizetype equals = argument.indexOf(QLatin1Char('='), dashes);
    if (equals < 0)
        return {argument.mid(dashes)};
    return {argument.mid(dashes, equals - dashes), true};
}

// How many arguments from `option` on are Qt's: none where it is not one
// of Qt's options, one for an option with no value or its value joined to
// it, two with its value after it.
int qt_arguments(const Option &option)
{
    const auto found = std::find_if(std::begin(qt_options), std::end(qt_options),
                                    [&option](const QtOption &qt) { return qt.name == option.name; });
    if (found == std::end(qt_options))
        return 0;
    if (option.joined_value)
        return found->joined ? 1 : 0;
    return found->value ? 2 : 1;
}

} // namespace

CommandLine read_command_line(const QStringList &arguments, QtOptions qt)
{
    bool help = false;
    bool version = false;
    bool options_over = false; // after "--", every argument is a stray one
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const Option option = options_over ? Option{} : option_of(argument);
        if (option.name.isEmpty()) {
            if (!options_over && argument == QLatin1String("--")) {
                options_over = true;
                continue;
            }
            return refuse(QT_TRANSLATE_NOOP("CommandLine", "pomrick: unexpected argument '%1' (see pomrick --help)\n"),
                          argument);
        }
        const bool is_help = option.name == QLatin1String("h") || option.name == QLatin1String("help");
        const bool is_version = option.name == QLatin1String("v") || option.name == QLatin1String("version");
        if (is_help || is_version) {
            if (option.joined_value)
                return refuse(QT_TRANSLATE_NOOP("CommandLine", "pomrick: unexpected value in '%1' (see pomrick --help)\n"),
                              argument);
            help = help || is_help;
            version = version || is_version;
            continue;
        }
        const int qt_own = qt == QtOptions::present ? qt_arguments(option) : 0;
        if (qt_own == 0)
            return refuse(QT_TRANSLATE_NOOP("CommandLine", "pomrick: unknown option '%1' (see pomrick --help)\n"), argument);
        if (qt_own == 2) {
            if (i + 1 == arguments.size())
                return refuse(QT_TRANSLATE_NOOP("CommandLine", "pomrick: option '%1' needs a value (see pomrick --help)\n"),
                              argument);
            ++i; // its value, whatever it looks like
        }
    }
    if (help)
        return {CommandLine::Action::help, usage()};
    if (version)
        return {CommandLine::Action::version, QStringLiteral("pomrick %1\n").arg(QLatin1String(version::text))};
    return {};
}

} // namespace pomrick
