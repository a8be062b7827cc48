/*
 * Checks when a page, a photo copy or a scaled copy already in the album may stay as it is and
 * when it is due to be written again. The rule test works on made-up values: it hands isCurrent a
 * record, the inputs and state of now and the traits of a disk. The onDisk test makes real files
 * in temporary folders, makes one change and asks through a BuildContext, as the last step,
 * whether the output still holds. Helpers give the photo fingerprints their small differences, so
 * a failing row points to the one fact that was overlooked.
 */
#include "album/files/write_mode.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/current_outputs.h"
#include "album/rebuild/jpeg_comment.h"
#include "album/rebuild/known_contents.h"
#include "support/file_stamp.h"
#include "support/photo_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace lumifolio;

using MaybeRecord = std::optional<lumifolio::OutputRecord>;
// QFETCH and addColumn carry values in QVariant, which needs these types declared to Qt's
// meta-type system.
Q_DECLARE_METATYPE(lumifolio::OutputRecord)
Q_DECLARE_METATYPE(MaybeRecord)
Q_DECLARE_METATYPE(lumifolio::FileSystemTraits)

class TestCurrentOutputs : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void onDisk_data();
    void onDisk();
};

namespace {

// The second value is the step in which the disk keeps times, in nanoseconds: 1 here, and
// 10'000'000, or 10 ms, for ExFat below.
const FileSystemTraits FineDisk{false, 1, true};
const FileSystemTraits ExFat{true, 10'000'000, false};

// A photo on a disk that keeps change times, and one on a card, fingerprinted by its ends.
const PhotoFingerprint OnDisk{2'000'000, 1'700'000'000'123'456'789, 1'700'000'100'000'000'000, 42, 0};
// A 0 means that the disk gives no such fact. OnCard has no change time and so carries a hash;
// editedInPlace relies on this to pick the value it moves.
const PhotoFingerprint OnCard{2'000'000, 1'700'000'000'123'456'789, 0, 0, 0x1234abcd};

// One second later with the size kept, which is far more than the 10 ms step of ExFat.
PhotoFingerprint touched(PhotoFingerprint photo)
{
    photo.modifiedNs += 1'000'000'000;
    return photo;
}

// One byte longer with the time kept, so size alone has to tell.
PhotoFingerprint grown(PhotoFingerprint photo)
{
    ++photo.size;
    return photo;
}

// Rewritten in place with its size and time kept: on a disk the change time tells, on a card
// the hash of its ends.
PhotoFingerprint editedInPlace(PhotoFingerprint photo)
{
    // A value of 0 stays 0, or the photo would seem to have gained a fact its disk cannot give.
    // OnDisk gets a change time 1'000 ns later, OnCard a hash of 0x1234abce.
    photo.changedNs += photo.changedNs != 0 ? 1'000 : 0;
    photo.endsHash += photo.endsHash != 0 ? 1 : 0;
    return photo;
}

// A copy of the photo as the album's disk keeps its time: exFAT to 10 ms.
FileState copyOf(const PhotoFingerprint &photo, const FileSystemTraits &disk)
{
    // Rounds down to the step of the disk: on ExFat the photo's 123'456'789 ns past the second
    // become 120'000'000. With a step of 1 nothing is taken off.
    FileState state = photoCopyRecord(photo).state;
    state.modifiedNs -= state.modifiedNs % disk.timeStepNs;
    return state;
}

// Inputs come from the photo as it is now and the state from the copy as found, so a row can
// change either one alone.
OutputRecord copyNow(const PhotoFingerprint &photo, const FileState &copy)
{
    return {photoCopyRecord(photo).inputs, copy};
}

// What a scaled copy whose JPEG carries the comment records; none when it is not one of ours or
// tells damage where none was written.
MaybeRecord carriedBy(const QByteArray &comment, bool damaged = false)
{
    const QByteArray jfif("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9", 24);
    bool readDamaged = false;
    const MaybeRecord record = scaledCopyRecordIn(commentIn(withComment(jfif, comment)), readDamaged);
    return readDamaged == damaged ? record : std::nullopt;
}

// Takes the comment through a JPEG and back, so the scaled copy rows check writing, finding and
// parsing it as well as the comparison.
MaybeRecord carriedByCopy(const PhotoFingerprint &photo, const char *fit, bool damaged = false)
{
    return carriedBy(scaledCopyComment(photo, fit, damaged), damaged);
}

} // namespace

