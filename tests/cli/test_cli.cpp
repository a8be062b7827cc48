#include "settings/preferences.h"
#include "support/phone_files.h"
#include "support/photo_tree.h"
#include "support/planted_fifo.h"
#include "support/program_copy.h"
#include "support/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumifolio;

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void usageErrors_data();
    void usageErrors();
    void helpAndVersionGoToStandardOutput();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void refusals_data();
    void refusals();
    void buildsWithTheDesignGiven();
    void notEmptyFolderIsAnsweredNoWithoutATerminal();
    void saveAsNeverReplacesAPhoto();
    void missingAlbumFolderIsMadeOnYes();
    void failedBuildReportsTheFile();
    void savedDefaultsGiveTheDesign();
    void savedOptionAndItsNoForm();
    void viewerOptions();
    void verboseNamesTheFilesLeftOut();
    void missingSavedBackgroundCanBeCleared();
    void unusableSavedDefaultsAreToldOf_data();
    void unusableSavedDefaultsAreToldOf();
    void unreadablePhotoOrFolderChangesNothing_data();
    void unreadablePhotoOrFolderChangesNothing();
    void stopSignalLeavesAnAlbumTheNextBuildCompletes_data();
    void stopSignalLeavesAnAlbumTheNextBuildCompletes();
    void aStopInTheMiddleOfAConversionLeavesNoHalfVideo();
    void videoLibrariesAreLoadedOnlyForVideos();
    void aPipeAtAnAlbumFileNeitherHangsNorStays_data();
    void aPipeAtAnAlbumFileNeitherHangsNorStays();
    void aFileSizeLimitFailsTheBuildCleanly();
};

namespace {

struct Run {
    int exitCode;
    QString out;
    QString err;
};

// A configuration folder of the tests' own, so that the user's saved defaults stay out.
QString configHome()
{
    static QTemporaryDir folder;
    return folder.path();
}

// Where an ordinary user can run lumifolio-cli from: the build's own folder may be closed to them.
QString cliForOrdinaryUser()
{
    static const ProgramCopy ReachableCopy(LUMIFOLIO_CLI);
    if (ReachableCopy.program().isEmpty())
        qFatal("lumifolio-cli could not be copied for an ordinary user");
    return ReachableCopy.program();
}

// Runs lumifolio-cli with standard input a pipe, as in a script: no terminal to ask on. As
// an ordinary user when asked to, where the tests run as root, so that permissions count. In
// English, whatever the language of the one who runs the tests, unless told the locale's
// variables ("LANG=de_DE.UTF-8").
// inChild runs in the child before the program starts (limits set for it, say).
Run cli(const QStringList &arguments, bool asOrdinaryUser = false, const QStringList &locale = {"LC_ALL=C.UTF-8"},
        const std::function<void()> &inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configHome());
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(variable);
    for (const QString &variable : locale)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process.setProcessEnvironment(environment);
    if (asOrdinaryUser && ::geteuid() == 0)
        process.start("setpriv",
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", cliForOrdinaryUser()}
                          + arguments);
    else
        process.start(LUMIFOLIO_CLI, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("lumifolio-cli did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// So that the ordinary user the build then runs as may read and write all of it.
void openToEveryone(const QString &root)
{
    const auto open = [](const QString &path) {
        QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::Permissions(0x7777) : QFile::Permissions(0x6666));
    };
    open(root);
    QDirIterator everything(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (everything.hasNext())
        open(everything.next());
}

QStringList buildArguments(const PhotoTree &tree)
{
    return {"build", "--title", "Trip", "--photos", tree.photos(), "--save-as", tree.album() + "/index.htm"};
}

} // namespace

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{"make"};
    QTest::newRow("unknown option") << QStringList{"build", "--colour-all", "x"};
    QTest::newRow("colour name") << QStringList{"build", "--colour", "Background=#FFFFFF"};
    QTest::newRow("colour value") << QStringList{"build", "--colour", "LinkColour=red"};
    QTest::newRow("font") << QStringList{"build", "--font", "Comic"};
    QTest::newRow("stray argument") << QStringList{"build", "photos"};
    QTest::newRow("an option and its no- form") << QStringList{"build", "--thumbnails", "--no-thumbnails"};
    QTest::newRow("photo size too small") << QStringList{"build", "--photo-size", "12"};
    QTest::newRow("photo size not a number") << QStringList{"build", "--photo-size", "2k"};
    QTest::newRow("photo size with a sign") << QStringList{"build", "--photo-size", "+1600"};
    QTest::newRow("photo size after a blank") << QStringList{"build", "--photo-size", " 1600"};
    QTest::newRow("photo size before a line end") << QStringList{"build", "--photo-size", "1600\n"};
    QTest::newRow("colour value before a line end") << QStringList{"build", "--colour", "LinkColour=#FF0000\n"};
    QTest::newRow("photo size and its no- form") << QStringList{"build", "--photo-size", "2048", "--no-photo-size"};
    QTest::newRow("order") << QStringList{"build", "--order", "random"};
    QTest::newRow("order by date has no switch") << QStringList{"build", "--order-by-date"};
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("Usage: lumifolio-cli build"));
    QVERIFY(run.out.isEmpty());
}

