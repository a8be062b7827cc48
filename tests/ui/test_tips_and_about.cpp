/*
 * Drives the tips window, the about box and the main window's tip action through their widgets, as
 * a user would, then checks what is displayed and what reaches the preferences. Qt Test calls
 * init() before every test function and again for every data row, so each starts with its own
 * temporary folder and preference store. Most tip tests feed TipsWindow a generated file whose
 * lines carry their own number, which lets the displayed text be matched to an index.
 */
#include "scripted_dialogs.h"
#include "settings/preferences.h"
#include "support/children.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/tips_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace lumifolio;

class TestTipsAndAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void shippedTipsFileHoldsFifteenTips();
    void nextTipWrapsAndComesBackToTheFirst();
    void linesAfterTheFifteenthAreNeverShown();
    void checkBoxIsStoredAtOnce();
    void checkBoxShowsTheFlag_data();
    void checkBoxShowsTheFlag();
    void enterClosesTheAboutBox();

private:
    QString writeTips(int lines);
    QScopedPointer<QTemporaryDir> dir_;
    QScopedPointer<Preferences> preferences_;
};

void TestTipsAndAbout::init()
{
    QStandardPaths::setTestModeEnabled(true);
    dir_.reset(new QTemporaryDir);
    preferences_.reset(new Preferences(dir_->path() + "/store"));
}

QString TestTipsAndAbout::writeTips(int lines)
{
    QString path = dir_->path() + "/tips.txt";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write tips");
    for (int i = 1; i <= lines; ++i)
        file.write(i == 3 ? "\r\n" : QByteArray("Tip number ") + QByteArray::number(i) + "\r\n");
    return path;
}

void TestTipsAndAbout::shippedTipsFileHoldsFifteenTips()
{
    TipsWindow tips(*preferences_, true, QCoreApplication::applicationDirPath() + "/tips.txt");
    // Tips are indexed from 1, so fifteen tips need sixteen entries; the loop below leaves entry 0
    // unchecked.
    QCOMPARE(tips.tipLines.size(), 16);
    for (int i = 1; i <= 15; ++i)
        QVERIFY2(tips.tipLines.at(i).size() > 20, qPrintable(QString::number(i)));
    QVERIFY(tips.tipIndex >= 1 && tips.tipIndex <= 15);
    QCOMPARE(child<QPlainTextEdit>(tips, "tipText").toPlainText(), tips.tipLines.at(tips.tipIndex));
}

void TestTipsAndAbout::nextTipWrapsAndComesBackToTheFirst()
{
    TipsWindow tips(*preferences_, true, writeTips(15));
    // The starting tip is not assumed, only remembered. Fifteen clicks make one full round: from 4
    // the index runs 5 to 15, then 1 to 4.
    const int first = tips.tipIndex;
    QPushButton &next = child<QPushButton>(tips, "nextTipButton");
    const QPlainTextEdit &text = child<QPlainTextEdit>(tips, "tipText");
    QStringList seen;
    for (int i = 0; i < 15; ++i) {
        next.click();
        seen << text.toPlainText();
    }
    QCOMPARE(tips.tipIndex, first);
    QCOMPARE(seen.size(), 15);
    // Starting from the last tip makes the next click the wrapping one, whatever tip the window
    // opened with.
    tips.showTip(15);
    next.click();
    QCOMPARE(tips.tipIndex, 1);
    QCOMPARE(text.toPlainText(), QString("Tip number 1"));
    next.click();
    next.click(); // the third line is empty: an empty tip
    QCOMPARE(text.toPlainText(), QString());
}

void TestTipsAndAbout::linesAfterTheFifteenthAreNeverShown()
{
    TipsWindow tips(*preferences_, true, writeTips(20));
    QPushButton &next = child<QPushButton>(tips, "nextTipButton");
    const QPlainTextEdit &text = child<QPlainTextEdit>(tips, "tipText");
    // Forty steps are more than two rounds of fifteen, so the wrap is crossed whichever tip comes
    // first.
    for (int i = 0; i < 40; ++i) {
        QVERIFY(tips.tipIndex >= 1 && tips.tipIndex <= 15);
        QVERIFY(!text.toPlainText().contains("16"));
        next.click();
    }
}

void TestTipsAndAbout::checkBoxIsStoredAtOnce()
{
    TipsWindow tips(*preferences_, true, writeTips(15));
    QSignalSpy chosen(&tips, &TipsWindow::shownAtStartupChosen);
    tips.show();
    QCheckBox &atStartup = child<QCheckBox>(tips, "showTipsCheck");
    QVERIFY(atStartup.isChecked());
    atStartup.click();
    // Read before OK is pressed, which proves that the click itself stores the value.
    QCOMPARE(preferences_->number("Tips"), 0);
    atStartup.click();
    QCOMPARE(preferences_->number("Tips"), 1);
    QCOMPARE(chosen, (QList<QVariantList>{{false}, {true}}));
    child<QPushButton>(tips, "okButton").click();
    QVERIFY(!tips.isVisible());
}

void TestTipsAndAbout::checkBoxShowsTheFlag_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("other") << 7 << false;
}

// The main window opens the tips with the stored flag, only 1 ticking the box, and keeps what
// the user chooses there for the next start.
void TestTipsAndAbout::checkBoxShowsTheFlag()
{
    QFETCH(int, flag);
    QFETCH(bool, ticked);
    preferences_->setNumber("Tips", flag);
    ScriptedDialogs dialogs;
    MainWindow window(dialogs, *preferences_, QCoreApplication::applicationDirPath());
    // Starts as the opposite of the expected value, so the comparison fails if the timer callback
    // never gets to read the box.
    bool shownTicked = !ticked, storedWhenShown = false;
    // Must be queued before trigger(), which does not return until the modal tips window closes;
    // the callback runs inside that window's event loop.
    QTimer::singleShot(0, &window, [&] {
        auto *tips = qobject_cast<TipsWindow *>(QApplication::activeModalWidget());
        QVERIFY(tips);
        QCheckBox &atStartup = child<QCheckBox>(*tips, "showTipsCheck");
        shownTicked = atStartup.isChecked();
        // Has to be read before the click below, which changes the stored value.
        storedWhenShown = preferences_->number("Tips") != flag;
        atStartup.click();
        tips->accept();
    });
    child<QAction>(window, "tipOfTheDayAction").trigger();
    QCOMPARE(shownTicked, ticked);
    QVERIFY(!storedWhenShown); // showing the box stores nothing
    QCOMPARE(window.tipsAtStartup(), !ticked);
    // The single click inverts the box: 1 opens ticked and ends as 0, while 0 and 7 open unticked
    // and end as 1.
    QCOMPARE(preferences_->number("Tips"), ticked ? 0 : 1);
}

void TestTipsAndAbout::enterClosesTheAboutBox()
{
    AboutBox about(QCoreApplication::applicationDirPath() + "/icons/lumifolio-64.png");
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QString("About Lumifolio"));
    QTest::keyClick(&about, Qt::Key_Return);
    QVERIFY(!about.isVisible());
    // Escape would hide the dialog too, but with Rejected; the result shows that Enter accepted
    // it.
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestTipsAndAbout)
#include "test_tips_and_about.moc"
