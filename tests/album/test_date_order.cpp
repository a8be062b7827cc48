#include "album/build/album_build.h"
#include "album/format/photo_names.h"
#include "album/media/photo_dates.h"
#include "album/pages/html_escape.h"
#include "album/scan/tree_plan.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <exiv2/exiv2.hpp>

using namespace lumifolio;

class TestDateOrder : public QObject {
    Q_OBJECT
private slots:
    void exifDatesAreReadAsAClockWithoutAZone_data();
    void exifDatesAreReadAsAClockWithoutAZone();
    void sectionsFollowTheOrderChosen_data();
    void sectionsFollowTheOrderChosen();
    void orderHoldsThoughAFileTimeChangesDuringTheBuild();
    void changingTheOrderKeepsNamesCaptionsAndTitles();
};

namespace {

void setDateTaken(const QString &photo, const char *dateTime)
{
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(photo).toStdString());
    image->readMetadata();
    image->exifData()["Exif.Photo.DateTimeOriginal"] = std::string(dateTime);
    image->writeMetadata();
}

// The file's modification time, as a local time "yyyy-MM-dd HH:mm:ss".
void setFileTime(const QString &path, const QString &localTime)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(
        file.setFileTime(QDateTime::fromString(localTime, "yyyy-MM-dd HH:mm:ss"), QFileDevice::FileModificationTime));
}

// A segment put right after the start of the JPEG, ahead of its EXIF.
void insertSegment(const QString &photo, const QByteArray &segment)
{
    QFile file(photo);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray jpeg = file.readAll();
    jpeg.insert(2, segment);
    QVERIFY(file.seek(0) && file.write(jpeg) == jpeg.size());
}

// A tree whose folder Noël holds photos with and without dates taken; the names are in name
// order, the dates given by EXIF or, without it, by the file's time.
struct DatedTree {
    PhotoTree tree;
    const QStringList byName = {"a 'quote'.jpg", "b #1.jpg", "c%.jpg", "Straße.jpg", "Zoë.jpg"};
    // 09:00 by its file time; three at 10:00, one of them by its file time; 11:00.
    const QStringList byDate = {"b #1.jpg", "c%.jpg", "Straße.jpg", "Zoë.jpg", "a 'quote'.jpg"};

    DatedTree()
    {
        const QString noel = tree.photos() + "/Noël/";
        for (const QString &name : byName)
            tree.addPhoto("Noël/" + name);
        setDateTaken(noel + "a 'quote'.jpg", "2019:07:14 11:00:00");
        setDateTaken(noel + "c%.jpg", "2019:07:14 10:00:00");
        setDateTaken(noel + "Zoë.jpg", "2019:07:14 10:00:00");
        insertSegment(noel + "Zoë.jpg", app2(40000)); // its EXIF beyond the first read
        // The file times of photos with a date taken say nothing: the earliest is the last taken.
        setFileTime(noel + "a 'quote'.jpg", "2000-01-01 00:00:00");
        setFileTime(noel + "c%.jpg", "2030-01-01 00:00:00");
        setFileTime(noel + "Zoë.jpg", "2001-01-01 00:00:00");
        setFileTime(noel + "b #1.jpg", "2019-07-14 09:00:00");
        setFileTime(noel + "Straße.jpg", "2019-07-14 10:00:00");
        // Sub-folders stay in name order, whatever their photos' dates.
        setDateTaken(tree.addPhoto("Noël/B/x.jpg"), "2001:01:01 00:00:00");
        setDateTaken(tree.addPhoto("Noël/a/y.jpg"), "2020:01:01 00:00:00");
    }

    static QByteArray app2(int length)
    {
        return QByteArray("\xff\xe2", 2) + char(length >> 8) + char(length & 0xff) + QByteArray(length - 2, 'i');
    }

    // Every photo's path, in the order the walk is to meet them.
    QStringList walkOrder(const QStringList &noel) const
    {
        QStringList paths;
        for (const QString &name : noel)
            paths << tree.photos() + "/Noël/" + name;
        return paths << tree.photos() + "/Noël/a/y.jpg" << tree.photos() + "/Noël/B/x.jpg";
    }
};