void TestCli::helpAndVersionGoToStandardOutput()
{
    // Asked of the program, or of its command.
    for (const QStringList &help : {QStringList{"--help"}, {"-h"}, {"help"}, {"build", "--help"}, {"build", "-h"}}) {
        const Run run = cli(help);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("--colour NAME=#RRGGBB"));
    }
    // The version of the build, in the form the manual page's maker reads.
    for (const QStringList &asked : {QStringList{"--version"}, {"-v"}, {"build", "--version"}, {"build", "-v"}}) {
        const Run version = cli(asked);
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QString("lumifolio-cli " LUMIFOLIO_PROJECT_VERSION "\n"));
    }
}

// The language of LC_ALL, else LC_MESSAGES, else LANG; German where it is German, else English.
void TestCli::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed"); // on standard output or error
    QTest::newRow("German LANG, usage") << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"--help"}
                                        << "Aufruf: lumifolio-cli build --title TEXT --photos ORDNER";
    QTest::newRow("German LANG, an option's help")
        << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"--help"}
        << "  --thumbnails              erstellt kleine Kopien der Fotos, die Miniaturbildseiten";
    QTest::newRow("German LC_MESSAGES, unknown command")
        << QStringList{"LC_MESSAGES=de_DE.UTF-8"} << QStringList{"make"} << "Unbekannter Befehl: make\n\nAufruf:";
    QTest::newRow("German LC_ALL over English LANG, refusal")
        << QStringList{"LANG=en_GB.UTF-8", "LC_ALL=de_DE.UTF-8"}
        << QStringList{"build", "--title", "T", "--photos", "/tmp", "--save-as", "/tmp/a.htm", "--cover", "/gone.jpg"}
        << "Das Titelfoto /gone.jpg ist keine lesbare Datei.";
    QTest::newRow("German, a required option left out")
        << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"build", "--photos", "/tmp", "--save-as", "/tmp/a.htm"}
        << "--title fehlt: Jedes Album braucht diese Angabe.";
    QTest::newRow("English LC_MESSAGES over German LANG") << QStringList{"LANG=de_DE.UTF-8", "LC_MESSAGES=en_US.UTF-8"}
                                                          << QStringList{"--help"} << "Usage: lumifolio-cli build";
    QTest::newRow("French: English") << QStringList{"LANG=fr_FR.UTF-8"} << QStringList{"make"}
                                     << "Unknown command: make";
}

void TestCli::speaksTheUsersLanguage()
{
    QFETCH(QStringList, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    const Run run = cli(arguments, false, locale);
    QVERIFY2((run.out + run.err).contains(printed), qPrintable(run.out + run.err));
}

void TestCli::refusals_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty title") << "--title"
                                 << ""
                                 << "Please enter an Album Title";
    QTest::newRow("empty photos") << "--photos"
                                  << ""
                                  << "Please select the Photos folder";
    QTest::newRow("empty save as") << "--save-as"
                                   << ""
                                   << "Please select the Save Album As field";
    QTest::newRow("photos not a folder") << "--photos"
                                         << "/nonexistent/photos"
                                         << "is not a folder";
    QTest::newRow("no such album folder, no answer") << "--save-as"
                                                     << "/nonexistent/album.htm"
                                                     << "The folder /nonexistent does not exist.\nDo you want to "
                                                        "create it?\nNo answer can be read here";
    QTest::newRow("background not gif") << "--background"
                                        << "paper.png"
                                        << R"(must end in "gif")";
    QTest::newRow("background GIF") << "--background"
                                    << "PAPER.GIF"
                                    << R"(must end in "gif")";
    QTest::newRow("missing cover") << "--cover"
                                   << "/nonexistent/cover.jpg"
                                   << "cover photo";
    QTest::newRow("cover not a picture") << "--cover"
                                         << "/etc/passwd"
                                         << "The cover photo /etc/passwd is not a picture.";
    QTest::newRow("sound not a sound") << "--sound"
                                       << "/etc/passwd"
                                       << "The sound file /etc/passwd is not a sound.";
}