// For each kind of output: its record, its inputs and its state now, the album's disk.
void TestCurrentOutputs::rule_data()
{
    QTest::addColumn<MaybeRecord>("recorded");
    QTest::addColumn<OutputRecord>("now");
    QTest::addColumn<FileSystemTraits>("disk");
    QTest::addColumn<bool>("current");

    // The page rows change one fact at a time: the hash at equal length, the length at equal hash,
    // then only the change time of the file. Each is enough to make the page due.
    const FileState page{7, 1001, 3000, 1'700'000'000'000'000'000, 1'700'000'000'000'000'000};
    FileState pageEdited = page;
    pageEdited.changedNs += 1'000; // its time set back, its change time moved on
    const OutputRecord pageRecorded = pageRecord(3000, 0xabc, page);
    QTest::newRow("page unchanged") << MaybeRecord(pageRecorded) << pageRecord(3000, 0xabc, page) << FineDisk << true;
    QTest::newRow("page text changed") << MaybeRecord(pageRecorded) << pageRecord(3000, 0xabd, page) << FineDisk
                                       << false;
    QTest::newRow("page text longer") << MaybeRecord(pageRecorded) << pageRecord(3001, 0xabc, page) << FineDisk
                                      << false;
    QTest::newRow("page edited") << MaybeRecord(pageRecorded) << pageRecord(3000, 0xabc, pageEdited) << FineDisk
                                 << false;
    QTest::newRow("page without record") << MaybeRecord() << pageRecord(3000, 0xabc, page) << FineDisk << false;

    // The same changes run on both disks, since the fact that betrays an edit in place differs:
    // the change time for OnDisk, the hash for OnCard.
    for (const auto &[disk, photo, name] : {std::tuple{FineDisk, OnDisk, "disk"}, std::tuple{ExFat, OnCard, "card"}}) {
        const auto row = [&](const char *change) -> QTestData & {
            return QTest::addRow("copy on %s: %s", name, change);
        };
        const OutputRecord recorded = photoCopyRecord(photo);
        const FileState copy = copyOf(photo, disk);
        FileState copyEdited = copy;
        copyEdited.size += 10;
        FileState notAFile = copy;
        // A size of -1 stands for something at the output's path that is not a regular file.
        notAFile.size = -1;
        // On the card the copy's time is up to 10 ms behind the photo's, and the copy must still
        // count as current. Otherwise each build would copy the photo again.
        row("unchanged") << MaybeRecord(recorded) << copyNow(photo, copy) << disk << true;
        row("photo touched") << MaybeRecord(recorded) << copyNow(touched(photo), copy) << disk << false;
        row("photo grown") << MaybeRecord(recorded) << copyNow(grown(photo), copy) << disk << false;
        row("photo edited in place") << MaybeRecord(recorded) << copyNow(editedInPlace(photo), copy) << disk << false;
        row("copy edited") << MaybeRecord(recorded) << copyNow(photo, copyEdited) << disk << false;
        row("copy replaced by a folder") << MaybeRecord(recorded) << copyNow(photo, notAFile) << disk << false;
    }
    // An unfinished copy has the time it was last written at.
    FileState late = copyOf(OnCard, ExFat);
    // One second is 100 steps of ExFat, so rounding cannot explain the difference.
    late.modifiedNs += 1'000'000'000;
    QTest::newRow("copy on card: unfinished")
        << MaybeRecord(photoCopyRecord(OnCard)) << copyNow(OnCard, late) << ExFat << false;
    QTest::newRow("copy on a fine disk: kept time off by 1 ns")
        << MaybeRecord(photoCopyRecord(OnDisk)) << copyNow(OnDisk, copyOf(touched(OnDisk), FineDisk)) << FineDisk
        << false;

    const auto scaled = [](const char *change) -> QTestData & { return QTest::addRow("scaled copy: %s", change); };
    // What the build wants now. In most rows below it stays the same and the record carried by the
    // copy differs instead.
    const OutputRecord thumbnail = scaledCopyRecord(OnCard, "height 120");
    scaled("unchanged") << carriedByCopy(OnCard, "height 120") << thumbnail << ExFat << true;
    // Damage is told in the comment but does not make the copy due, as scaling the same photo
    // again would give no more of it.
    scaled("made of a damaged photo") << carriedByCopy(OnCard, "height 120", true) << thumbnail << ExFat << true;
    scaled("photo touched") << carriedByCopy(touched(OnCard), "height 120") << thumbnail << ExFat << false;
    scaled("photo edited in place") << carriedByCopy(editedInPlace(OnCard), "height 120") << thumbnail << ExFat
                                    << false;
    scaled("thumbnails of another height") << carriedByCopy(OnCard, "height 150") << thumbnail << ExFat << false;
    scaled("web copy of another size") << carriedByCopy(OnDisk, "edge 1024") << scaledCopyRecord(OnDisk, "edge 1600")
                                       << FineDisk << false;
    // The number is 120 on both sides; only the word before it differs, so the whole fit text has
    // to be compared.
    scaled("web copy sized like a thumbnail")
        << carriedByCopy(OnDisk, "edge 120") << scaledCopyRecord(OnDisk, "height 120") << FineDisk << false;
    // A foreign comment, like the cut one in the next row, gives no record at all, and an output
    // without a record is due.
    scaled("comment of another program") << carriedBy("made with care") << thumbnail << ExFat << false;
    scaled("comment cut short") << carriedBy(scaledCopyComment(OnCard, "height 120", false).chopped(1)) << thumbnail
                                << ExFat << false;
}

