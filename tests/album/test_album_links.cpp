#include "album/build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace lumifolio;

class TestAlbumLinks : public QObject {
    Q_OBJECT
private slots:
    void everyLinkOfEveryPageLeadsToAFile_data();
    void everyLinkOfEveryPageLeadsToAFile();
};

namespace {

// A link as a browser reads it from a file page: entities decoded, blanks at the ends
// dropped, "\" read as "/", percent escapes decoded.
QString linkToPath(QString link)
{
    link.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    link = link.trimmed().replace('\\', '/');
    return QUrl::fromPercentEncoding(link.toUtf8());
}

QStringList linksOf(const QString &text)
{
    static const QRegularExpression Attribute(R"re((?:href|src)="([^"]*)")re");
    static const QRegularExpression Refresh(R"re(content="5; URL=([^"]*)")re");
    static const QRegularExpression CssUrl(R"re(url\("([^"]*)"\))re");
    QStringList links;
    for (const QRegularExpression *pattern : {&Attribute, &Refresh, &CssUrl}) {
        auto matches = pattern->globalMatch(text);
        while (matches.hasNext())
            links << matches.next().captured(1);
    }
    return links;
}

} // namespace

void TestAlbumLinks::everyLinkOfEveryPageLeadsToAFile_data()
{
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<int>("sections");
    QTest::newRow("names of every kind") << QStringList{"2002/Summer/01 Beach.jpg",
                                                        "2003/Summer/Dune.jpg",
                                                        "Winter/Ski #1.jpg",
                                                        "Winter/50% off?.jpg",
                                                        "Winter/Åre.jpg",
                                                        "R&D/IMG_0001.JPG",
                                                        "Q&A/IMG_0001.JPG",
                                                        "Q&A/x.jpg",
                                                        "Q&A/y.jpg",
                                                        "Q&A/z.jpg",
                                                        "Q&A/zz.jpg",
                                                        "Noël/'quoted.jpg",
                                                        "Noël/javascript:alert(1);x=window.jpg",
                                                        "Noël/tab\there.jpg",
                                                        "Noël/back\\slash.jpg",
                                                        "Long/" + QString(248, 'L') + ".jpg"}
                                         // its slide-show page's name is 254 long
                                         << 6;
    // x$H.jpg would own the slide-show page of x.jpg, in either order of meeting.
    QTest::newRow("a photo named like a slide-show page")
        << QStringList{"A/x.jpg", "A/x$H.jpg", "B/y$h.jpg", "B/z/Y.JPG", "C/x~2.jpg"} << 4;
    // Trip's thumbnail page is TripTN.htm, the list page of a section TripTN; trip and Trip
    // share files on a disk that ignores letter case.
    QTest::newRow("sections named like other sections' pages")
        << QStringList{"Trip/a.jpg", "TripTN/b.jpg", "x/trip/c.jpg", "y/TRIPtn/d.jpg", "z/Trip~2/e.jpg"} << 5;
}

// Every page of the album is a file of its own, written whole once, and every link, image,
// refresh and background it names is there.
void TestAlbumLinks::everyLinkOfEveryPageLeadsToAFile()
{
    QFETCH(QStringList, photos);
    QFETCH(int, sections);
    PhotoTree tree;
    for (const QString &photo : photos)
        tree.addPhoto(photo);
    AlbumRequest request = tree.request("my album.htm");
    request.coverPhotoPath = tree.addPhoto("cover.jpg");
    request.soundPath = tree.addFile("tune.mp3", "ID3");
    request.design.backImage = programFolder() + "/Themes/paper.gif";
    RecordingHost host;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);

    QCOMPARE(QDir(tree.album() + "/Pages").entryList(QDir::Files).size(), 2 * photos.size());
    QCOMPARE(QDir(tree.album() + "/Sections").entryList(QDir::Files).size(), 2 * sections);
    QCOMPARE(QDir(tree.album() + "/Photos").entryList(QDir::Files).size(), photos.size() + 1);
    int checked = 0;
    QDirIterator pages(tree.album(), {"*.htm", "*.css"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        const QString folder = QFileInfo(page).path();
        const QString text = readText(page);
        if (page.endsWith(".htm"))
            QVERIFY2(text.count("</html>") == 1, qPrintable(page + " is not written once"));
        for (const QString &link : linksOf(text)) {
            const QString target = folder + "/" + linkToPath(link);
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(page + " links to a missing " + link));
            ++checked;
        }
    }
    QVERIFY(checked > 20 * photos.size());
}

QTEST_GUILESS_MAIN(TestAlbumLinks)
#include "test_album_links.moc"