void TestCli::refusals()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QString, message);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    QStringList arguments = buildArguments(tree);
    const qsizetype at = arguments.indexOf(option);
    if (at >= 0)
        arguments[at + 1] = value;
    else
        arguments << option << value;
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(QDir(tree.album()).isEmpty());
}

void TestCli::buildsWithTheDesignGiven()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString sound = tree.addFile("tune.mp3", "ID3");
    const Run run = cli(buildArguments(tree) << "--font"
                                             << "Serif"
                                             << "--colour"
                                             << "LinkColour=#00FF00"
                                             << "--colour"
                                             << "BackColour=#102030"
                                             << "--sound" << sound << "--no-loop"
                                             << "--cover-page-only"
                                             << "--background" << programFolder() + "/Themes/paper.gif");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "The album has been created in " + tree.album() + "\n");
    const QString css = readText(tree.album() + "/Styles/styles.css");
    QVERIFY(css.contains("a:hover {text-decoration: underline; color: #00FF00}"));
    QVERIFY(css.contains(R"(.title {font-family: Georgia, "Times New Roman")"));
    QVERIFY(css.contains(R"(url("../Bitmaps/paper.gif"))"));
    const QString home = readText(tree.album() + "/index.htm");
    QVERIFY(home.contains(R"(<body bgcolor = "#102030">)"));
    QVERIFY(home.contains(R"(<embed src=".\Sounds\tune.mp3")") && home.contains(R"(loop="false">)"));
    QVERIFY(!readText(tree.album() + "/Pages/a.htm").contains("<embed"));
}

void TestCli::notEmptyFolderIsAnsweredNoWithoutATerminal()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString notes = tree.addFile("album/notes.txt", "mine");
    const Run refused = cli(buildArguments(tree));
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains("The Album Folder is not empty."));
    QCOMPARE(QDir(tree.album()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"notes.txt"});

    const Run accepted = cli(buildArguments(tree) << "--yes"
                                                  << "--quiet");
    QCOMPARE(accepted.exitCode, 0);
    QCOMPARE(readText(notes), QString("mine"));
    QVERIFY(readText(tree.album() + "/index.htm").startsWith("<html"));
}

// As the window's Save Album As does, a folder that does not exist is made when the answer is Yes.
// The measured case: the home page named as one of the photos, and every question answered yes.
void TestCli::saveAsNeverReplacesAPhoto()
{
    PhotoTree tree;
    const QString photo = tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    QFile original(photo);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    QStringList arguments = buildArguments(tree);
    arguments[arguments.indexOf("--save-as") + 1] = photo;
    const Run run = cli(arguments << "--yes");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(photo + " is not the home page of an album"), qPrintable(run.err));
    QFile after(photo);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    QCOMPARE(QDir(tree.photos() + "/Trip").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

void TestCli::missingAlbumFolderIsMadeOnYes()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString folder = tree.root() + "/Noël/2026";
    QStringList arguments = buildArguments(tree);
    arguments[arguments.indexOf("--save-as") + 1] = folder + "/album.htm";
    QCOMPARE(cli(arguments).exitCode, 1);
    QVERIFY(!QFileInfo::exists(tree.root() + "/Noël"));
    const Run made = cli(arguments << "--yes"
                                   << "--quiet");
    QCOMPARE(made.exitCode, 0);
    QVERIFY(QFileInfo(folder + "/Pages/a.htm").isFile());

    QVERIFY(QFile(tree.root() + "/plain").open(QIODevice::WriteOnly));
    arguments[arguments.indexOf("--save-as") + 1] = tree.root() + "/plain/Zoë/album.htm"; // below a file
    const Run refused = cli(arguments);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("The folder " + tree.root() + "/plain/Zoë can't be created."),
             qPrintable(refused.err));
}

