#include "model/album_settings.h"
#include "model/design_choices.h"
#include "page_script.h"
#include "preview/browser_page.h"
#include "preview/design_preview.h"
#include "preview/preview_window.h"
#include "settings/preferences.h"
#include "support/children.h"
#include "support/designs.h"
#include "support/photo_tree.h"
#include "support/wait.h"
#include "ui/colour_box.h"
#include "ui/main_window.h"
#include "ui/preference_messages.h"
#include "ui/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>

#include <functional>

using namespace lumifolio;

// The preview as the user meets it: written into a private folder, shown by the browser
// engine, and gone when its window closes.
class TestDesignPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void engineShowsTheDesign();
    void filesLiveOnlyWhileTheWindowIsOpen();
    void windowFilledByTheBrowser();
    void escapeClosesTheWindow();
    void linksKeepThePage();
    void missingBitmapWarnsAndLeavesNothing_data();
    void missingBitmapWarnsAndLeavesNothing();
    void unusableTempFolderWarns();
    void pageThatCannotLoadShowsAText();
    void runsFromAFreshMainWindow();

private:
    QStringList sharedTempEntries() const;
    // A copy of the program folder without one bitmap.
    QString programFolderWithout(const QString &bitmap);

    QTemporaryDir base_;
    QString sharedTemp_;
    ScriptedDialogs dialogs_;
};

namespace {

const QStringList EightFiles = {"next.gif",  "previous.gif", "contents.gif", "home.gif",
                                "views.gif", "show.gif",     "photoph.gif",  "preview.htm"};

PreviewWindow *shownPreview()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<PreviewWindow *>(w); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Waits for the modal preview window, lets `look` see it once its page has loaded (or
// failed), then closes it as the user does with the close box. It watches only while it
// exists, so a test that expects no window is not held up.
class PreviewCloser : public QObject {
public:
    explicit PreviewCloser(std::function<void(PreviewWindow &)> look = {}) : look_(std::move(look))
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &PreviewCloser::closeWhenShown);
        timer_.start(0);
    }
    bool seen = false;

private:
    void closeWhenShown()
    {
        PreviewWindow *window = nullptr;
        if (!waitUntil([&] { return (window = shownPreview()) != nullptr; }, 30000))
            return;
        seen = true;
        // Shown once loaded: the load event waits for the pictures, so they are complete too.
        (void)waitUntil([&] { return window->pageState() != PreviewWindow::PageState::Loading; }, 30000);
        if (look_)
            look_(*window);
        window->close();
    }

    std::function<void(PreviewWindow &)> look_;
    QTimer timer_;
};

QString rgb(quint32 bgr)
{
    return QString("rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
}

QString computed(BrowserPage &page, const QString &selector, const QString &property)
{
    return evaluate(page, QString("getComputedStyle(document.querySelector('%1')).%2").arg(selector, property))
        .toString();
}

// Whether the browser can load a picture from that address: it tells by an event, later.
bool pictureLoads(BrowserPage &page, const QString &url)
{
    evaluate(page,
             QString("window.pictureResult = 'waiting'; var picture = new Image();"
                     "picture.onload = function () { window.pictureResult = 'loaded'; };"
                     "picture.onerror = function () { window.pictureResult = 'failed'; };"
                     "picture.src = %1; true")
                 .arg("'" + url + "'"));
    QString result;
    (void)waitUntil([&] { return (result = evaluate(page, "window.pictureResult").toString()) != "waiting"; }, 10000);
    return result == "loaded";
}

} // namespace

void TestDesignPreview::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(base_.isValid());
    // The shared temporary folder of this test, with a blank in its path: the preview must
    // write nothing into it but its own folder, and take that away again.
    sharedTemp_ = base_.filePath("shared temp");
    QVERIFY(QDir().mkpath(sharedTemp_));
    qputenv("TMPDIR", QFile::encodeName(sharedTemp_));
    QCOMPARE(QDir::tempPath(), sharedTemp_);
}

void TestDesignPreview::init()
{
    dialogs_.answers.clear();
    dialogs_.asked.clear();
    QVERIFY(sharedTempEntries().isEmpty());
}

