/*
 * Turns the arguments after "build" into a filled CliRequest, or into the first reason not to.
 * parseBuildArguments() checks the form of the command first, then copies the saved defaults into
 * the request and lets the options given overwrite them. The helpers named take change the design
 * and those named pick look at the file system; each returns an empty string when content and a
 * translated refusal otherwise. A refusal may leave the local request half changed, which does no
 * harm because it is then dropped.
 */
#include "cli_request.h"

#include "cli_options.h"

#include "model/html_colour.h"
#include "model/picker_rules.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumifolio {

namespace {

// A relative path is taken from the current folder: "../a/./b.html" given in /x/y becomes
// "/x/a/b.html". Nothing has to exist there, which pickHomePage() needs for a page not built yet.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Fills a path and name pair as an Open dialog would: an existing file, or the refusal given
// (its %1 the file, translated here).
QString pickFile(const QString &given, const char *refusal, QString &path)
{
    // An option left out and one given as "" both arrive empty; path then keeps its value and
    // nothing is refused.
    if (given.isEmpty())
        return QString();
    const QFileInfo info(given);
    // A link to a file counts as a file, as QFileInfo follows links. The refusal shows the path as
    // it was typed, not the absolute one.
    if (!info.isFile())
        return QCoreApplication::translate("CommandLine", refusal).arg(given);
    path = absolute(given);
    return QString();
}

QString pickPhotosFolder(const QString &given, CliRequest &r)
{
    if (given.isEmpty())
        return QString();
    if (!QFileInfo(given).isDir())
        return QCoreApplication::translate("CommandLine", "The photos folder %1 is not a folder.").arg(given);
    r.album.photosFolder = absolute(given);
    return QString();
}

QString pickHomePage(const QString &given, CliRequest &r)
{
    if (given.isEmpty())
        return QString();
    const QString path = absolute(given);
    // An existing file is accepted here, since building over an earlier album names the same page
    // again.
    if (QFileInfo(path).isDir())
        return QCoreApplication::translate("CommandLine", "Save Album As needs a file name, not the folder %1.")
            .arg(given);
    // A folder that does not exist yet is offered to be made before the build.
    r.album.homePagePath = path;
    return QString();
}

// Without --background the saved default stands; --background "" builds without one.
QString pickBackground(const QCommandLineParser &parser, CliRequest &r)
{
    // value() is empty both without the option and with "", so isSet() has to tell the two apart.
    const QString given = parser.value(QStringLiteral("background"));
    if (parser.isSet(QStringLiteral("background")) && given.isEmpty())
        r.album.design.backImage.clear();
    // After --background "" the saved path is already cleared, so the check below passes. The
    // saved image is checked only when it would be used: one that has vanished does not stop a
    // build that names another.
    if (given.isEmpty()) {
        const QString saved = r.album.design.backImage;
        if (!saved.isEmpty() && !QFileInfo(saved).isFile())
            return QCoreApplication::translate(
                       "CommandLine",
                       "The background image %1 saved as the default is not a file that can be read.\n"
                       "Give --background \"\" to build without it, or --background FILE for another.")
                .arg(saved);
        return QString();
    }
    // This rule comes before the test for existence, so a file that breaks it gets this reason
    // even when it is missing too.
    if (!takenAsBackgroundImage(given))
        return QCoreApplication::translate("CommandLine", "The background image %1 is not taken: %2.")
            .arg(given, backgroundImageRequirement());
    return pickFile(given, QT_TRANSLATE_NOOP("CommandLine", "The background image %1 is not a file that can be read."),
                    r.album.design.backImage);
}

// Applies the assignments in the order given, so the last one for a colour wins.
QString takeColours(const QStringList &assignments, DesignChoices &design)
{
    for (const QString &assignment : assignments) {
        // The split is at the first "=" only: "a=b=c" gives the name "a" and the value "b=c",
        // which then has to be a colour as a whole.
        const QString name = assignment.section(QLatin1Char('='), 0, 0);
        const std::optional<quint32> value = fromHtmlColour(assignment.section(QLatin1Char('='), 1));
        // Stays false for an unknown name and for a value that is no colour alike; one message
        // answers both.
        bool known = false;
        for (const DesignColour &colour : designColours()) {
            if (name == QLatin1String(colour.name) && value) {
                design.*colour.value = *value;
                known = true;
            }
        }
        if (!known)
            return QCoreApplication::translate("CommandLine",
                                               "--colour takes NAME=#RRGGBB with a NAME of %1, not \"%2\".")
                .arg(designColourNames(QCoreApplication::translate("CommandLine", "or")), assignment);
    }
    return QString();
}

// The options of the design that the command line turns on and off with a switch of their own.
std::vector<const DesignOption *> switchedOptions()
{
    // The pointers lead into the list behind designOptions(), so that list has to outlive them and
    // must not be a temporary.
    std::vector<const DesignOption *> switched;
    for (const DesignOption &option : designOptions()) {
        if (option.option)
            switched.push_back(&option);
    }
    return switched;
}

// A number on the command line is plain decimal digits: toInt() alone would also take a sign
// and blanks around them.
std::optional<int> plainNumber(const QString &text)
{
    // all_of() is true for an empty text, hence the separate test. The comparison takes ASCII
    // digits only, while QChar::isDigit() would also take those of other scripts.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // Digits alone are not enough: "99999999999" passes the test above but does not fit an int, so
    // toInt() reports failure and the result is empty.
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return digitsOnly && isNumber ? std::optional<int>(number) : std::nullopt;
}

// --photo-size N and --no-photo-size; without either the saved default stands.
QString takePhotoSize(const QCommandLineParser &parser, DesignChoices &design)
{
    const QString name = QStringLiteral("photo-size");
    if (parser.isSet(name) && parser.isSet(QStringLiteral("no-") + name))
        return QCoreApplication::translate("CommandLine", "--photo-size and --no-photo-size are given together.");
    // With --no-photo-size the function ends at the next test, because both options together were
    // refused above.
    if (parser.isSet(QStringLiteral("no-") + name))
        design.photoSize = OriginalPhotoSize;
    if (!parser.isSet(name))
        return QString();
    const std::optional<int> size = plainNumber(parser.value(name));
    // The empty result is tested before it is read. --photo-size "" ends up here as well, since it
    // is set but holds no number.
    if (!size || !isPhotoSize(*size))
        return QCoreApplication::translate(
                   "CommandLine",
                   "--photo-size takes 0 (the photos as they are) or a long edge of %1 to %2 pixels, "
                   "not \"%3\".")
            .arg(SmallestPhotoSize)
            .arg(LargestPhotoSize)
            .arg(parser.value(name));
    design.photoSize = *size;
    return QString();
}

// --order name|date; without it the saved default stands.
QString takeOrder(const QCommandLineParser &parser, DesignChoices &design)
{
    const QString name = QStringLiteral("order");
    if (!parser.isSet(name))
        return QString();
    const QString order = parser.value(name);
    if (order != QLatin1String("name") && order != QLatin1String("date"))
        return QCoreApplication::translate("CommandLine", "--order takes name or date, not \"%1\".").arg(order);
    // Assigned for both words, so that --order name also turns off a saved order by date.
    design.orderByDate = order == QLatin1String("date");
    return QString();
}

} // namespace