void TestCli::failedBuildReportsTheFile()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    QDir().mkpath(tree.album() + "/Styles/styles.css");
    const Run run = cli(buildArguments(tree) << "--yes");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(tree.album() + "/Styles/styles.css"), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestCli::savedDefaultsGiveTheDesign()
{
    const QString store = configHome() + "/lumifolio";
    Preferences preferences(store);
    preferences.setNumber("LinkColour", 0x00FF00);
    preferences.setText("Font", "Serif");
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    QCOMPARE(cli(buildArguments(tree)).exitCode, 0);
    const QString css = readText(tree.album() + "/Styles/styles.css");
    QVERIFY(css.contains("a:hover {text-decoration: underline; color: #00FF00}"));
    QVERIFY(css.contains("Georgia"));
    QCOMPARE(preferences.number("BackColour"), std::nullopt);
    QVERIFY(QDir(store).removeRecursively());
}

// The count of left-out files is in the completion line; --verbose names each of them.
void TestCli::verboseNamesTheFilesLeftOut()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addFile("photos/Trip/b.gif");
    const Run quiet = cli(buildArguments(tree));
    QVERIFY(quiet.out.contains("1 file was not included: only photos and videos are."));
    QVERIFY(!quiet.out.contains("Not included:"));
    const Run verbose = cli(buildArguments(tree) << "--yes"
                                                 << "--verbose");
    QVERIFY2(verbose.out.endsWith("Not included: " + tree.photos() + "/Trip/b.gif\n"), qPrintable(verbose.out));
}

// An option saved on in the window's defaults is on for the command line too, until its
// --no- form turns it off for one build.
void TestCli::savedOptionAndItsNoForm()
{
    const QString store = configHome() + "/lumifolio";
    Preferences preferences(store);
    preferences.setNumber("Thumbnails", 1);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    QCOMPARE(cli(buildArguments(tree) << "--no-thumbnails").exitCode, 0);
    QVERIFY(!QFileInfo::exists(tree.album() + "/Thumbnails"));
    QCOMPARE(cli(buildArguments(tree) << "--yes").exitCode, 0);
    QVERIFY(QFileInfo::exists(tree.album() + "/Thumbnails/a.jpg"));
    QVERIFY(QDir(store).removeRecursively());
}

// The photo size, the originals and the order reach the build; a saved size yields to
// --no-photo-size.
void TestCli::viewerOptions()
{
    const QString store = configHome() + "/lumifolio";
    Preferences preferences(store);
    preferences.setNumber("PhotoSize", 2048);
    PhotoTree tree;
    const QString older = tree.addPhoto("Trip/b Noël.jpg", 300, 200);
    const QString newer = tree.addPhoto("Trip/a Zoë.jpg", 200, 300);
    QFile file(newer);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(cli(buildArguments(tree) << "--photo-size"
                                      << "160"
                                      << "--originals"
                                      << "--order"
                                      << "date")
                 .exitCode,
             0);
    QCOMPARE(shownSize(tree.album() + "/Photos/a Zoë.jpg"), QSize(107, 160));
    QVERIFY(readBytes(tree.album() + "/Photos/a Zoë.jpg") != readBytes(newer));
    QCOMPARE(readBytes(tree.album() + "/Originals/a Zoë.jpg"), readBytes(newer));
    const QString list = readText(tree.album() + "/Sections/Trip.htm");
    QVERIFY2(list.indexOf("b Noël") < list.indexOf("a Zoë"), qPrintable(list));

    QCOMPARE(cli(buildArguments(tree) << "--yes"
                                      << "--no-photo-size"
                                      << "--order"
                                      << "name")
                 .exitCode,
             0);
    QCOMPARE(readBytes(tree.album() + "/Photos/b Noël.jpg"), readBytes(older));
    const QString byName = readText(tree.album() + "/Sections/Trip.htm");
    QVERIFY(byName.indexOf("a Zoë") < byName.indexOf("b Noël"));
    QVERIFY(QDir(store).removeRecursively());
}

