#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "settings/preferences.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/tips_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace lumifolio;

// Every dialog and window of the program lies within the room the screen leaves, with its
// buttons in view, on a laptop's screen at the largest scale too (run once more so, by CTest).
class TestDialogsFit : public QObject {
    Q_OBJECT
private slots:
    void dialogsFit_data();
    void dialogsFit();
    void windowsFit();
    void restoredWindowIsMovedIntoTheScreen();
};

namespace {

QString text(const QRect &r)
{
    return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Whether the widget, and each of its buttons that shows, lies within the screen's room.
QString outOfRoom(QWidget &widget)
{
    const QRect room = widget.screen()->availableGeometry();
    if (!room.contains(widget.frameGeometry()))
        return text(widget.frameGeometry()) + " in " + text(room);
    for (QAbstractButton *button : widget.findChildren<QAbstractButton *>()) {
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->isVisibleTo(&widget) && !button->text().isEmpty() && !room.contains(onScreen))
            return "the button " + button->text() + " at " + text(onScreen) + " in " + text(room);
    }
    return QString();
}

FileRequest fileRequest(bool pictures)
{
    FileRequest request;
    request.title = pictures ? "Background Image" : "Save Album As";
    request.filter = pictures ? "GIF Images|*.gif" : "HTML Files|*.htm";
    request.save = !pictures;
    request.initialFolder = QDir::tempPath();
    request.previewPictures = pictures;
    return request;
}

} // namespace

void TestDialogsFit::dialogsFit_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *dialog : {"message", "folder", "file", "picture", "colour", "input", "caption"})
        QTest::newRow(dialog) << dialog;
}

// The real dialogs, as the program opens them; each is looked at once it shows, then closed.
void TestDialogsFit::dialogsFit()
{
    QFETCH(QString, dialog);
    SystemDialogs dialogs;
    QWidget owner;
    owner.show();
    QString fault = "never shown";
    QTimer looker;
    connect(&looker, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        looker.stop();
        fault = outOfRoom(*shown);
        shown->reject();
    });
    looker.start(50);
    const std::map<QString, std::function<void()>> open{
        {"message",
         [&] {
             dialogs.message(&owner, {"Lumifolio", "A question?", MessageIcon::Question, MessageButtons::YesNoCancel});
         }},
        {"folder", [&] { dialogs.chooseFolder(&owner, "Photos Folder", QDir::tempPath()); }},
        {"file", [&] { dialogs.chooseFile(&owner, fileRequest(false)); }},
        {"picture", [&] { dialogs.chooseFile(&owner, fileRequest(true)); }},
        {"colour", [&] { dialogs.chooseColour(&owner, "Colour", 0x00FF8000); }},
        {"input", [&] { dialogs.inputText(&owner, "Photgraph Title", "Lumifolio", "Beach"); }},
        {"caption", [&] { dialogs.editCaption(&owner, "On the quay"); }},
    };
    open.at(dialog)();
    QVERIFY2(fault.isEmpty(), qPrintable(dialog + ": " + fault));
}

void TestDialogsFit::windowsFit()
{
    QTemporaryDir store;
    Preferences preferences(store.path() + "/store");
    TipsWindow tips(preferences, true, QCoreApplication::applicationDirPath() + "/tips.txt");
    AboutBox about{QString()};
    HelpWindow help{QString()};
    for (QWidget *window : QList<QWidget *>{&tips, &about, &help}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString fault = outOfRoom(*window);
        QVERIFY2(fault.isEmpty(), qPrintable(window->metaObject()->className() + QString(": ") + fault));
        window->close();
    }
}

// As a window manager does with the editor and the preview when the user restores them: it
// places the window where it likes, cascaded below another, past the bottom of the screen.
void TestDialogsFit::restoredWindowIsMovedIntoTheScreen()
{
    QWidget window;
    fitToScreen(window, QSize(400, 300), ScreenFit::Maximised);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect room = window.screen()->availableGeometry();
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(room.right() - 200, room.bottom() - 100, 400, 300); // the manager's place
    QVERIFY(QTest::qWaitFor([&] { return room.contains(window.frameGeometry()); }));
    QCOMPARE(window.size(), QSize(400, 300));
}

QTEST_MAIN(TestDialogsFit)
#include "test_dialogs_fit.moc"