CliParse parseBuildArguments(const QStringList &arguments, const DesignChoices &defaults)
{
    QCommandLineParser parser;
    const QList<QCommandLineOption> options = buildOptions();
    parser.addOptions(options);

    CliParse result;
    // parse() skips the first entry as the program's name, so one is put in front; without it the
    // first real argument would be lost. Unlike process(), it reports an error to the caller and
    // does not end the program.
    if (!parser.parse(QStringList{QStringLiteral("lumifolio-cli")} + arguments)) {
        result.usageError = parser.errorText();
        return result;
    }
    // Typically a value with blanks that was not quoted: --title My album leaves "album" over.
    if (!parser.positionalArguments().isEmpty()) {
        result.usageError = QCoreApplication::translate("CommandLine", "Unexpected argument: %1")
                                .arg(parser.positionalArguments().first());
        return result;
    }
    // Given empty, they are refused as the window refuses an empty box; not given, the command
    // is not one.
    for (const char *required : {"title", "photos", "save-as"}) {
        if (!parser.isSet(QLatin1String(required))) {
            result.usageError = QCoreApplication::translate("CommandLine", "--%1 is missing: every build needs it.")
                                    .arg(QLatin1String(required));
            return result;
        }
    }
    for (const QCommandLineOption &option : options) {
        const QString name = option.names().constFirst();
        // value() returns the last of several values, so an earlier one would be dropped without a
        // word. Only --colour may repeat; a switch given twice means the same as once.
        if (!option.valueName().isEmpty() && name != QLatin1String("colour") && parser.values(name).size() > 1) {
            result.usageError = QCoreApplication::translate("CommandLine", "--%1 is given more than once.").arg(name);
            return result;
        }
    }
    for (const DesignOption *option : switchedOptions()) {
        const QString on = QLatin1String(option->option);
        if (parser.isSet(on) && parser.isSet(QStringLiteral("no-") + on)) {
            result.usageError =
                QCoreApplication::translate("CommandLine", "--%1 and --no-%1 are given together.").arg(on);
            return result;
        }
    }
    const QString font = parser.value(QStringLiteral("font"));
    // The comparison is exact, capitals included: "serif" is refused.
    if (parser.isSet(QStringLiteral("font")) && font != QLatin1String("Sans-serif") && font != QLatin1String("Serif")) {
        result.usageError = QCoreApplication::translate("CommandLine", "--font takes Sans-serif or Serif.");
        return result;
    }

    CliRequest r;
    r.album.albumTitle = parser.value(QStringLiteral("title"));
    // The defaults have to go in before any option is applied, or they would overwrite what the
    // command line asked for.
    r.album.design = defaults;
    if (parser.isSet(QStringLiteral("font")))
        r.album.design.fontStyle = font;
    for (const DesignOption *option : switchedOptions()) {
        const QString on = QLatin1String(option->option);
        // With a saved default of on, --no-x makes the condition true and isSet("x") false, so the
        // value turns off. With neither switch the saved value stays.
        if (parser.isSet(on) || parser.isSet(QStringLiteral("no-") + on))
            r.album.design.*option->value = parser.isSet(on);
    }
    // These settings have no saved default here: a switch left out means the plain value, and the
    // sound loops unless told otherwise.
    r.album.loopSound = !parser.isSet(QStringLiteral("no-loop"));
    r.album.coverPageOnly = parser.isSet(QStringLiteral("cover-page-only"));
    r.album.fullBuild = parser.isSet(QStringLiteral("full"));
    r.album.removeStale = parser.isSet(QStringLiteral("remove-stale"));
    r.answerYes = parser.isSet(QStringLiteral("yes"));
    r.quiet = parser.isSet(QStringLiteral("quiet"));
    r.progressOnPipe = parser.isSet(QStringLiteral("progress"));
    r.verbose = parser.isSet(QStringLiteral("verbose"));
    // All three run before the loop looks at their answers, and the first refusal in this order is
    // the one reported.
    for (const QString &refusal : {takeColours(parser.values(QStringLiteral("colour")), r.album.design),
                                   takePhotoSize(parser, r.album.design), takeOrder(parser, r.album.design)}) {
        if (!refusal.isEmpty()) {
            result.usageError = refusal;
            return result;
        }
    }

    // The file system is looked at only from here on, after the usage errors are ruled out. These
    // refusals go into pickerRefusal, which main() prints without the usage and answers with exit
    // code 1, not 2.
    const QString refusals[] = {
        pickPhotosFolder(parser.value(QStringLiteral("photos")), r),
        pickHomePage(parser.value(QStringLiteral("save-as")), r),
        pickFile(parser.value(QStringLiteral("cover")),
                 QT_TRANSLATE_NOOP("CommandLine", "The cover photo %1 is not a file that can be read."),
                 r.album.coverPhotoPath),
        pickBackground(parser, r),
        pickFile(parser.value(QStringLiteral("sound")),
                 QT_TRANSLATE_NOOP("CommandLine", "The sound file %1 is not a file that can be read."),
                 r.album.soundPath),
    };
    for (const QString &refusal : refusals) {
        if (!refusal.isEmpty()) {
            result.pickerRefusal = refusal;
            return result;
        }
    }
    // The request is set only here, so a caller that finds it filled knows that no check refused
    // anything.
    result.request = r;
    return result;
}

} // namespace lumifolio
