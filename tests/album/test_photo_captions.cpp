/*
 * Checks how a description in a photo's metadata becomes the caption on its pages, and how a
 * rebuild tells such a caption from one typed by the user. The tests write the metadata with
 * Exiv2, build the album and compare the caption cell of the photo's page and of its slide show
 * twin. A caption taken from the photo is marked by a data-photocaption attribute repeating its
 * text; the second test edits the pages between two builds to see what the rebuild makes of that
 * mark. The photo must be described before each build, since that is when its metadata is read.
 */
#include "album/build/album_build.h"
#include "support/photo_tree.h"
#include "support/recording_host.h"

#include <QFile>
#include <QtTest>

#include <exiv2/exiv2.hpp>

using namespace lumifolio;

class TestPhotoCaptions : public QObject {
    Q_OBJECT
private slots:
    void photoDescriptionFillsTheCaption_data();
    void photoDescriptionFillsTheCaption();
    void rebuildTellsPhotoCaptionsFromTypedOnes_data();
    void rebuildTellsPhotoCaptionsFromTypedOnes();
};

namespace {

// What a photo's metadata says of it, as bytes: a null field is not written.
struct Description {
    // Bytes and not QString, so that rows can hold Latin-1 text that is no valid UTF-8.
    QByteArray exif;
    QByteArray iptc;
    QByteArray xmp; // UTF-8, as XMP always is
    // Whether the IPTC block declares its character set; if not, the reader has to tell from the
    // bytes.
    bool iptcSaysUtf8 = false;
};

// Passes the length along, so a zero byte would not cut the text short.
std::string bytes(const QByteArray &field)
{
    return std::string(field.constData(), size_t(field.size()));
}

// Reads the metadata first and writes it back whole, so fields not named in d survive. Setting the
// EXIF description again replaces the earlier one, which the rebuild test relies on.
void describe(const QString &photo, const Description &d)
{
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(photo).toStdString());
    image->readMetadata();
    if (!d.exif.isNull())
        image->exifData()["Exif.Image.ImageDescription"] = bytes(d.exif);
    if (!d.iptc.isNull())
        image->iptcData()["Iptc.Application2.Caption"] = bytes(d.iptc);
    if (d.iptcSaysUtf8)
        image->iptcData()["Iptc.Envelope.CharacterSet"] = "\x1b%G";
    if (!d.xmp.isNull()) {
        Exiv2::LangAltValue text;
        // The XMP description is a list of texts by language; x-default marks the one for readers
        // with no preference.
        text.read("lang=x-default " + bytes(d.xmp));
        image->xmpData().add(Exiv2::XmpKey("Xmp.dc.description"), &text);
    }
    // Until this call the changes exist only in memory.
    image->writeMetadata();
}

// A segment put right after the start of the JPEG, ahead of what the encoder wrote.
void insertSegment(const QString &photo, const QByteArray &segment)
{
    QFile file(photo);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray jpeg = file.readAll();
    // The start marker of a JPEG is two bytes long, so the segment goes in at offset 2.
    jpeg.insert(2, segment);
    // Writes over the old content from the start. The new content is longer, so nothing of the old
    // file is left behind it.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(jpeg), jpeg.size());
}

void build(const PhotoTree &tree, bool captionsFromPhotos)
{
    RecordingHost host;
    AlbumRequest request = tree.request();
    request.design.captionsFromPhotos = captionsFromPhotos;
    QCOMPARE(createAlbum({request, programFolder()}, host).outcome, BuildOutcome::Completed);
}

// The expected span: without a caption it carries no mark at all, otherwise the same text fills
// both the mark and the content.
QString spanOfPhoto(const QString &escaped)
{
    return escaped.isEmpty() ? QString(R"(<span id="caption"></span>)")
                             : QString(R"(<span id="caption" data-photocaption="%1">%1</span>)").arg(escaped);
}