// Builds the tree's album in the order chosen; fails the test when the build does not complete.
void build(const PhotoTree &tree, bool byDate, RecordingHost &host)
{
    AlbumRequest request = tree.request();
    request.design.orderByDate = byDate;
    request.removeStale = true;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
}

void build(const PhotoTree &tree, bool byDate)
{
    RecordingHost host;
    build(tree, byDate, host);
}

// The photo pages a page links to, in its order.
QStringList pagesLinked(const QString &page)
{
    QStringList pages;
    const QRegularExpression link(R"re(\.\.\\Pages\\([^"]+\.htm)")re");
    for (auto it = link.globalMatch(readText(page)); it.hasNext();)
        pages << it.next().captured(1);
    return pages;
}

QString href(const QString &page, const QString &title)
{
    return QRegularExpression(QString(R"re(<a href="([^"]*)" title="%1">)re").arg(title))
        .match(readText(page))
        .captured(1);
}

// The section's list page, its thumbnail page and the Previous and Next links of its photos'
// pages and slide-show pages follow the photos in the order given (page names less ".htm").
void checkSectionOrder(const QString &album, const QString &section, const QStringList &pages)
{
    QStringList links;
    for (const QString &page : pages)
        links << escapeLink(page + ".htm");
    QCOMPARE(pagesLinked(album + "/Sections/" + section + ".htm"), links);
    QCOMPARE(pagesLinked(album + "/Sections/" + section + "TN.htm"), links);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString page = album + "/Pages/" + pages[i] + ".htm";
        const QString previous = links.value(i - 1), next = links.value(i + 1);
        QVERIFY2(href(page, "Previous") == previous, qPrintable(page));
        QVERIFY2(href(page, "Next") == next, qPrintable(page));
    }
}

QStringList stems(QStringList names)
{
    for (QString &name : names)
        name.chop(4);
    return names;
}

} // namespace

void TestDateOrder::exifDatesAreReadAsAClockWithoutAZone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clock"); // empty: no date
    QTest::newRow("plain") << "2019:07:14 10:00:00"
                           << "2019-07-14 10:00:00";
    QTest::newRow("other separators") << "2019-07-14T10:00:00"
                                      << "2019-07-14 10:00:00";
    QTest::newRow("more after the seconds") << "2019:07:14 10:00:00.25+02:00"
                                            << "2019-07-14 10:00:00";
    // Read as local time in a zone that has summer time, it would be no time at all.
    QTest::newRow("hour skipped in spring") << "2023:03:26 02:30:00"
                                            << "2023-03-26 02:30:00";
    QTest::newRow("clock never set") << "0000:00:00 00:00:00"
                                     << "";
    QTest::newRow("blanks") << "    :  :     :  :  "
                            << "";
    QTest::newRow("cut short") << "2019:07:14 10:00"
                               << "";
    QTest::newRow("no such day") << "2019:02:30 10:00:00"
                                 << "";
    QTest::newRow("no such hour") << "2019:07:14 24:00:00"
                                  << "";
    QTest::newRow("a blank for a digit") << "2019: 7:14 10:00:00"
                                         << "";
    QTest::newRow("a sign") << "2019:+7:14 10:00:00"
                            << "";
}

void TestDateOrder::exifDatesAreReadAsAClockWithoutAZone()
{
    QFETCH(QString, text);
    QFETCH(QString, clock);
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    const std::optional<qint64> seconds = exifClockSeconds(text);
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    QCOMPARE(seconds.has_value(), !clock.isEmpty());
    if (seconds)
        QCOMPARE(QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC).toString("yyyy-MM-dd HH:mm:ss"), clock);
}

void TestDateOrder::sectionsFollowTheOrderChosen_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::newRow("by name") << false;
    QTest::newRow("by date taken, else file time, then name") << true;
}

void TestDateOrder::sectionsFollowTheOrderChosen()
{
    QFETCH(bool, byDate);
    DatedTree dated;
    const QStringList noel = byDate ? dated.byDate : dated.byName;
    RecordingHost host;
    build(dated.tree, byDate, host);
    const QStringList expected = dated.walkOrder(noel);
    for (const QString step : {"Section entry: ", "Copying: "})
        QCOMPARE(host.progressLines.filter(QRegularExpression('^' + step)),
                 QStringList(expected).replaceInStrings(QRegularExpression("^"), step));
    checkSectionOrder(dated.tree.album(), "Noël", stems(noel));
}

