#include "command_line.h"

#include "core/version.h"

#include <QCommandLineParser>

namespace pomrick {
namespace {

const QString usage = QStringLiteral(
    "Usage: pomrick [Qt options]\n"
    "How many hamsters is your body fat? Weighs your body fat in hamsters and\n"
    "fills the screen with them.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print this help and exit.\n"
    "  -v, --version  Print the version and exit.\n"
    "\n"
    "Qt's standard options, such as -platform, -style and -stylesheet, are\n"
    "accepted too. See pomrick(1).\n");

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
        return {CommandLine::Action::help, usage};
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
                        QStringLiteral("pomrick: unknown option '%1' (see pomrick --help)\n").arg(argument)};
    }
    if (!parsed)
        return {CommandLine::Action::refuse, QStringLiteral("pomrick: %1 (see pomrick --help)\n").arg(parser.errorText())};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::refuse,
                QStringLiteral("pomrick: unexpected argument '%1' (see pomrick --help)\n")
                    .arg(parser.positionalArguments().constFirst())};
    return {};
}

} // namespace pomrick
