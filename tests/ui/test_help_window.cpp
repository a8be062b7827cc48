/*
 * Checks the help window and the help book it shows against each other. A read-only help engine,
 * opened once before the tests, gives them a view of the book that does not depend on the window:
 * links and contents entries are looked up in it, while the tests of behaviour each open a
 * HelpWindow of their own. Broken targets are gathered first and reported together, so one run can
 * name many. The last two tests work in temporary folders, since one needs a collection that is
 * not there and the other must be able to spoil its copy. The set-up fails, and no test runs,
 * until the help has been built.
 */
#include "ui/help_window.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngineCore>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

using namespace lumifolio;

// The help book as the build puts it beside the program.
class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensAtTheStartPageWithItsStyle();
    void showsANamedPage();
    void showsAnAnchorFurtherDown();
    void picturesOfThePagesLoad();
    void everyLinkOfEveryPageLeadsIntoTheBook();
    void everyContentsEntryLeadsIntoTheBook();
    void oneClickOnAContentsEntryOpensIt();
    void missingCollectionShowsANotice();
    void collectionIsOnlyRead();

private:
    static QTextBrowser *browserOf(HelpWindow &window);
    // Empty when the page (with its anchor, if any) is in the book; otherwise what is wrong.
    QString checkTarget(const QUrl &target);

    QString collection_;
    QScopedPointer<QHelpEngineCore> engine_;
    // Set in initTestCase from the one registered book; engine_->files needs it to list that
    // book's pages.
    QString namespace_;
};

void TestHelpWindow::initTestCase()
{
    collection_ = HelpWindow::defaultCollectionFile();
    QVERIFY2(QFileInfo::exists(collection_), qPrintable(collection_ + " is missing: build the help first"));
    engine_.reset(new QHelpEngineCore(collection_));
    // Comes before setupData because that call is what opens the collection.
    engine_->setReadOnly(true);
    QVERIFY(engine_->setupData());
    QCOMPARE(engine_->registeredDocumentations().size(), 1);
    namespace_ = engine_->registeredDocumentations().first();
}

QTextBrowser *TestHelpWindow::browserOf(HelpWindow &window)
{
    return window.findChild<QTextBrowser *>();
}

// Fetches the page without its fragment, as fileData knows files and not anchors, then searches
// the raw source for an id or name equal to the fragment. For album.htm#rebuild, album.htm must be
// in the book and hold id="rebuild" or name="rebuild". The attribute must stand in double quotes
// and match in case. An empty file counts as absent.
QString TestHelpWindow::checkTarget(const QUrl &target)
{
    const QByteArray page = engine_->fileData(target.adjusted(QUrl::RemoveFragment));
    if (page.isEmpty())
        return QStringLiteral("no such file");
    if (target.hasFragment()) {
        const QRegularExpression anchor(
            QStringLiteral("(?:id|name)=\"%1\"").arg(QRegularExpression::escape(target.fragment())));
        if (!anchor.match(QString::fromUtf8(page)).hasMatch())
            return QStringLiteral("no anchor #") + target.fragment();
    }
    return QString();
}

