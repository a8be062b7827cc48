// lumifolio-cli: makes an album from a terminal with the same engine as the window.

#include "album/build/album_build.h"
#include "cli_options.h"
#include "cli_request.h"
#include "file_size_signal.h"
#include "model/missing_folder.h"
#include "model/program_version.h"
#include "program_translations.h"
#include "settings/preferences.h"
#include "settings/saved_defaults.h"
#include "terminal_host.h"
#include "terminal_notices.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace lumifolio {

namespace {

int usageError(const QString &why)
{
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << "\n\n";
    err << cliUsage();
    return 2;
}

// Prints the usage for -h or --help, the version for -v or --version; whether it was either.
bool answeredAtOnce(const QString &argument)
{
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
        QTextStream(stdout) << cliUsage();
        return true;
    }
    if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
        QTextStream(stdout) << "lumifolio-cli " << ProgramVersion << "\n";
        return true;
    }
    return false;
}

} // namespace

} // namespace lumifolio

int main(int argc, char *argv[])
{
    using namespace lumifolio;
    ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumifolio")); // the window's saved defaults
    installTranslations(QCoreApplication::applicationDirPath());
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return usageError(QString());
    const QString command = arguments.takeFirst();
    if (answeredAtOnce(command == QLatin1String("help") ? QStringLiteral("--help") : command))
        return 0;
    if (command != QLatin1String("build"))
        return usageError(QCoreApplication::translate("CommandLine", "Unknown command: %1").arg(command));
    // "build --help" as "--help": only right after the command, where no option's value can be.
    if (!arguments.isEmpty() && answeredAtOnce(arguments.constFirst()))
        return 0;

    // The design the window would show: its saved defaults, read without writing anything.
    DesignChoices defaults;
    TerminalNotices notices;
    Preferences preferences(Preferences::defaultFolder(), &notices);
    readSavedDesign(preferences, defaults);
    CliParse parse = parseBuildArguments(arguments, defaults);
    if (!parse.pickerRefusal.isEmpty()) {
        QTextStream(stderr) << parse.pickerRefusal << "\n";
        return 1;
    }
    if (!parse.request)
        return usageError(parse.usageError);
    CliRequest &request = *parse.request;
    TerminalHost host(request.answerYes, request.quiet, request.progressOnPipe, request.verbose);
    if (!makeMissingFolder(
            planAlbum(request.album).albumFolder, [&](const QString &question) { return host.ask(question); },
            [&](const QString &refusal) { host.warn(refusal); }))
        return 1;
    const BuildOutcome outcome = createAlbum({request.album, QCoreApplication::applicationDirPath()}, host).outcome;
    // 130, as a shell reports a program that Ctrl+C ended.
    return outcome == BuildOutcome::Completed ? 0 : outcome == BuildOutcome::Cancelled ? 130 : 1;
}
