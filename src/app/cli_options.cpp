/*
 * Builds the command line's options as Qt option objects and lays the same objects out as the
 * usage text. buildOptions() joins the fixed options with the pairs of switches that
 * addDesignSwitches() derives from designOptions(), in the order the usage shows them. cliUsage()
 * asks for that list afresh and has optionLine() wrap each entry into two columns. Texts are
 * translated while the list is built, so a translation has to be installed before either function
 * is called.
 */
#include "cli_options.h"

#include "model/design_choices.h"

#include <QCoreApplication>

namespace lumifolio {

namespace {

// The texts of the options are marked with QT_TRANSLATE_NOOP and shown in the user's language.
QString translated(const char *text)
{
    // The lookup goes by context and English text, so the QT_TRANSLATE_NOOP marks have to name
    // this same context; a text that is not found comes back in English.
    return QCoreApplication::translate("CommandLine", text);
}

// An option that takes a value, shown as VALUE after its name.
QCommandLineOption valued(const char *name, const char *valueName, const QString &description)
{
    // Only the value's name is translated here, as the description arrives translated. A value
    // name that is not empty is what makes Qt expect a value after the option.
    return QCommandLineOption(QLatin1String(name), description, translated(valueName));
}

// A help text given as a literal picks this overload; one already put together as a QString, such
// as that of colourHelp(), picks the one above.
QCommandLineOption valued(const char *name, const char *valueName, const char *description)
{
    return valued(name, valueName, translated(description));
}

// Without a value name Qt takes no value for the option. optionLine() and the check for repeated
// options in parseBuildArguments() tell a switch by that empty name.
QCommandLineOption flag(const char *name, const char *description)
{
    return QCommandLineOption(QLatin1String(name), translated(description));
}

QString colourHelp()
{
    // The names are filled in after the translation, so a translated text has to keep its %1.
    return QCoreApplication::translate("CommandLine",
                                       "one of the pages' colours; NAME is one of %1. May be given more than once")
        .arg(designColourNames(QCoreApplication::translate("CommandLine", "or")));
}

QString photoSizeHelp()
{
    // The limits come from the constants that takePhotoSize() also puts into its refusal, so help
    // and refusal name the same range.
    return QCoreApplication::translate(
               "CommandLine",
               "shows the photos as JPEG copies at most N pixels on their long edge (%1 to %2; 1280, 1600, "
               "2048, 2560 or 3840 suit most screens), turned upright and without the photos' metadata; 0 "
               "copies the photos as they are")
        .arg(SmallestPhotoSize)
        .arg(LargestPhotoSize);
}

// The options of the design that have a switch of their own: first the switch away from the
// built-in design, with what it does, then the one back to it.
void addDesignSwitches(QList<QCommandLineOption> &options)
{
    for (const DesignOption &option : designOptions()) {
        // An entry without a switch name gets no options here. switchedOptions() leaves out the
        // same entries, and the two tests have to agree, because the parser is later asked about
        // each name and its "no-" form.
        if (!option.option)
            continue;
        const QString name = QLatin1String(option.option), negated = QStringLiteral("no-") + name;
        const bool onByDefault = option.onByDefault();
        // For an entry named "x" that is on by default, this gives --no-x with offHelp, then --x
        // described as turning --no-x off. If it is off by default, --x comes first with help,
        // then --no-x described as turning --x off.
        const QString away = onByDefault ? negated : name;
        options << QCommandLineOption(
            away, QCoreApplication::translate("DesignOption", onByDefault ? option.offHelp : option.help))
                << QCommandLineOption(onByDefault ? name : negated,
                                      QCoreApplication::translate(
                                          "CommandLine", "turns --%1 off, also when the saved defaults have it on")
                                          .arg(away));
    }
}

// "  --name VALUE" in a column of its own, the help beside it, wrapped to the usage's width.
QString optionLine(const QCommandLineOption &option)
{
    constexpr qsizetype HelpColumn = 28, Width = 92;
    QString line = QStringLiteral("  --") + option.names().constFirst();
    if (!option.valueName().isEmpty())
        line += QLatin1Char(' ') + option.valueName();
    // Padding never cuts: "  --yes" is 7 characters, filled to 27 and followed by a blank, so its
    // help starts at column 28. A name too long for that pushes its own first help word to the
    // right.
    line = line.leftJustified(HelpColumn - 1) + QLatin1Char(' ');
    qsizetype column = line.size();
    for (const QString &word : option.description().split(QLatin1Char(' '))) {
        // A column past HelpColumn means that something already stands on the line. Without this
        // test, a word wider than the whole help column would leave a line without help above it.
        if (column > HelpColumn && column + word.size() > Width) {
            line += QLatin1Char('\n') + QString(HelpColumn, QLatin1Char(' '));
            column = HelpColumn;
        } else if (column > HelpColumn) {
            line += QLatin1Char(' ');
            ++column;
        }
        line += word;
        column += word.size();
    }
    return line + QLatin1Char('\n');
}

} // namespace

QList<QCommandLineOption> buildOptions()
{
    // The parser accepts a new entry as soon as it is listed, but the entry changes nothing until
    // parseBuildArguments() reads its name.
    QList<QCommandLineOption> options{
        valued("title", QT_TRANSLATE_NOOP("CommandLine", "TEXT"),
               QT_TRANSLATE_NOOP("CommandLine", "the album's title, on each of its pages")),
        valued("photos", QT_TRANSLATE_NOOP("CommandLine", "DIR"),
               QT_TRANSLATE_NOOP("CommandLine",
                                 "the folder of the photos: each folder below it that holds photos is a section")),
        valued("save-as", QT_TRANSLATE_NOOP("CommandLine", "FILE"),
               QT_TRANSLATE_NOOP("CommandLine", "the album's home page; the album's folders are made beside it")),
        valued("cover", QT_TRANSLATE_NOOP("CommandLine", "FILE"),
               QT_TRANSLATE_NOOP("CommandLine", "a photo for the home page")),
        valued("background", QT_TRANSLATE_NOOP("CommandLine", "FILE"),
               QT_TRANSLATE_NOOP(
                   "CommandLine",
                   "an image behind the pages; --background \"\" builds without the one saved as the default")),
        valued("sound", QT_TRANSLATE_NOOP("CommandLine", "FILE"),
               QT_TRANSLATE_NOOP("CommandLine", "a sound the pages play")),
        flag("no-loop", QT_TRANSLATE_NOOP("CommandLine", "plays the sound once, not over and over")),
        flag("cover-page-only", QT_TRANSLATE_NOOP("CommandLine", "plays the sound on the home page only")),
        valued("font", QT_TRANSLATE_NOOP("CommandLine", "Sans-serif|Serif"),
               QT_TRANSLATE_NOOP("CommandLine", "the pages' font")),
        valued("colour", QT_TRANSLATE_NOOP("CommandLine", "NAME=#RRGGBB"), colourHelp()),
    };
    addDesignSwitches(options);
    // The photo size is a number, not a setting that is on or off, so its pair is written out here
    // and takePhotoSize() refuses the two together.
    options
        << valued("photo-size", QT_TRANSLATE_NOOP("CommandLine", "N"), photoSizeHelp())
        << flag("no-photo-size", QT_TRANSLATE_NOOP("CommandLine", "copies the photos as they are"))
        << valued("order", QT_TRANSLATE_NOOP("CommandLine", "name|date"),
                  QT_TRANSLATE_NOOP(
                      "CommandLine",
                      "orders the photos of each section by name, or by the date they were taken, then by file "
                      "time and name"))
        << flag("yes",
                QT_TRANSLATE_NOOP("CommandLine",
                                  "answers Yes: builds into a folder that is not empty, and makes the "
                                  "folder of FILE if it does not exist"))
        << flag("quiet", QT_TRANSLATE_NOOP("CommandLine", "shows no progress"))
        << flag("progress",
                QT_TRANSLATE_NOOP("CommandLine",
                                  "shows the progress also when standard error is not a terminal, a line a second"))
        << flag("full",
                QT_TRANSLATE_NOOP("CommandLine",
                                  "writes every file again, even those that have not changed since the last build"))
        << flag("remove-stale",
                QT_TRANSLATE_NOOP("CommandLine", "removes the pages and copies of photos that are no longer in DIR"))
        << flag("verbose",
                QT_TRANSLATE_NOOP("CommandLine", "names each file of DIR the album leaves out (not photos or videos)"));
    return options;
}

QString cliUsage()
{
    QString usage = QCoreApplication::translate(
        "CommandLine",
        "Usage: lumifolio-cli build --title TEXT --photos DIR --save-as FILE [OPTION]...\n"
        "  or:  lumifolio-cli --help | --version\n"
        "\n"
        "Makes an HTML photo album of the photos and videos below DIR, with its home page at FILE.\n"
        "What is not given (font, colours, background image, options) is the window's saved "
        "default.\n"
        "\n"
        "Options:\n");
    for (const QCommandLineOption &option : buildOptions())
        usage += optionLine(option);
    return usage;
}

} // namespace lumifolio