void TestCurrentOutputs::rule()
{
    QFETCH(MaybeRecord, recorded);
    QFETCH(OutputRecord, now);
    QFETCH(FileSystemTraits, disk);
    QFETCH(bool, current);
    QCOMPARE(isCurrent(recorded, now, disk), current);
}

namespace {

// Qt's check macros leave the function they stand in with a plain return, so helpers that use them
// must return void.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

struct stat statOf(const QString &path)
{
    // Zeroed first, so that a removed output gives an empty state and not chance values. lstat
    // tells of a link itself and not of the file it leads to.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A finished copy: the photo's bytes and its time.
void copyPhoto(const QString &photo, const QString &copy)
{
    writeFile(copy, readBytes(photo));
    const struct stat info = statOf(photo);
    // The time is set after the bytes, since writing moves it. utimensat takes the access time
    // first and the modification time second, both to the nanosecond.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0) == 0);
}

PhotoFingerprint fingerprintNow(const BuildContext &build, const QString &photo)
{
    PhotoFingerprint fingerprint;
    const QByteArray name = QFile::encodeName(photo);
    // A function with a result cannot use QVERIFY, so a failure is only logged and the fingerprint
    // is returned as it stands; the row's own check then has to tell.
    if (!fingerprintOf(build.photoDisks, name, -1, statOf(photo), fingerprint))
        qWarning("no fingerprint of %s", name.constData());
    return fingerprint;
}

} // namespace

// Each kind asked through the build, with its record where it is kept: the index's, or the one
// the output carries when the album moved without its index.
void TestCurrentOutputs::onDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("current");