// The caption cell of both pages of the photo, when they agree.
QString captionCell(const PhotoTree &tree, const QString &stem)
{
    // The dot does not match a line end, so the whole cell must stand on one line; a page without
    // such a cell gives an empty text.
    static const QRegularExpression Cell(R"(<td valign="top" class="caption">(.*)</td>)");
    const QString page = Cell.match(readText(tree.album() + "/Pages/" + stem + ".htm")).captured(1);
    const QString twin = Cell.match(readText(tree.album() + "/Pages/" + stem + "$H.htm")).captured(1);
    // When the pages differ, the result equals no expected cell and shows both in the failure
    // message.
    return page == twin ? page : "page " + page + " twin " + twin;
}

// Edits both pages alike, as captionCell expects them to agree, and fails if the text to replace
// is not there.
void replaceInPages(const PhotoTree &tree, const QString &stem, const QString &from, const QString &to)
{
    for (const QString &page : {stem + ".htm", stem + "$H.htm"}) {
        const QString path = tree.album() + "/Pages/" + page;
        QVERIFY2(replaceInFile(path, from, to), qPrintable(path + " lacks " + from));
    }
}

} // namespace

// Lets a Description be a column of test data. The macro has to stand at global scope, outside the
// unnamed namespace, and ahead of the first use.
Q_DECLARE_METATYPE(Description)

void TestPhotoCaptions::photoDescriptionFillsTheCaption_data()
{
    QTest::addColumn<Description>("description");
    QTest::addColumn<QByteArray>("segment"); // raw bytes put in the photo as they are
    QTest::addColumn<QString>("caption");    // escaped; empty for none

    const QByteArray noel = QString("Noël in der Straße").toUtf8();
    // Blanks at the ends go, and the line break with the blank after it becomes a single blank.
    QTest::newRow("EXIF only") << Description{"  A windy day\n on the rocks ", {}, {}} << QByteArray()
                               << "A windy day on the rocks";
    QTest::newRow("IPTC only") << Description{{}, "From the IPTC", {}} << QByteArray() << "From the IPTC";
    QTest::newRow("XMP only") << Description{{}, {}, noel} << QByteArray() << "Noël in der Straße";
    // The order is EXIF, IPTC, XMP; the first with a usable text wins.
    QTest::newRow("all three: EXIF first")
        << Description{"From the EXIF", "From the IPTC", "From the XMP"} << QByteArray() << "From the EXIF";
    QTest::newRow("camera placeholder") << Description{"OLYMPUS DIGITAL CAMERA         ", {}, {}} << QByteArray() << "";
    // A camera's placeholder and a field of mere blanks both count as no text, so the search goes
    // on to the third.
    QTest::newRow("placeholder and blanks give way")
        << Description{"SONY DSC", "   ", "From the XMP"} << QByteArray() << "From the XMP";
    QTest::newRow("accents and markup as text") << Description{noel + " <b>& \"Zoë\"", {}, {}} << QByteArray()
                                                << "Noël in der Straße &lt;b&gt;&amp; &quot;Zoë&quot;";
    // The bytes eb and e0 are ë and à in Latin-1, but as they stand here they are no valid UTF-8.
    QTest::newRow("EXIF in Latin-1") << Description{"No\xebl \xe0 Paris", {}, {}} << QByteArray() << "Noël à Paris";
    // The literal is split because e is a hex digit: written in one piece, it would be taken into
    // the escape.
    QTest::newRow("IPTC in Latin-1") << Description{{},
                                                    "Stra\xdf"
                                                    "e",
                                                    {}}
                                     << QByteArray() << "Straße";
    QTest::newRow("IPTC that says UTF-8") << Description{{}, noel, {}, true} << QByteArray() << "Noël in der Straße";
    // An APP1 segment of EXIF whose directory lies far past its end.
    const QByteArray tiff = QByteArray("II*\0", 4) + QByteArray("\xf0\xff\xff\x0f", 4) + QByteArray(8, '\xee');
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // A segment's length includes its own two bytes: 6 bytes of header, 16 of TIFF and 2 make 24,
    // which fits in the low byte after the zero.
    QTest::newRow("damaged EXIF") << Description() << QByteArray("\xff\xe1\0", 3) + char(exif.size() + 2) + exif << "";
    // Declares a length of 0xfff0, or 65520 bytes, but brings only 8 after it. The explicit 12
    // keeps the zero bytes, at which a plain literal would end.
    QTest::newRow("segment running past the end") << Description()
                                                  << QByteArray("\xff\xe1\xff\xf0"
                                                                "Exif\0\0II",
                                                                12)
                                                  << "";
}

