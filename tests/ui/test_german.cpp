// The program in German, as a user whose language is German sees it: CTest runs this test with
// LANG and LC_ALL set to de_DE.UTF-8, a locale the system need not have generated.

#include "app/program_translations.h"
#include "scripted_dialogs.h"
#include "settings/preferences.h"
#include "support/children.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/tips_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHelpContentWidget>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>

using namespace lumifolio;

// initTestCase() runs first and puts the German texts in place for the tests after it. A function
// ending in _data supplies the rows of the test with the same name, so the two must be renamed
// together. Tests that need Preferences keep them in a temporary folder, so no settings pass from
// one row to the next.
class TestGerman : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowSpeaksGerman_data();
    void windowSpeaksGerman();
    void pickersAskInGerman();
    void windowsShowTheWholeOfLongerTexts_data();
    void windowsShowTheWholeOfLongerTexts();
    void qtsOwnButtonsSpeakGerman();
    void helpContentsInGerman();
    void translationKeepsWhatTheProgramFillsIn_data();
    void translationKeepsWhatTheProgramFillsIn();
};

namespace {

// The help book's source and the .ts file are read from the source tree, the built .qm file from
// the program's folder.
const QString SourceFolder = QStringLiteral(LUMIFOLIO_SOURCE_DIR);

// The text a control shows, whatever its kind.
QString shownText(QObject &control)
{
    if (auto *menu = qobject_cast<QMenu *>(&control))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(&control))
        return action->text();
    if (auto *button = qobject_cast<QAbstractButton *>(&control))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(&control))
        return frame->title();
    if (auto *label = qobject_cast<QLabel *>(&control))
        return label->text();
    // qFatal() ends the whole test program, so a row naming another kind of control needs a branch
    // above first.
    qFatal("%s shows no text this test knows", control.metaObject()->className());
}

// Placeholders (%1, and %n of a count) and keyboard accelerators (&x, not &&) of a text, sorted.
QStringList filledIn(const QString &text)
{
    QStringList marks;
    // "&&" stands before "&x" so that an escaped ampersand is consumed as a pair. Without it, the
    // second half of "&&x" would count as an accelerator.
    static const QRegularExpression Mark(QStringLiteral("%[0-9]+|%n|&&|&[^&\\s]"));
    for (QRegularExpressionMatchIterator it = Mark.globalMatch(text); it.hasNext();) {
        const QString mark = it.next().captured();
        // An accelerator is reduced to a bare "&", because a translation may underline another
        // letter: "&File" and "&Datei" both give "&". "Save && &Close %1" gives "%1" and "&".
        if (mark != QLatin1String("&&"))
            marks << (mark.startsWith(QLatin1Char('&')) ? QStringLiteral("&") : mark);
    }
    // Sorted because word order differs between languages: "%1 of %2" and "%2: %1" must compare
    // equal. Repeated marks stay, so their number counts too.
    marks.sort();
    return marks;
}

} // namespace

void TestGerman::initTestCase()
{
    // Sends Qt's standard writable locations to test folders, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // Qt reads the language from the environment, not from the C library's locale.
    QCOMPARE(QLocale::system().name(), QString("de_DE"));
    // Must come before a window is built: tr() looks a text up when it is called, so a text
    // already set would stay as it was.
    QVERIFY(installTranslations(QCoreApplication::applicationDirPath()));
}

void TestGerman::windowSpeaksGerman_data()
{
    // The first column is the control's object name, the second its exact text, with the "&" of
    // its access key where it has one.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("File menu") << "fileMenu"
                               << "&Datei";
    QTest::newRow("Actions menu") << "actionsMenu"
                                  << "&Aktionen";
    QTest::newRow("Settings menu") << "settingsMenu"
                                   << "&Einstellungen";
    QTest::newRow("Help menu") << "helpMenu"
                               << "&Hilfe";
    QTest::newRow("Create Album") << "createAlbumAction"
                                  << "Album &erstellen";
    QTest::newRow("Save Current Settings As Default") << "saveDefaultsAction"
                                                      << "&Aktuelle Einstellungen als Standard speichern";
    QTest::newRow("Paths frame") << "pathsFrame"
                                 << "Pfade";
    QTest::newRow("Photos Folder label") << "photosFolderLabel"
                                         << "&Fotoordner:";
    QTest::newRow("Cancel button") << "cancelButton"
                                   << "Abbrechen";
    // An option's check box takes its text from the design's table.
    QTest::newRow("Make Thumbnails") << "thumbnailsCheck"
                                     << "&Miniaturbilder erstellen";
}