QStringList TestDesignPreview::sharedTempEntries() const
{
    return QDir(sharedTemp_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString TestDesignPreview::programFolderWithout(const QString &bitmap)
{
    QString folder = base_.filePath("program without " + bitmap);
    QDir().mkpath(folder);
    for (const QString &name : EightFiles.mid(0, 7))
        if (name != bitmap)
            QFile::copy(programFolder() + "/" + name, folder + "/" + name);
    return folder;
}

void TestDesignPreview::engineShowsTheDesign()
{
    // A background image where blanks, "#" and other letters would trip a bare url().
    const QString imageFolder = base_.filePath("my pictures/Blätter");
    QVERIFY(QDir().mkpath(imageFolder));
    const QString image = imageFolder + "/paper #1.gif";
    QVERIFY(QFile::copy(programFolder() + "/home.gif", image));

    const DesignChoices design = distinctDesign(image);

    AlbumSettings settings;
    PreviewCloser closer([&](PreviewWindow &window) {
        QCOMPARE(window.pageState(), PreviewWindow::PageState::Shown);
        BrowserPage &page = *window.page();
        QCOMPARE(computed(page, "body", "backgroundColor"), rgb(design.backColour));
        QCOMPARE(computed(page, ".title", "color"), rgb(design.titleForeground));
        QCOMPARE(computed(page, ".title", "fontFamily"), QString(R"(Georgia, "Times New Roman", Times, serif)"));
        QCOMPARE(computed(page, ".section", "color"), rgb(design.sectionForeground));
        QCOMPARE(computed(page, ".section", "backgroundColor"), rgb(design.sectionBackground));
        QCOMPARE(computed(page, ".content", "backgroundColor"), rgb(design.contentBackground));
        QCOMPARE(computed(page, ".content a", "color"), rgb(design.contentForeground));
        QCOMPARE(computed(page, ".message", "color"), rgb(design.titleForeground));
        // No pointer here to hover with: read the rule as the engine holds it.
        QCOMPARE(evaluate(page,
                          "(function () { var rules = document.styleSheets[0].cssRules;"
                          " for (var i = 0; i < rules.length; ++i)"
                          "  if (rules[i].selectorText === 'a:hover') return rules[i].style.color;"
                          " return null; })()")
                     .toString(),
                 rgb(design.linkColour));

        // Every bitmap beside the page loaded.
        QCOMPARE(evaluate(page,
                          "Array.prototype.filter.call(document.images,"
                          " function (i) { return i.complete && i.naturalWidth > 0; }).length")
                     .toInt(),
                 6);

        // The background image: the address the engine took from the rule leads to the file.
        const QString background = computed(page, ".photo", "backgroundImage");
        const QString prefix = "url(\"", suffix = "\")";
        QVERIFY2(background.startsWith(prefix) && background.endsWith(suffix), qPrintable(background));
        const QString url = background.mid(prefix.size(), background.size() - prefix.size() - suffix.size());
        QCOMPARE(QUrl(url).toLocalFile(), image);
        QVERIFY2(pictureLoads(page, url), qPrintable(url));
        QVERIFY(!pictureLoads(page, url + "x")); // the check can tell a missing picture
    });
    showDesignPreview(nullptr, dialogs_, settings, design, programFolder());
    QVERIFY(closer.seen);
    QVERIFY(dialogs_.asked.isEmpty());
    // The design stays in the settings after the preview.
    QCOMPARE(settings.backColour, QString("#CCDDEE"));
    QCOMPARE(settings.backImagePath, image);
    QCOMPARE(settings.backImageName, QString("paper #1.gif"));
}

void TestDesignPreview::filesLiveOnlyWhileTheWindowIsOpen()
{
    QStringList folders;
    for (int run = 1; run <= 2; ++run) {
        QString folder;
        PreviewCloser closer([&](PreviewWindow &window) {
            folder = QFileInfo(window.page()->url().toLocalFile()).path();
            // Its own folder in the temporary folder, and nothing else there.
            QCOMPARE(QFileInfo(folder).path(), sharedTemp_);
            QCOMPARE(sharedTempEntries(), QStringList(QFileInfo(folder).fileName()));
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
            QVERIFY(!(QFileInfo(folder).permissions() & others));
            QStringList inside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QStringList eight = EightFiles;
            inside.sort();
            eight.sort();
            QCOMPARE(inside, eight);
            for (const QString &bitmap : EightFiles.mid(0, 7))
                QCOMPARE(QFileInfo(folder + "/" + bitmap).size(), QFileInfo(programFolder() + "/" + bitmap).size());
        });
        AlbumSettings settings;
        showDesignPreview(nullptr, dialogs_, settings, DesignChoices(), programFolder());
        QVERIFY2(closer.seen, qPrintable(QString("run %1").arg(run)));
        QVERIFY(!folder.isEmpty());
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        QCOMPARE(sharedTempEntries(), QStringList());
        folders << folder;
    }
    QVERIFY(dialogs_.asked.isEmpty());
    QVERIFY(folders[0] != folders[1]);
}

void TestDesignPreview::windowFilledByTheBrowser()
{
    PreviewCloser closer([&](PreviewWindow &window) {
        QCOMPARE(window.windowTitle(), QString("Lumifolio Page Design Preview"));
        QVERIFY(window.isModal());
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        // Placed by the program as well, it would open restored under some window managers.
        QVERIFY(!window.testAttribute(Qt::WA_Moved));
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!window.windowIcon().isNull());
        const QWebEngineView &view = child<QWebEngineView>(window, "view");
        QCOMPARE(view.page(), window.page());
        QVERIFY(view.isVisible());
        QCOMPARE(view.geometry(), window.rect());

        // Restored and made small, then large: the browser still covers the window.
        window.setWindowState(Qt::WindowNoState);
        for (const QSize size : {QSize(300, 200), QSize(900, 700)}) {
            window.resize(size);
            (void)waitUntil([&] { return view.geometry() == window.rect(); }, 5000);
            QCOMPARE(view.geometry(), window.rect());
            QCOMPARE(window.rect().size(), size);
        }
    });
    AlbumSettings settings;
    showDesignPreview(nullptr, dialogs_, settings, DesignChoices(), programFolder());
    QVERIFY(closer.seen);
}

// Esc from the browser, which has the focus and takes the keys.
void TestDesignPreview::escapeClosesTheWindow()
{
    bool closedByEscape = false;
    PreviewCloser closer([&](PreviewWindow &window) {
        QWidget *focus = child<QWebEngineView>(window, "view").focusProxy();
        QVERIFY(focus);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        closedByEscape = waitUntil([&] { return !window.isVisible(); }, 5000);
    });
    AlbumSettings settings;
    showDesignPreview(nullptr, dialogs_, settings, DesignChoices(), programFolder());
    QVERIFY(closer.seen);
    QVERIFY(closedByEscape);
}

void TestDesignPreview::linksKeepThePage()
{
    PreviewCloser closer([&](PreviewWindow &window) {
        BrowserPage &page = *window.page();
        const QUrl start = page.url();
        QCOMPARE(evaluate(page, "document.links.length").toInt(), 6);
        QCOMPARE(evaluate(page,
                          "Array.prototype.every.call(document.links,"
                          " function (a) { return a.getAttribute('href') === '#'; })")
                     .toBool(),
                 true);
        // Every navigation the window decides on, with its answer.
        QList<QPair<QUrl, bool>> decided;
        const auto decide = page.beforeNavigate;
        page.beforeNavigate = [&](const QUrl &url, QWebEnginePage::NavigationType type) {
            const bool go = decide(url, type);
            decided.append({url, go});
            return go;
        };
        // The page may ask again after this look; the window's own answer then stands alone.
        const auto restore = qScopeGuard([&] { page.beforeNavigate = decide; });
        evaluate(page, "document.querySelector('a[title=Next]').click(); true");
        evaluate(page, "document.querySelector('.content a').click(); true");
        // The clicks have taken effect once the address carries their empty fragment.
        QVERIFY(waitUntil([&] { return page.url().hasFragment(); }, 10000));
        QCOMPARE(page.url().adjusted(QUrl::RemoveFragment), start);
        QCOMPARE(evaluate(page, "document.title").toString(), QString("Lumifolio Preview"));
        // Nothing else replaces the preview, not even another page the user might drop in.
        const QUrl other = QUrl::fromLocalFile(programFolder() + "/tips.txt");
        evaluate(page, "location.href = '" + other.toString(QUrl::FullyEncoded) + "'; true");
        QVERIFY(waitUntil([&] { return !decided.isEmpty() && decided.last().first == other; }, 10000));
        QCOMPARE(decided.last().second, false);
        QCOMPARE(page.url().adjusted(QUrl::RemoveFragment), start);
        QCOMPARE(evaluate(page, "document.title").toString(), QString("Lumifolio Preview"));
        QCOMPARE(window.pageState(), PreviewWindow::PageState::Shown);
    });
    AlbumSettings settings;
    showDesignPreview(nullptr, dialogs_, settings, DesignChoices(), programFolder());
    QVERIFY(closer.seen);
}

void TestDesignPreview::missingBitmapWarnsAndLeavesNothing_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::newRow("first copied") << "next.gif";
    QTest::newRow("last copied") << "photoph.gif";
}

