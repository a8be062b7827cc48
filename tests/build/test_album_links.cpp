#include "build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

class TestAlbumLinks : public QObject {
    Q_OBJECT
private slots:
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
    static const QRegularExpression attribute(R"re((?:href|src)="([^"]*)")re");
    static const QRegularExpression refresh(R"re(content="5; URL=([^"]*)")re");
    static const QRegularExpression cssUrl(R"re(url\("([^"]*)"\))re");
    QStringList links;
    for (const QRegularExpression *pattern : {&attribute, &refresh, &cssUrl}) {
        auto matches = pattern->globalMatch(text);
        while (matches.hasNext())
            links << matches.next().captured(1);
    }
    return links;
}

} // namespace

void TestAlbumLinks::everyLinkOfEveryPageLeadsToAFile()
{
    PhotoTree tree;
    for (const char *photo : {"2002/Summer/01 Beach.jpg", "2003/Summer/Dune.jpg", "Winter/Ski #1.jpg",
                              "Winter/50% off?.jpg", "Winter/Åre.jpg", "R&D/IMG_0001.JPG", "Q&A/IMG_0001.JPG",
                              "Q&A/x.jpg", "Q&A/y.jpg", "Q&A/z.jpg", "Q&A/zz.jpg"})
        tree.addPhoto(photo);
    AlbumSettings settings = tree.settings("my album.htm");
    pick(settings.CoverPhotoPath, settings.CoverPhotoName, tree.addPhoto("cover.jpg"));
    pick(settings.SoundPath, settings.SoundName, tree.addFile("tune.mp3", "ID3"));
    AlbumForm form = tree.form();
    form.Design.BackImage = programFolder() + "/Themes/paper.gif";
    RecordingHost host;
    QCOMPARE(CreateAlbum(settings, form, host, programFolder()), BuildOutcome::Completed);

    int checked = 0;
    QDirIterator pages(tree.album(), {"*.htm", "*.css"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        const QString folder = QFileInfo(page).path();
        for (const QString &link : linksOf(readText(page))) {
            const QString target = folder + "/" + linkToPath(link);
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(page + " links to a missing " + link));
            ++checked;
        }
    }
    QVERIFY(checked > 200);
}

QTEST_GUILESS_MAIN(TestAlbumLinks)
#include "test_album_links.moc"