// A photo without a date taken is placed by its file time. Should that change between two
// passes, the passes must still meet the photos alike: the pages link by what each one met.
void TestDateOrder::orderHoldsThoughAFileTimeChangesDuringTheBuild()
{
    class TouchingHost : public RecordingHost {
    public:
        QString photo;
        void progress(const QString &line, int number, int total) override
        {
            if (line.startsWith("Section entry: ") && !photo.isEmpty()) {
                setFileTime(photo, "2040-01-01 00:00:00");
                photo.clear();
            }
            RecordingHost::progress(line, number, total);
        }
    };
    DatedTree dated;
    TouchingHost host;
    host.photo = dated.tree.photos() + "/Noël/b #1.jpg";
    build(dated.tree, true, host);
    checkSectionOrder(dated.tree.album(), "Noël", stems(dated.byDate));
}

// Photos that share names are given names with "~N" in the order of their names, whatever
// the order of their section: switching between name and date order moves no name, and no
// typed caption or title, to another photo.
void TestDateOrder::changingTheOrderKeepsNamesCaptionsAndTitles()
{
    PhotoTree tree;
    const QString cut = "x" + QString(123, QChar(0xe9)); // what 255-byte names are cut to: 247 bytes
    // Source, in name order, and the album name it is given.
    const QList<QPair<QString, QString>> photos = {
        {"A.jpg", "A.jpg"},
        {"a.jpg", "a~2.jpg"},         // its letter case alone tells it from A.jpg
        {"IMG_1.JPG", "IMG_1~2.JPG"}, // also in a folder met before
        {"x$H.jpg", "x$H.jpg"},
        {"x.jpg", "x~2.jpg"}, // its slide-show page would be x$H.htm
        {cut + "1111.jpg", cut + "~2.jpg"},
        {cut + "2222.jpg", cut + "~3.jpg"},
    };
    tree.addPhoto("A/IMG_1.JPG");
    QStringList pagesByName;
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const QString path = tree.addPhoto("Trip/" + photos[i].first, 20 + int(i), 10);
        // Taken in the opposite order to their names.
        setDateTaken(path, qPrintable(QString("2019:07:%1 10:00:00").arg(20 - i)));
        pagesByName << photos[i].second.chopped(4);
    }
    QStringList pagesByDate = pagesByName;
    std::reverse(pagesByDate.begin(), pagesByDate.end());

    build(tree, false);
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const QString stem = pagesByName[i], title = titleFromFileName(photos[i].first);
        QVERIFY(typeCaption(tree.album(), stem, QString("Caption of %1").arg(i)));
        for (const QString &page : {stem + ".htm", stem + "$H.htm"})
            QVERIFY(replaceInFile(tree.album() + "/Pages/" + page, R"(id="photoname">)" + title + "<",
                                  QString(R"(id="photoname">Title of %1<)").arg(i)));
    }
    for (const bool byDate : {true, false}) {
        build(tree, byDate);
        checkSectionOrder(tree.album(), "Trip", byDate ? pagesByDate : pagesByName);
        for (qsizetype i = 0; i < photos.size(); ++i) {
            QFile copy(tree.album() + "/Photos/" + photos[i].second),
                original(tree.photos() + "/Trip/" + photos[i].first);
            QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
            QVERIFY2(copy.readAll() == original.readAll(), qPrintable(photos[i].second));
            const QString page = readText(tree.album() + "/Pages/" + pagesByName[i] + ".htm");
            QVERIFY2(page.contains(QString(R"(<span id="caption">Caption of %1</span>)").arg(i)), qPrintable(page));
            QVERIFY2(page.contains(QString(R"(id="photoname">Title of %1<)").arg(i)), qPrintable(page));
        }
    }
}

QTEST_GUILESS_MAIN(TestDateOrder)
#include "test_date_order.moc"