void TestDesignPreview::missingBitmapWarnsAndLeavesNothing()
{
    QFETCH(QString, bitmap);
    const QString program = programFolderWithout(bitmap);
    dialogs_.answers = {int(MessageAnswer::Ok)};
    // Whatever was copied before the failure is still there when the user reads of it.
    QStringList whileWarned;
    dialogs_.onShow = [&](const ScriptedDialogs::Asked &) { whileWarned = sharedTempEntries(); };
    PreviewCloser closer;
    AlbumSettings settings;
    showDesignPreview(nullptr, dialogs_, settings, DesignChoices(), program);
    dialogs_.onShow = nullptr;
    QVERIFY(!closer.seen);
    QVERIFY(!shownPreview());
    QCOMPARE(dialogs_.asked.size(), 1);
    const MessageRequest &m = dialogs_.asked[0].message;
    QCOMPARE(m.title, QString("Lumifolio"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QVERIFY2(m.text.contains(program + "/" + bitmap), qPrintable(m.text));
    QVERIFY2(m.text.contains("No such file or directory"), qPrintable(m.text));
    QCOMPARE(whileWarned.size(), 1);
    QCOMPARE(sharedTempEntries(), QStringList());
}

void TestDesignPreview::unusableTempFolderWarns()
{
    // A file where the temporary folder should be: no folder can be made in it, even by root.
    const QString blocker = base_.filePath("not a folder");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString tempPath = blocker + "/temp";
    qputenv("TMPDIR", QFile::encodeName(tempPath));
    dialogs_.answers = {int(MessageAnswer::Ok)};
    PreviewCloser closer;
    AlbumSettings settings;
    showDesignPreview(nullptr, dialogs_, settings, DesignChoices(), programFolder());
    qputenv("TMPDIR", QFile::encodeName(sharedTemp_));
    QVERIFY(!closer.seen);
    QCOMPARE(dialogs_.asked.size(), 1);
    const MessageRequest &m = dialogs_.asked[0].message;
    QCOMPARE(m.title, QString("Lumifolio"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    QVERIFY2(m.text.contains(tempPath), qPrintable(m.text));
    QVERIFY2(m.text.contains("Not a directory"), qPrintable(m.text));
}

void TestDesignPreview::pageThatCannotLoadShowsAText()
{
    PreviewWindow window(base_.filePath("nowhere/preview.htm"), programFolder());
    window.show();
    (void)waitUntil([&] { return window.pageState() != PreviewWindow::PageState::Loading; }, 30000);
    QCOMPARE(window.pageState(), PreviewWindow::PageState::Failed);
    auto *text = window.findChild<QLabel *>();
    QVERIFY(text);
    QVERIFY(text->isVisible());
    QVERIFY(!text->text().isEmpty());
    QCOMPARE(text->geometry(), window.rect());
}

void TestDesignPreview::runsFromAFreshMainWindow()
{
    QTemporaryDir store(base_.filePath("store-XXXXXX"));
    PreferenceMessages messages(dialogs_);
    Preferences preferences(store.path(), &messages);
    MainWindow main(dialogs_, preferences, programFolder());
    // Nothing chosen but a colour: no title, photos folder or destination.
    child<ColourBox>(main, "backgroundColourBox").setColour(0x336699);
    child<QComboBox>(main, "fontCombo").setCurrentText("Serif");
    QString background;
    PreviewCloser closer([&](PreviewWindow &window) {
        QCOMPARE(window.parentWidget(), &main);
        background = computed(*window.page(), "body", "backgroundColor");
    });
    child<QAction>(main, "toolbarPreviewAction").trigger();
    QVERIFY(closer.seen);
    QCOMPARE(background, rgb(0x336699));
    QVERIFY(dialogs_.asked.isEmpty());
    QCOMPARE(main.albumSettings().backColour, QString("#996633"));
    QCOMPARE(main.albumSettings().fontFamily, QString(R"(Georgia, "Times New Roman", Times, serif)"));
    QCOMPARE(sharedTempEntries(), QStringList());
}

QTEST_MAIN(TestDesignPreview)
#include "test_design_preview.moc"
