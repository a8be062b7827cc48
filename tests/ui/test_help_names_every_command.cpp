#include "editor/editor_window.h"
#include "scripted_dialogs.h"
#include "settings/preferences.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/preference_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QHelpEngineCore>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QtTest>

#include <functional>

using namespace lumifolio;

// Every command a user can reach must be explained somewhere in the help book. The names are
// taken from the windows and from lumifolio-cli --help as they are, so a command added without
// a word in the help fails here.
class TestHelpNamesEveryCommand : public QObject {
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void mainWindowMenusAndToolbar();
    void mainWindowCheckBoxes();
    void editorToolbar();
    void commandLineOptions();

private:
    // The name as the help writes it: no access-key "&", no "..." of a command that opens a window.
    static QString nameShown(QString text);
    // The names that no help page mentions as a whole word or option.
    QStringList missingFromHelp(const QStringList &names) const;
    static QStringList actionNames(const QList<QAction *> &actions);

    QString helpText_;
};

void TestHelpNamesEveryCommand::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString collection = HelpWindow::defaultCollectionFile();
    QVERIFY2(QFileInfo::exists(collection), qPrintable(collection + " is missing: build the help first"));
    QHelpEngineCore engine(collection);
    engine.setReadOnly(true);
    QVERIFY(engine.setupData());
    const QString book = engine.registeredDocumentations().value(0);
    const QList<QUrl> pages = engine.files(book, QString(), QStringLiteral("htm"));
    QVERIFY(!pages.isEmpty());
    for (const QUrl &page : pages) {
        // The text a reader sees: entities decoded, markup and line wrapping of the source gone.
        QTextDocument document;
        document.setHtml(QString::fromUtf8(engine.fileData(page)));
        helpText_ += document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')) + QLatin1Char('\n');
    }
}

QString TestHelpNamesEveryCommand::nameShown(QString text)
{
    return text.remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
}

QStringList TestHelpNamesEveryCommand::missingFromHelp(const QStringList &names) const
{
    QStringList missing;
    for (const QString &name : names) {
        const QRegularExpression word(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(name)));
        if (!word.match(helpText_).hasMatch())
            missing << name;
    }
    return missing;
}

QStringList TestHelpNamesEveryCommand::actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions) {
        if (!action->isSeparator() && !action->menu() && !nameShown(action->text()).isEmpty())
            names << nameShown(action->text());
    }
    return names;
}

namespace {

// The names a main window of its own shows, as the collector reads them off it.
QStringList namesInMainWindow(const std::function<QStringList(const MainWindow &)> &collect)
{
    QTemporaryDir store;
    ScriptedDialogs dialogs;
    PreferenceMessages messages(dialogs);
    Preferences preferences(store.path(), &messages);
    const MainWindow window(dialogs, preferences, QCoreApplication::applicationDirPath());
    return collect(window);
}

} // namespace

void TestHelpNamesEveryCommand::mainWindowMenusAndToolbar()
{
    const QStringList names = namesInMainWindow([](const MainWindow &window) {
        QStringList found;
        for (const QAction *menu : window.menuBar()->actions()) {
            if (menu->menu())
                found << actionNames(menu->menu()->actions());
        }
        for (const QToolBar *toolbar : window.findChildren<QToolBar *>())
            found << actionNames(toolbar->actions());
        return found;
    });
    QVERIFY(names.contains(QStringLiteral("Create Album")));
    const QStringList missing = missingFromHelp(names);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

void TestHelpNamesEveryCommand::mainWindowCheckBoxes()
{
    const QStringList names = namesInMainWindow([](const MainWindow &window) {
        QStringList found;
        for (const QCheckBox *box : window.findChildren<QCheckBox *>())
            found << nameShown(box->text());
        return found;
    });
    QVERIFY(names.contains(QStringLiteral("Loop")));
    const QStringList missing = missingFromHelp(names);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

void TestHelpNamesEveryCommand::editorToolbar()
{
    QTemporaryDir album;
    ScriptedDialogs dialogs;
    // Only its commands are read: the window is gone before its page could load.
    EditorWindow editor(dialogs, album.path() + "/album.htm", QCoreApplication::applicationDirPath() + "/icons");
    QStringList names;
    for (const QToolBar *toolbar : editor.findChildren<QToolBar *>())
        names << actionNames(toolbar->actions());
    QVERIFY(names.contains(QStringLiteral("Caption")));
    const QStringList missing = missingFromHelp(names);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

void TestHelpNamesEveryCommand::commandLineOptions()
{
    QProcess cli;
    cli.start(QStringLiteral(LUMIFOLIO_CLI), {QStringLiteral("--help")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    const QString usage = QString::fromUtf8(cli.readAllStandardOutput());

    // "--name", but not the "--no-" that the usage speaks of as a prefix.
    const QRegularExpression option(QStringLiteral("--[a-z]+(?:-[a-z]+)*(?![-a-z])"));
    QStringList names;
    for (auto match = option.globalMatch(usage); match.hasNext();)
        names << match.next().captured();
    names.removeDuplicates();
    QVERIFY2(names.contains(QStringLiteral("--title")), qPrintable(usage));
    const QStringList missing = missingFromHelp(names);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

QTEST_MAIN(TestHelpNamesEveryCommand)
#include "test_help_names_every_command.moc"