void TestHelpWindow::opensAtTheStartPageWithItsStyle()
{
    HelpWindow window(collection_);
    window.showPage();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumifolio Help"));
    QCOMPARE(window.currentPage().fileName(), QStringLiteral("index.htm"));
    QTextBrowser *browser = browserOf(window);
    QCOMPARE(browser->documentTitle(), QStringLiteral("Lumifolio Help"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Quick Tutorial")));

    // The heading takes its colour from lumifolio.css, which only a page's relative link
    // resolved inside the book can reach.
    QTextBlock heading = browser->document()->begin();
    // next() after the last block gives an invalid one, which ends the loop, so a page without
    // this heading fails the check below and does not loop on.
    while (heading.isValid() && heading.text().trimmed() != QStringLiteral("Lumifolio Help"))
        heading = heading.next();
    QVERIFY(heading.isValid());
    QCOMPARE(heading.charFormat().foreground().color(), QColor(QStringLiteral("#2f5d94")));
}

void TestHelpWindow::showsANamedPage()
{
    HelpWindow window(collection_);
    window.showPage(QStringLiteral("tutorial.htm"));
    QCOMPARE(window.currentPage().fileName(), QStringLiteral("tutorial.htm"));
    QCOMPARE(browserOf(window)->documentTitle(), QStringLiteral("Quick Tutorial"));
    QVERIFY(browserOf(window)->toPlainText().contains(QStringLiteral("Create Album")));

    window.showPage(); // Help Topics while the tutorial is open
    QCOMPARE(window.currentPage().fileName(), QStringLiteral("index.htm"));
}

void TestHelpWindow::showsAnAnchorFurtherDown()
{
    HelpWindow window(collection_);
    // Kept low so that the page is taller than the view and the anchor lies below the first
    // screen. In a window that held the whole page the bar would stay at 0 and the wait below
    // would fail.
    window.resize(700, 400);
    window.showPage(QStringLiteral("album.htm#rebuild"));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar *bar = browserOf(window)->verticalScrollBar();
    QVERIFY(QTest::qWaitFor([bar] { return bar->value() > 0; }));
}

void TestHelpWindow::picturesOfThePagesLoad()
{
    HelpWindow window(collection_);
    window.showPage(QStringLiteral("commands.htm"));
    // Asked for by a relative address, which has to be resolved against the page shown. A picture
    // that was not found would come back as a null pixmap of size 0x0, not 32x32.
    const QVariant picture =
        browserOf(window)->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/help.png")));
    // The document keeps a loaded picture as a pixmap.
    QCOMPARE(picture.value<QPixmap>().size(), QSize(32, 32));
}

void TestHelpWindow::everyLinkOfEveryPageLeadsIntoTheBook()
{
    const QList<QUrl> pages = engine_->files(namespace_, QString(), QStringLiteral("htm"));
    // A floor, like the one on the links further down: if the filter listed no page or the pattern
    // matched nothing, the loop would pass without having checked a thing.
    QVERIFY(pages.size() >= 8);
    const QRegularExpression link(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    QStringList broken;
    int links = 0;
    for (const QUrl &page : pages) {
        const QString html = QString::fromUtf8(engine_->fileData(page));
        QVERIFY2(!html.isEmpty(), qPrintable(page.toString()));
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QUrl target = page.resolved(QUrl(match.next().captured(1)));
            ++links;
            if (target.scheme() != QLatin1String("qthelp"))
                continue; // nothing in the book leaves it today, but a web link would be fine
            const QString problem = checkTarget(target);
            if (!problem.isEmpty())
                broken << page.fileName() + " -> " + target.toString() + ": " + problem;
        }
    }
    QVERIFY(links > 50);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestHelpWindow::everyContentsEntryLeadsIntoTheBook()
{
    HelpWindow window(collection_);
    window.showPage();
    auto *contents = window.findChild<QHelpContentWidget *>();
    QVERIFY(contents);
    auto *model = qobject_cast<QHelpContentModel *>(contents->model());
    QVERIFY(model);
    // The contents are built in the background, so the tree may still be empty when showPage
    // returns; the walk must not start before it has rows.
    QVERIFY(QTest::qWaitFor([model] { return !model->isCreatingContents() && model->rowCount() > 0; }));

    QStringList broken;
    QSet<QString> pagesListed;
    // A work list for a breadth-first walk: the root is taken from the front and its children A
    // and B join the back, then A is taken and its children queue behind B. Only what hangs below
    // the first top-level entry is visited.
    QList<QModelIndex> todo{model->index(0, 0)};
    while (!todo.isEmpty()) {
        const QModelIndex index = todo.takeFirst();
        const QUrl url = model->contentItemAt(index)->url();
        pagesListed.insert(url.fileName());
        const QString problem = checkTarget(url);
        if (!problem.isEmpty())
            broken << index.data().toString() + " -> " + url.toString() + ": " + problem;
        for (int row = 0; row < model->rowCount(index); ++row)
            todo << model->index(row, 0, index);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    // Every page of the book can be reached from the contents.
    for (const QUrl &page : engine_->files(namespace_, QString(), QStringLiteral("htm")))
        QVERIFY2(pagesListed.contains(page.fileName()), qPrintable(page.fileName()));
}

void TestHelpWindow::oneClickOnAContentsEntryOpensIt()
{
    HelpWindow window(collection_);
    window.showPage();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *contents = window.findChild<QHelpContentWidget *>();
    QVERIFY(contents);
    auto *model = qobject_cast<QHelpContentModel *>(contents->model());
    QVERIFY(QTest::qWaitFor([model] { return !model->isCreatingContents() && model->rowCount() > 0; }));
    // The last child of the first entry: with five children this is row 4, with none it would be
    // row -1, hence the validity check.
    const QModelIndex entry = model->index(model->rowCount(model->index(0, 0)) - 1, 0, model->index(0, 0));
    QVERIFY(entry.isValid());
    const QUrl page = model->contentItemAt(entry)->url();
    QVERIFY(browserOf(window)->source() != page);
    // visualRect is in the viewport's coordinates, so the entry is first scrolled into view and
    // the click is then sent to the viewport, not to the tree around it.
    contents->scrollTo(entry);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(entry).center());
    QCOMPARE(browserOf(window)->source(), page);
}

void TestHelpWindow::missingCollectionShowsANotice()
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/help/lumifolio.qhc";
    // The folder has to be there: below an absent folder no file could be created, and the last
    // check would hold whatever the window did.
    QDir().mkpath(dir.path() + "/help");
    HelpWindow window(missing);
    window.showPage(QStringLiteral("tutorial.htm"));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isVisible());
    QVERIFY(window.currentPage().isEmpty());
    const QString text = browserOf(window)->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("could not be found")), qPrintable(text));
    QVERIFY(text.contains(missing));
    // Opening a collection that is not there would leave an empty one behind.
    QVERIFY(!QFileInfo::exists(missing));
}

// An installed program's folder cannot be written to: the window must work from the files as
// they are. Root ignores file modes, so what is checked is that nothing is written at all,
// with the .qch's time changed as a copy or an install may change it.
void TestHelpWindow::collectionIsOnlyRead()
{
    QTemporaryDir dir;
    const QString qhc = dir.path() + "/lumifolio.qhc", qch = dir.path() + "/lumifolio.qch";
    QVERIFY(QFile::copy(collection_, qhc));
    QVERIFY(QFile::copy(QFileInfo(collection_).path() + "/lumifolio.qch", qch));
    QFile book(qch);
    QVERIFY(book.open(QIODevice::ReadWrite));
    QVERIFY(book.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime));
    book.close();
    for (const QString &file : {qhc, qch})
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    auto digest = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    };
    const QByteArray before = digest(qhc);
    const QDateTime modifiedBefore = QFileInfo(qhc).lastModified();
    {
        // A scope of its own, so that the window is destroyed, and whatever it does on closing is
        // done, before the files are compared.
        HelpWindow window(qhc);
        window.showPage(QStringLiteral("editor.htm"));
        QCOMPARE(browserOf(window)->documentTitle(), QStringLiteral("The Album Editor"));
        auto *contents = window.findChild<QHelpContentWidget *>();
        QVERIFY(QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }));
    }
    // Write permission comes back so that QTemporaryDir can delete the copies when it goes.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(digest(qhc), before);
    QCOMPARE(QFileInfo(qhc).lastModified(), modifiedBefore);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no journal left
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