void TestCli::missingSavedBackgroundCanBeCleared()
{
    const QString store = configHome() + "/lumifolio";
    Preferences preferences(store);
    preferences.setText("BackImage", "/media/unplugged/paper.gif");
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const Run refused = cli(buildArguments(tree));
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("/media/unplugged/paper.gif") && refused.err.contains(R"(--background "")"),
             qPrintable(refused.err));
    QVERIFY(QDir(tree.album()).isEmpty());

    QCOMPARE(cli(buildArguments(tree) << "--background"
                                      << ""
                                      << "--cover"
                                      << ""
                                      << "--sound"
                                      << "")
                 .exitCode,
             0);
    QVERIFY(!readText(tree.album() + "/Styles/styles.css").contains("background-image"));
    QVERIFY(QDir(store).removeRecursively());
}

void TestCli::unusableSavedDefaultsAreToldOf_data()
{
    QTest::addColumn<QString>("planted"); // "file" of the content, "folder" or "fifo"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut short") << "file" << QByteArray(R"({"HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {)")
                               << "are damaged: unterminated object at byte";
    QTest::newRow("a folder") << "folder" << QByteArray() << "cannot be read: it is not a regular file.";
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << "cannot be read: it is not a regular file.";
}

// The build goes on with the built-in design, the file left as it was for the window to set aside.
void TestCli::unusableSavedDefaultsAreToldOf()
{
    QFETCH(QString, planted);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString store = configHome() + "/lumifolio";
    const QString file = store + "/registry.json";
    QVERIFY(QDir().mkpath(store));
    std::optional<PlantedFifo> fifo;
    if (planted == "fifo") {
        QVERIFY(fifo.emplace(file).made());
    } else if (planted == "folder") {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(content) == content.size());
    }
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const Run run = cli(buildArguments(tree) << "--quiet");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.startsWith("The saved defaults in " + file + " " + reason), qPrintable(run.err));
    QVERIFY2(run.err.contains("The built-in defaults are used.") && !run.err.contains("moved"), qPrintable(run.err));
    QVERIFY(QFile::exists(tree.album() + "/index.htm"));
    if (fifo)
        QVERIFY(!fifo->readerWasStuck() && fifo->inPlace());
    else if (planted == "file")
        QCOMPARE(readBytes(file), content);
    fifo.reset();
    QVERIFY(QDir(store).removeRecursively());
}

void TestCli::unreadablePhotoOrFolderChangesNothing_data()
{
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("message");
    QTest::newRow("a photo nobody may read") << "photos/Trip/b.jpg"
                                             << "Could not read the photo";
    QTest::newRow("an album folder nobody may write") << "album"
                                                      << "cannot be written";
    QTest::newRow("an album page folder nobody may write") << "album/Pages"
                                                           << "cannot be written";
}

// Run as an ordinary user: a rebuild that could not read a photo or write a folder stops
// before it has touched the album it would replace.
void TestCli::unreadablePhotoOrFolderChangesNothing()
{
    QFETCH(QString, locked);
    QFETCH(QString, message);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    openToEveryone(tree.root());
    const Run first = cli(buildArguments(tree) << "--quiet", true);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QString page = readText(tree.album() + "/Sections/Trip.htm");

    const QString path = tree.root() + "/" + locked;
    QVERIFY(QFile::setPermissions(path,
                                  QFileInfo(path).isDir() ? QFile::ReadOther | QFile::ExeOther : QFile::Permissions()));
    const Run run = cli(buildArguments(tree) << "--yes"
                                             << "--quiet",
                        true);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message) && run.err.contains(path), qPrintable(run.err));
    QCOMPARE(readText(tree.album() + "/Sections/Trip.htm"), page);
}

namespace {

// Starts a build of the tree that shows its progress, and gathers it until a line matches or
// the build ends; whether it matched while the build was still under way.
bool startBuildUntil(QProcess &build, const PhotoTree &tree, const QString &pattern, QString &progress)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configHome());
    build.setProcessEnvironment(environment);
    build.setReadChannel(QProcess::StandardError);
    build.start(LUMIFOLIO_CLI,
                buildArguments(tree) << "--yes"
                                     << "--progress");
    const QRegularExpression line(pattern);
    return waitUntil(
               [&] {
                   progress += QString::fromUtf8(build.readAllStandardError());
                   return progress.contains(line) || build.state() == QProcess::NotRunning;
               },
               120000)
        && progress.contains(line);
}

} // namespace