void TestPhotoCaptions::photoDescriptionFillsTheCaption()
{
    QFETCH(Description, description);
    QFETCH(QByteArray, segment);
    QFETCH(QString, caption);
    PhotoTree tree;
    const QString photo = tree.addPhoto("Trip/Beach.jpg");
    // Comes before the damaged segment is put in, because Exiv2 reads and rewrites the file here
    // and should meet it intact.
    describe(photo, description);
    if (!segment.isEmpty())
        insertSegment(photo, segment);
    // A neighbour without a description: its caption must stay empty whatever the first photo
    // holds.
    tree.addPhoto("Trip/Plain.jpg");

    build(tree, true);
    QCOMPARE(captionCell(tree, "Beach"), spanOfPhoto(caption));
    QCOMPARE(captionCell(tree, "Plain"), spanOfPhoto(""));
}

void TestPhotoCaptions::rebuildTellsPhotoCaptionsFromTypedOnes_data()
{
    QTest::addColumn<QString>("leftAs"); // the caption span of the pages before the rebuild
    QTest::addColumn<bool>("optionOn");  // at the rebuild
    QTest::addColumn<QString>("caption");

    const QString built = spanOfPhoto("Fish &amp; &quot;chips&quot;");
    const QString changed = spanOfPhoto("Fish &amp; &quot;chips&quot; again");
    // A browser escapes the text of the attribute and the content of the span its own ways.
    const QString savedUnedited = R"(<span id="caption" data-photocaption="Fish &amp; &quot;chips&quot;">)"
                                  R"(Fish &amp; "chips"</span>)";
    const QString typed = R"(<span id="caption">Fish &amp; chips, typed</span>)";
    // The mark still has the photo's text but the content differs, so this counts as typed. The
    // rebuild keeps the text and drops the mark, hence the expected span is typed.
    const QString typedOverMark = R"(<span id="caption" data-photocaption="Fish &amp; &quot;chips&quot;">)"
                                  R"(Fish &amp; chips, typed</span>)";
    QTest::newRow("as built: the new description") << built << true << changed;
    // A caption that came from the photo goes away with the option, while typed ones below stay
    // under either setting.
    QTest::newRow("as built, option off: none") << built << false << spanOfPhoto("");
    QTest::newRow("saved unedited by the editor: the new description") << savedUnedited << true << changed;
    QTest::newRow("saved unedited, option off: none") << savedUnedited << false << spanOfPhoto("");
    QTest::newRow("typed in the editor: kept") << typed << true << typed;
    QTest::newRow("typed in the editor, option off: kept") << typed << false << typed;
    QTest::newRow("typed over the mark by hand: kept") << typedOverMark << true << typed;
}

// The description of the photo changes between the builds.
void TestPhotoCaptions::rebuildTellsPhotoCaptionsFromTypedOnes()
{
    QFETCH(QString, leftAs);
    QFETCH(bool, optionOn);
    QFETCH(QString, caption);
    PhotoTree tree;
    const QString photo = tree.addPhoto("Trip/Beach.jpg");
    describe(photo, {R"(Fish & "chips")", {}, {}});
    build(tree, true);
    const QString built = spanOfPhoto("Fish &amp; &quot;chips&quot;");
    // Makes sure of the starting point, as the edit below looks for exactly this span.
    QCOMPARE(captionCell(tree, "Beach"), built);
    // The rows that leave the pages as built have nothing to replace.
    if (leftAs != built)
        replaceInPages(tree, "Beach", built, leftAs);

    describe(photo, {R"(Fish & "chips" again)", {}, {}});
    build(tree, optionOn);
    QCOMPARE(captionCell(tree, "Beach"), caption);
}

QTEST_GUILESS_MAIN(TestPhotoCaptions)
#include "test_photo_captions.moc"
