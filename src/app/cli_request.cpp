#include "cli_request.h"

#include "model/html_colour.h"
#include "model/path_names.h"
#include "model/picker_rules.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumifolio {

namespace {

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Fills a path and name pair as an Open dialog would: an existing file, or the refusal given
// (its %1 the file, translated here).
QString pickFile(const QString &given, const char *refusal, QString &path, QString &name)
{
    if (given.isEmpty())
        return QString();
    const QFileInfo info(given);
    if (!info.isFile())
        return QCoreApplication::translate("CommandLine", refusal).arg(given);
    path = absolute(given);
    name = nameAfterLastSeparator(path);
    return QString();
}

QString pickPhotosFolder(const QString &given, CliRequest &r)
{
    r.form.photosFolder = given;
    if (given.isEmpty())
        return QString();
    if (!QFileInfo(given).isDir())
        return QCoreApplication::translate("CommandLine", "The photos folder %1 is not a folder.").arg(given);
    r.settings.photosFolder = absolute(given);
    r.form.photosFolder = r.settings.photosFolder;
    return QString();
}

QString pickHomePage(const QString &given, CliRequest &r)
{
    r.form.homePagePath = given;
    if (given.isEmpty())
        return QString();
    const QString path = absolute(given);
    if (QFileInfo(path).isDir())
        return QCoreApplication::translate("CommandLine", "Save Album As needs a file name, not the folder %1.")
            .arg(given);
    // A folder that does not exist yet is offered to be made before the build.
    const QString folder = folderBeforeLastSeparator(path);
    r.settings.homePagePath = path;
    r.settings.homePageName = nameAfterLastSeparator(path);
    r.settings.albumFolder = folder;
    r.form.homePagePath = path;
    return QString();
}

// Without --background the saved default stands; --background "" builds without one.
QString pickBackground(const QCommandLineParser &parser, CliRequest &r)
{
    const QString given = parser.value(QStringLiteral("background"));
    if (parser.isSet(QStringLiteral("background")) && given.isEmpty())
        r.form.design.backImage.clear();
    if (given.isEmpty()) {
        const QString saved = r.form.design.backImage;
        if (!saved.isEmpty() && !QFileInfo(saved).isFile())
            return QCoreApplication::translate(
                       "CommandLine",
                       "The background image %1 saved as the default is not a file that can be read.\n"
                       "Give --background \"\" to build without it, or --background FILE for another.")
                .arg(saved);
        return QString();
    }
    if (!takenAsBackgroundImage(given))
        return QCoreApplication::translate("CommandLine", "The background image %1 is not taken: %2.")
            .arg(given, backgroundImageRequirement());
    QString name;
    return pickFile(given, QT_TRANSLATE_NOOP("CommandLine", "The background image %1 is not a file that can be read."),
                    r.form.design.backImage, name);
}

QString takeColours(const QStringList &assignments, DesignChoices &design)
{
    for (const QString &assignment : assignments) {
        const QString name = assignment.section(QLatin1Char('='), 0, 0);
        const std::optional<quint32> value = fromHtmlColour(assignment.section(QLatin1Char('='), 1));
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
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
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
    if (parser.isSet(QStringLiteral("no-") + name))
        design.photoSize = OriginalPhotoSize;
    if (!parser.isSet(name))
        return QString();
    const std::optional<int> size = plainNumber(parser.value(name));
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
    design.orderByDate = order == QLatin1String("date");
    return QString();
}

} // namespace

namespace {

// The colour names for the usage, wrapped at a blank to the width of its other lines.
QString wrappedColourNames()
{
    constexpr qsizetype Width = 90;
    QString names = QCoreApplication::translate("CommandLine", "NAME is one of %1.")
                        .arg(designColourNames(QCoreApplication::translate("CommandLine", "or")));
    for (qsizetype lineStart = 0; names.size() - lineStart > Width;) {
        const qsizetype blank = names.lastIndexOf(QLatin1Char(' '), lineStart + Width);
        names[blank] = QLatin1Char('\n');
        lineStart = blank + 1;
    }
    return names;
}

// The options of the design in the usage's first lines, one to a line.
QString optionSynopsis()
{
    QString lines;
    for (const DesignOption *option : switchedOptions())
        lines += QCoreApplication::translate("CommandLine", "                           [--%1|--no-%1]\n")
                     .arg(QLatin1String(option->option));
    return lines
        + QCoreApplication::translate(
               "CommandLine", "                           [--photo-size N|--no-photo-size] [--order name|date]\n");
}

// One line per option of the design, saying what it does, then one for the "no-" forms.
QString optionLines()
{
    QString lines;
    for (const DesignOption *option : switchedOptions())
        lines += QStringLiteral("--%1 %2.\n")
                     .arg(QLatin1String(option->option), QCoreApplication::translate("DesignOption", option->help));
    return lines
        + QCoreApplication::translate(
              "CommandLine",
              "A --no- form turns its option off, also when the saved defaults have it on.\n"
              "--photo-size N shows the photos as JPEG copies at most N pixels on their long edge\n"
              "(%1 to %2; 1280, 1600, 2048, 2560 or 3840 suit most screens), turned upright and\n"
              "without the photos' metadata; --no-photo-size or 0 copies the photos as they are.\n"
              "--order date orders the photos of each section by the date they were taken, then by\n"
              "file time and name; --order name orders them by name.\n")
              .arg(SmallestPhotoSize)
              .arg(LargestPhotoSize);
}

} // namespace

QString cliUsage()
{
    return QCoreApplication::translate(
               "CommandLine",
               "Usage: lumifolio-cli build --title TEXT --photos DIR --save-as FILE [--cover FILE]\n"
               "                           [--background FILE] [--sound FILE] [--no-loop] [--cover-page-only]\n"
               "                           [--font Sans-serif|Serif] [--colour NAME=#RRGGBB]... [--yes] [--quiet]\n"
               "                           [--progress] [--full] [--remove-stale] [--verbose]\n"
               "%2"
               "\n"
               "Makes an HTML photo album of the JPEG photos below DIR, with its home page at FILE.\n"
               "%1\n"
               "--yes answers Yes: builds into a folder that is not empty, and makes the folder of FILE\n"
               "if it does not exist. --quiet shows no progress.\n"
               "--progress shows the progress also when standard error is not a terminal, a line a second.\n"
               "--background \"\" builds without the background image saved as the default.\n"
               "--full writes every file again, even those that have not changed since the last build;\n"
               "--remove-stale removes the pages and copies of photos that are no longer in DIR.\n"
               "--verbose names each file of DIR the album leaves out (any but .jpg photos).\n"
               "%3"
               "What is not given (font, colours, background image, options) is the window's saved default.\n")
        .arg(wrappedColourNames(), optionSynopsis(), optionLines());
}

CliParse parseBuildArguments(const QStringList &arguments, const DesignChoices &defaults)
{
    QCommandLineParser parser;
    const QStringList valued = {"title", "photos", "save-as", "cover", "background",
                                "sound", "font",   "colour",  "order", "photo-size"};
    for (const QString &name : valued)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const char *flag :
         {"no-loop", "cover-page-only", "yes", "quiet", "progress", "full", "remove-stale", "verbose", "no-photo-size"})
        parser.addOption(QCommandLineOption(QLatin1String(flag)));
    for (const DesignOption *option : switchedOptions()) {
        parser.addOption(QCommandLineOption(QLatin1String(option->option)));
        parser.addOption(QCommandLineOption(QStringLiteral("no-") + QLatin1String(option->option)));
    }