    // Gives 12 rows, four changes for each of three kinds. With "every file written" nothing on
    // the disk has changed, yet the output must be due because of the build's write mode.
    for (const char *kind : {"page", "copy", "scaled copy"}) {
        for (const auto &[change, current] : {std::pair{"none", true}, std::pair{"every file written", false},
                                              std::pair{"output edited", false}, std::pair{"output removed", false}})
            QTest::addRow("%s: %s", kind, change) << kind << change << current;
    }
    // Pages are left out here, as pageIsCurrent is given the page's text and no photo.
    for (const char *kind : {"copy", "scaled copy"}) {
        for (const char *change : {"photo touched", "photo edited in place"})
            QTest::addRow("%s: %s", kind, change) << kind << change << false;
    }
    // Without the index a copy tells only the size and time it took from its photo; a scaled
    // copy's comment holds the whole fingerprint and its size.
    QTest::newRow("copy: photo edited in place, no record") << "copy"
                                                            << "photo edited in place, no record" << true;
    QTest::newRow("scaled copy: other size") << "scaled copy"
                                             << "other size" << false;
}

void TestCurrentOutputs::onDisk()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(bool, current);

    // The photo and the album lie in separate temporary folders, both removed when the row ends.
    QTemporaryDir tree, album;
    const QString photo = tree.filePath("a.jpg");
    writeFile(photo, QByteArray(200'000, 'p'));
    setTime(photo, 1'700'000'000);
    const QString output = album.filePath(kind == "page" ? "Pages/a.htm" : "Photos/a.jpg");
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    BuildContext build(album.path(), change == "every file written" ? WriteMode::Everything : WriteMode::ChangedOnly);
    const QByteArray page = "<html>a page</html>\r\n";
    // The fit the copy is made with. The question at the end asks for "edge 1024", so only the
    // "other size" row differs.
    const char *fit = change == "other size" ? "edge 1600" : "edge 1024";

    // The output is finished before anything is changed. A scaled copy needs no picture here: the
    // start and end markers of a JPEG with the comment between them are enough.
    if (kind == "page")
        writeFile(output, page);
    else if (kind == "copy")
        copyPhoto(photo, output);
    else
        writeFile(output, withComment("\xff\xd8\xff\xd9", scaledCopyComment(fingerprintNow(build, photo), fit, false)));
    // Remembered with the fingerprint of the photo before the change. A page gets no record here,
    // and a scaled copy has its own in the comment, so only a plain copy needs this step.
    if (kind == "copy" && !change.endsWith("no record"))
        build.known.rememberCopy(output, fingerprintNow(build, photo));

    // The 100 bytes differ in size from the 200'000 of the photo, and the new time differs from
    // the photo's too.
    if (change == "output edited" && kind == "copy")
        writeFile(output, QByteArray(100, 'q')); // as an image editor saves it
    else if (change == "output edited")
        QVERIFY(editInPlace(output, "<html>a pagE</html>\r\n"));
    if (change == "output removed")
        QVERIFY(QFile::remove(output));
    // One second after the time set above, with the bytes left alone.
    if (change == "photo touched")
        setTime(photo, 1'700'000'001);
    // Also matches the "no record" row, which differs only in that the copy was not remembered
    // above. The new bytes are as many as the old ones.
    if (change.startsWith("photo edited in place")) {
        QTest::qSleep(10); // a change time of its own
        QVERIFY(editInPlace(photo, QByteArray(200'000, 'P')));
    }

    // Taken after the change, so it stands for what the next build would see, while the record or
    // comment holds the earlier fingerprint.
    const PhotoFingerprint photoNow = fingerprintNow(build, photo);
    // Each kind has its own question. For a scaled copy any answer but Due counts as current, so
    // this test does not tell the other states apart.
    if (kind == "page")
        QCOMPARE(pageIsCurrent(build, output, page, contentHashOf(page)), current);
    else if (kind == "copy")
        QCOMPARE(photoCopyIsCurrent(build, output, QFile::encodeName(photo), statOf(output), statOf(photo)), current);
    else
        QCOMPARE(scaledCopyState(build, FileInFolder{AT_FDCWD, QFile::encodeName(output)}, photoNow, "edge 1024")
                     != ScaledCopyState::Due,
                 current);
}

QTEST_GUILESS_MAIN(TestCurrentOutputs)
#include "test_current_outputs.moc"