void TestGerman::windowSpeaksGerman()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QTemporaryDir store;
    ScriptedDialogs dialogs;
    Preferences preferences(store.path());
    MainWindow window(dialogs, preferences, QCoreApplication::applicationDirPath());
    // Looked up as a plain QObject because the rows mix menus, actions, frames, labels and
    // buttons; shownText() sorts out the kind.
    QCOMPARE(shownText(child<QObject>(window, control.toUtf8().constData())), text);
}

// The pickers' titles and file types, which the window hands to the system's dialogs.
void TestGerman::pickersAskInGerman()
{
    QTemporaryDir store;
    ScriptedDialogs dialogs;
    Preferences preferences(store.path());
    MainWindow window(dialogs, preferences, QCoreApplication::applicationDirPath());
    // Two empty answers cancel the two dialogs, so no file is chosen or opened. A third dialog
    // would find no answer and fail the test.
    dialogs.answers = {QVariant(), QVariant()};
    child<QAbstractButton>(window, "homePageButton").click();
    child<QAction>(window, "openForEditAction").trigger();
    QStringList titles;
    for (const ScriptedDialogs::Asked &asked : dialogs.asked) {
        titles << asked.file.title;
        QCOMPARE(asked.file.filter, QString("HTML-Dateien|*.htm;*.html"));
    }
    // Comparing the whole list also proves that both dialogs opened; the filter check in the loop
    // would pass if none had.
    QCOMPARE(titles, QStringList({"Album speichern unter", "Album öffnen"}));
}

// German words are longer: no label or button may cut its text off.
void TestGerman::windowsShowTheWholeOfLongerTexts_data()
{
    QTest::addColumn<std::function<QWidget *(Preferences &)>>("open");
    // Static, because the rows' functions run after this one has returned, and the main window
    // keeps using the dialogs. For the same reason programFolder is captured by copy.
    static ScriptedDialogs dialogs;
    const QString programFolder = QCoreApplication::applicationDirPath();
    QTest::newRow("main window") << std::function<QWidget *(Preferences &)>(
        [programFolder](Preferences &preferences) { return new MainWindow(dialogs, preferences, programFolder); });
    QTest::newRow("tip of the day") << std::function<QWidget *(Preferences &)>(
        [programFolder](Preferences &preferences) {
            return new TipsWindow(preferences, true, programFolder + "/tips.txt");
        });
    QTest::newRow("about box") << std::function<QWidget *(Preferences &)>(
        [programFolder](Preferences &) { return new AboutBox(programFolder + "/icons/lumifolio-64.png"); });
}