// The video libraries, which bring a hundred more, are loaded the first time a build meets a
// video: a build of photos alone pays nothing for them (the loader's trace tells).
void TestCli::videoLibrariesAreLoadedOnlyForVideos()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QStringList tracing{"LC_ALL=C.UTF-8", "LD_DEBUG=libs"};
    const Run photos = cli(buildArguments(tree) << "--yes"
                                                << "--quiet",
                           false, tracing);
    QCOMPARE(photos.exitCode, 0);
    QVERIFY2(photos.err.contains("libQt6Core"), "the loader did not trace");
    QVERIFY(!photos.err.contains("lumifolio-video.so"));
    QVERIFY(!photos.err.contains("libavformat"));
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY(!makeVideo(tree.photos() + "/Trip/b.mp4", 1, 160, 120, h264Args()).isEmpty());
    const Run videos = cli(buildArguments(tree) << "--yes"
                                                << "--quiet",
                           false, tracing);
    QCOMPARE(videos.exitCode, 0);
    QVERIFY(videos.err.contains("lumifolio-video.so") && videos.err.contains("libavformat"));
    QVERIFY(QFile::exists(tree.album() + "/Videos/b.mp4"));
}

// A video being converted stops within a second of Ctrl+C, and leaves no part of itself in the
// album, under its name or another.
void TestCli::aStopInTheMiddleOfAConversionLeavesNoHalfVideo()
{
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        QSKIP("ffmpeg is not installed");
    PhotoTree tree;
    QVERIFY(!makeVideo(tree.photos() + "/Trip/IMG_0001.MOV", 20, 640, 360, hevcArgs()).isEmpty());
    QProcess build;
    QString progress;
    QVERIFY(startBuildUntil(build, tree, R"(Converting videos 1 of 1 \([1-9]\d* %\))", progress));
    QVERIFY2(build.state() == QProcess::Running, qPrintable(progress));
    QElapsedTimer stopping;
    stopping.start();
    ::kill(pid_t(build.processId()), SIGINT);
    QVERIFY(build.waitForFinished(10000));
    QVERIFY2(stopping.elapsed() < 1500, qPrintable(QString::number(stopping.elapsed())));
    QCOMPARE(build.exitCode(), 130);
    QCOMPARE(QDir(tree.album() + "/Videos").entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

void TestCli::stopSignalLeavesAnAlbumTheNextBuildCompletes_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

// Sent once the last walk, which copies the photos and writes their pages, has begun: the
// build stops between two photos, and the next one fills in what is missing.
void TestCli::stopSignalLeavesAnAlbumTheNextBuildCompletes()
{
    QFETCH(int, signal);
    // The signal comes while the copies are on their first hundred photos (18-76 copies here, with
    // the machine busy), well before the end.
    constexpr int Photos = 5000;
    PhotoTree tree;
    tree.addManyPhotos(Photos);
    const QString mine = tree.addFile("album/notes.txt", "mine");
    const qint64 photoSize = QFileInfo(tree.photos() + "/F1/P1.jpg").size();

    QProcess build;
    QString progress;
    QVERIFY(startBuildUntil(build, tree, "Copying photos [^\n]*\n", progress));
    // The stage in words with its count, which runs once through the reading of the tree;
    // after a few seconds the line also tells the time left of the whole build, and goes on
    // telling it from stage to stage.
    const QString stage =
        QString(R"((Reading the photos|Reading the photos (\d+) of %1|Copying photos (\d+) of %1))").arg(Photos);
    const QRegularExpression line(QString('^') + stage + R"((, (a few seconds|about [^:]+) left)?: )"
                                  + QRegularExpression::escape(tree.photos() + '/'));
    int readingCount = 0;
    bool timeShown = false;
    const QStringList lines = progress.left(progress.lastIndexOf('\n')).split('\n', Qt::SkipEmptyParts);
    for (const QString &text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QVERIFY2(!timeShown || match.hasCaptured(4), qPrintable(text));
        timeShown = match.hasCaptured(4);
        if (match.hasCaptured(2)) {
            QVERIFY2(match.captured(2).toInt() >= readingCount, qPrintable(text));
            readingCount = match.captured(2).toInt();
        }
    }
    QCOMPARE(readingCount, Photos);
    QVERIFY2(lines.last().startsWith("Copying photos "), qPrintable(lines.last()));
    ::kill(pid_t(build.processId()), signal);
    QVERIFY(build.waitForFinished(60000));
    progress += QString::fromUtf8(build.readAllStandardError());
    QCOMPARE(build.exitStatus(), QProcess::NormalExit);
    QCOMPARE(build.exitCode(), 130);
    QVERIFY2(progress.endsWith("The album was not finished.\n"), qPrintable(progress.right(300)));
    QVERIFY(build.readAllStandardOutput().isEmpty());
    const auto copies = [&] {
        return QDir(tree.album() + "/Photos").entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    };
    QVERIFY2(copies().size() < Photos, "the build ran to its end before the signal came");
    QCOMPARE(readText(mine), QString("mine"));

    const Run again = cli(buildArguments(tree) << "--yes");
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(copies().size(), Photos); // nothing left over under another name either
    for (const QFileInfo &copy : copies())
        QVERIFY2(copy.size() == photoSize, qPrintable(copy.fileName()));
    QCOMPARE(QDir(tree.album() + "/Pages").entryList(QDir::Files).size(), 2 * Photos);
    QVERIFY(QFileInfo::exists(tree.album() + "/autorun.inf"));
    QCOMPARE(readText(mine), QString("mine"));
    QCOMPARE(QDir(tree.photos() + QString("/F%1").arg(Photos / 100)).entryList(QDir::Files).size(), 100);
}

void TestCli::aPipeAtAnAlbumFileNeitherHangsNorStays_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"Pages/a.htm", "Pages/.lumifolio-spare.part", "Pages/.a.htm.part", "Sections/Trip.htm",
                             "Photos/a.jpg", "Thumbnails/a.jpg"})
        QTest::newRow(file) << file;
}