    CliParse result;
    if (!parser.parse(QStringList{QStringLiteral("lumifolio-cli")} + arguments)) {
        result.usageError = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.usageError = QCoreApplication::translate("CommandLine", "Unexpected argument: %1")
                                .arg(parser.positionalArguments().first());
        return result;
    }
    for (const QString &name : valued) {
        if (name != QLatin1String("colour") && parser.values(name).size() > 1) {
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
    if (parser.isSet(QStringLiteral("font")) && font != QLatin1String("Sans-serif") && font != QLatin1String("Serif")) {
        result.usageError = QCoreApplication::translate("CommandLine", "--font takes Sans-serif or Serif.");
        return result;
    }

    CliRequest r;
    r.form.albumTitle = parser.value(QStringLiteral("title"));
    r.form.design = defaults;
    if (parser.isSet(QStringLiteral("font")))
        r.form.design.fontStyle = font;
    for (const DesignOption *option : switchedOptions()) {
        const QString on = QLatin1String(option->option);
        if (parser.isSet(on) || parser.isSet(QStringLiteral("no-") + on))
            r.form.design.*option->value = parser.isSet(on);
    }
    r.form.loopSound = !parser.isSet(QStringLiteral("no-loop"));
    r.form.coverPageOnly = parser.isSet(QStringLiteral("cover-page-only"));
    r.form.fullBuild = parser.isSet(QStringLiteral("full"));
    r.form.removeStale = parser.isSet(QStringLiteral("remove-stale"));
    r.answerYes = parser.isSet(QStringLiteral("yes"));
    r.quiet = parser.isSet(QStringLiteral("quiet"));
    r.progressOnPipe = parser.isSet(QStringLiteral("progress"));
    r.verbose = parser.isSet(QStringLiteral("verbose"));
    for (const QString &refusal : {takeColours(parser.values(QStringLiteral("colour")), r.form.design),
                                   takePhotoSize(parser, r.form.design), takeOrder(parser, r.form.design)}) {
        if (!refusal.isEmpty()) {
            result.usageError = refusal;
            return result;
        }
    }

    const QString refusals[] = {
        pickPhotosFolder(parser.value(QStringLiteral("photos")), r),
        pickHomePage(parser.value(QStringLiteral("save-as")), r),
        pickFile(parser.value(QStringLiteral("cover")),
                 QT_TRANSLATE_NOOP("CommandLine", "The cover photo %1 is not a file that can be read."),
                 r.settings.coverPhotoPath, r.settings.coverPhotoName),
        pickBackground(parser, r),
        pickFile(parser.value(QStringLiteral("sound")),
                 QT_TRANSLATE_NOOP("CommandLine", "The sound file %1 is not a file that can be read."),
                 r.settings.soundPath, r.settings.soundName),
    };
    for (const QString &refusal : refusals) {
        if (!refusal.isEmpty()) {
            result.pickerRefusal = refusal;
            return result;
        }
    }
    result.request = r;
    return result;
}

} // namespace lumifolio
