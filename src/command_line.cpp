#include "command_line.h"

#include "core/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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

// "--name=value" and "-name" as the parser names them: "name".
QString option_name(const QString &argument)
{
    if (!argument.startsWith(QLatin1Char('-')))
        return {};
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

} // namespace

CommandLine read_command_line(const QStringList &arguments, bool strict)
{
    QCommandLineParser parser;
    // "-help" and "-version" are read as the long options, as Qt reads its
    // own single-dash options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help))
        return {CommandLine::Action::help, usage()};
    if (parser.isSet(version))
        return {CommandLine::Action::version, QStringLiteral("pomrick %1\n").arg(QLatin1String(version::text))};
    if (!strict)
        return {};
    // An option that is not the program's is named as it was typed.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().constFirst();
        for (const QString &argument : arguments.mid(1))
            if (option_name(argument) == unknown)
                return {CommandLine::Action::refuse,
                        translated(QT_TRANSLATE_NOOP("CommandLine", "pomrick: unknown option '%1' (see pomrick --help)\n"))
                            .arg(argument)};
    }
    if (!parsed)
        //: %1 is Qt's own message, in the same language.
        return {CommandLine::Action::refuse,
                translated(QT_TRANSLATE_NOOP("CommandLine", "pomrick: %1 (see pomrick --help)\n")).arg(parser.errorText())};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::refuse,
                translated(QT_TRANSLATE_NOOP("CommandLine", "pomrick: unexpected argument '%1' (see pomrick --help)\n"))
                    .arg(parser.positionalArguments().constFirst())};
    return {};
}

} // namespace pomrick