// A pipe planted among the album's files would block whoever opens it to write until someone
// reads it, or to read until someone writes: the build goes on and puts a file in its place.
void TestCli::aPipeAtAnAlbumFileNeitherHangsNorStays()
{
    QFETCH(QString, file);
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    tree.addPhoto("Trip/b.jpg");
    QStringList arguments = buildArguments(tree) << "--yes"
                                                 << "--thumbnails";
    QCOMPARE(cli(arguments).exitCode, 0);
    arguments[arguments.indexOf("--title") + 1] = "Another title";
    const QString pipe = tree.album() + "/" + file;
    QFile::remove(pipe);
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0);
    const Run again = cli(arguments);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    struct stat info {};
    QVERIFY(::lstat(QFile::encodeName(pipe).constData(), &info) != 0 || S_ISREG(info.st_mode));
    QVERIFY(readText(tree.album() + "/Pages/a.htm").contains("Another title"));
}

// Under ulimit -f, a write past the limit fails rather than ending the program: the build says
// which file, and leaves no copy cut short under its name and no temporary file.
void TestCli::aFileSizeLimitFailsTheBuildCleanly()
{
    PhotoTree tree;
    tree.addPhoto("Trip/a.jpg");
    const QString big = tree.addPhoto("Trip/b.jpg");
    QFile grown(big);
    QVERIFY(grown.open(QIODevice::Append) && grown.write(QByteArray(200 * 1024, '\0')) > 0);
    grown.close();
    const Run run = cli(buildArguments(tree) << "--yes", false, {"LC_ALL=C.UTF-8"}, [] {
        const rlimit limit{100 * 1024, 100 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(tree.album() + "/Photos/b.jpg") && run.err.contains("File too large"),
             qPrintable(run.err));
    QDirIterator files(tree.album(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QVERIFY2(!path.endsWith(".part"), qPrintable(path));
        if (path.contains("/Photos/"))
            QCOMPARE(readBytes(path), readBytes(tree.photos() + "/Trip/" + QFileInfo(path).fileName()));
    }
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