void TestGerman::windowsShowTheWholeOfLongerTexts()
{
    QFETCH(std::function<QWidget *(Preferences &)>, open);
    QTemporaryDir store;
    Preferences preferences(store.path());
    // Declared after the preferences, so the window is destroyed before the object it refers to.
    const QScopedPointer<QWidget> window(open(preferences));
    window->show();
    // Widths mean little until the window is shown and its layout has placed the controls.
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QStringList cut;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // A button made narrow on purpose ("...") keeps its width.
        const bool fixedWidth = control->minimumWidth() == control->maximumWidth();
        const bool showsText =
            qobject_cast<QLabel *>(control) || (qobject_cast<QAbstractButton *>(control) && !fixedWidth);
        // A control too narrow for its size hint is cut off: 80 pixels wide with a hint of 95 is
        // reported as "(80 of 95 pixels)". Controls hidden within the window are passed over,
        // since the layout gives them no place.
        if (showsText && control->isVisibleTo(window.data()) && control->width() < control->sizeHint().width())
            cut << QStringLiteral("%1 (%2 of %3 pixels)")
                       .arg(shownText(*control))
                       .arg(control->width())
                       .arg(control->sizeHint().width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestGerman::qtsOwnButtonsSpeakGerman()
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        QSKIP("Qt's German translations are not installed (Debian package qt6-translations-l10n)");
    // The box need not be shown: its standard buttons have their texts as soon as they are added.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Nein"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Abbrechen"));
}

void TestGerman::helpContentsInGerman()
{
    // Every title of the book's contents has its translation: one added to the book but not
    // to help_contents_titles.cpp has none.
    QFile book(SourceFolder + "/resources/help/lumifolio.qhp");
    QVERIFY(book.open(QIODevice::ReadOnly));
    // A translator of its own, asked directly, returns an empty text for a missing entry. tr()
    // would fall back on the source text and hide the gap.
    QTranslator german;
    QVERIFY(german.load(QCoreApplication::applicationDirPath() + "/translations/lumifolio_de.qm"));
    QStringList untranslated;
    for (QXmlStreamReader reader(&book); !reader.atEnd();) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("section"))
            continue;
        const QString title = reader.attributes().value("title").toString();
        if (german.translate("HelpContents", title.toUtf8().constData()).isEmpty())
            untranslated << title;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(", ")));

    // The help window shows them so.
    HelpWindow help(HelpWindow::defaultCollectionFile());
    auto *contents = help.findChild<QHelpContentWidget *>();
    QVERIFY(contents);
    // The help engine fills its contents model in the background, so the rows may arrive after the
    // window is built.
    QTRY_VERIFY(contents->model()->rowCount() > 0);
    const auto *titles = qobject_cast<QStyledItemDelegate *>(contents->itemDelegate());
    QVERIFY(titles);
    const QModelIndex top = contents->model()->index(0, 0);
    // The German title comes from the delegate's displayText(), not from the model's data, so the
    // test has to ask the delegate.
    QCOMPARE(titles->displayText(top.data(), QLocale()), QString("Lumifolio-Hilfe"));
    QCOMPARE(titles->displayText(contents->model()->index(0, 0, top).data(), QLocale()), QString("Kurzanleitung"));
}

// A translation that drops a %1 loses a file name from its message; one that drops an & loses
// a control's key; a plural form that drops its %n loses the count.
void TestGerman::translationKeepsWhatTheProgramFillsIn_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QFile file(SourceFolder + "/translations/lumifolio_de.ts");
    if (!file.open(QIODevice::ReadOnly))
        QFAIL("translations/lumifolio_de.ts cannot be read");
    // Kept from one element to the next: a context's name comes before its messages, and a
    // message's source before its translation.
    QString context, source;
    bool counts = false;
    int form = 0;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The row's name is cut to 60 characters on one line; the test itself gets the full
        // source.
        const QString row = context + ": " + QString(source).left(60).replace('\n', ' ');
        // A plural message holds its texts in numerusform elements inside the translation. Reading
        // that translation as plain text would be an error, so it only resets the count, and each
        // form then gets its own row, "(form 1)", "(form 2)".
        if (reader.name() == QLatin1String("name"))
            context = reader.readElementText();
        else if (reader.name() == QLatin1String("message"))
            counts = reader.attributes().value("numerus") == QLatin1String("yes");
        else if (reader.name() == QLatin1String("source"))
            source = reader.readElementText();
        else if (reader.name() == QLatin1String("translation") && !counts)
            QTest::newRow(qPrintable(row)) << source << reader.readElementText();
        else if (reader.name() == QLatin1String("translation"))
            form = 0;
        else if (reader.name() == QLatin1String("numerusform"))
            QTest::newRow(qPrintable(row + QString(" (form %1)").arg(++form))) << source << reader.readElementText();
    }
    // Malformed XML also ends the loop, and the rows after it would be missing without notice.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

void TestGerman::translationKeepsWhatTheProgramFillsIn()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    // Checked first, because an empty translation of a source without marks would pass the
    // comparison below.
    QVERIFY(!translation.isEmpty());
    QCOMPARE(filledIn(translation), filledIn(source));
}

// The class with Q_OBJECT stands in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestGerman)
#include "test_german.moc"
