/*
 * Tests the preferences store through its public calls and by looking at the JSON file behind
 * them. Each test makes its own StoreFixture, so no stored value passes from one test to the next.
 * The tests set two ways of writing against each other: the set calls create what is missing and
 * fail with only a false result, while the save calls need the program's values to be there
 * already and record a notice when they fail. Other tests plant damaged, blocked or locked stores
 * and check both the notices and what is left on disk.
 */
#include "settings/preferences.h"
#include "store_fixture.h"
#include "support/file_size_limit.h"
#include "support/planted_fifo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <optional>
#include <thread>

using namespace lumifolio;

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    // Runs before the other slots and turns Qt's standard locations to test folders, so that code
    // asking for them does not touch the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void missingValuesReadSilently();
    void roundTrip_data();
    void roundTrip();
    void fileAsEarlierVersionsWriteIt();
    void earlierFilesRead_data();
    void earlierFilesRead();
    void saveNeedsTheProgramsValues_data();
    void saveNeedsTheProgramsValues();
    void setMakesFolderAndFile();
    void namesAsSpeltAndRemoval();
    void twoCopiesLoseNoWrites();
    void storeFolderThatCannotBeMade();
    void failedSaving();
    void fullDiskLeavesTheStoreWhole();
    void brokenFileIsKeptAside_data();
    void brokenFileIsKeptAside();
    void unreadableStoreIsLeftAlone_data();
    void unreadableStoreIsLeftAlone();
    void storeLockedByAnotherCopy();
};

namespace {

QStringList storeFolderEntries(const StoreFixture &store)
{
    // Hidden and System are needed to see everything: without them a leftover dot file or a FIFO
    // would not be listed, and the tests that expect exactly one entry would prove less or fail.
    return QDir(store.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

void TestPreferences::missingValuesReadSilently()
{
    StoreFixture store;
    // At this point there is not even a folder, and reading must still give nothing without a
    // notice.
    QCOMPARE(store.preferences.text("BackImage"), std::nullopt);
    QVERIFY(store.preferences.setText("BackImage", "x"));
    QVERIFY(store.preferences.setNumber("Tips", 1));
    QCOMPARE(store.preferences.text("Font"), std::nullopt);
    QCOMPARE(store.preferences.number("BackColour"), std::nullopt);
    // A value of the other type is not there for the type asked.
    QCOMPARE(store.preferences.number("BackImage"), std::nullopt);
    QCOMPARE(store.preferences.text("Tips"), std::nullopt);
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestPreferences::roundTrip_data()
{
    QTest::addColumn<QVariant>("value"); // a QString or an qint32
    const QString longText = QString("Fotos/Été 東京/").repeated(1000 / 14 + 1).left(1000);
    QTest::newRow("text") << QVariant("/home/ann/back.jpg");
    QTest::newRow("empty text") << QVariant("");
    QTest::newRow("long text") << QVariant(longText);
    // The same value as 14737632, which earlierFilesRead uses in decimal.
    QTest::newRow("colour") << QVariant(qint32(0x00E0E0E0));
    QTest::newRow("zero") << QVariant(qint32(0));
    QTest::newRow("negative") << QVariant(qint32(-5));
    QTest::newRow("largest") << QVariant(qint32(INT32_MAX));
    QTest::newRow("smallest") << QVariant(qint32(INT32_MIN));
}

void TestPreferences::roundTrip()
{
    QFETCH(QVariant, value);
    const bool isText = value.typeId() == QMetaType::QString;
    StoreFixture store;
    // Set as the other type first, so the save must replace type and data.
    QVERIFY(isText ? store.preferences.setNumber("Value", 7) : store.preferences.setText("Value", "seven"));
    // The set call above also puts the program's values into the file; without them a save would
    // be refused, as saveNeedsTheProgramsValues shows.
    QVERIFY(isText ? store.preferences.saveText("Value", value.toString())
                   : store.preferences.saveNumber("Value", value.value<qint32>()));
    // A second object on the same folder shows that the value reached the file and was not merely
    // remembered by the first.
    const Preferences fresh(store.folder());
    if (isText)
        QCOMPARE(fresh.text("Value"), value.toString());
    else
        QCOMPARE(fresh.number("Value"), value.value<qint32>());
    QVERIFY(store.notices.warnings.isEmpty());
}

// An earlier version of the program, or one installed beside this one, reads the file as before.
void TestPreferences::fileAsEarlierVersionsWriteIt()
{
    StoreFixture store;
    QVERIFY(store.preferences.setText("Font", "Serif"));
    // 0xC08000 is 192 * 65536 + 128 * 256 = 12615680, the decimal number expected in the file
    // below.
    QVERIFY(store.preferences.setNumber("BackColour", qint32(0xC08000)));
    QVERIFY(store.preferences.saveNumber("Tips", -1));
    const QJsonObject expected = QJsonDocument::fromJson(R"({"HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {
        "Font": {"kind": 1, "data": "Serif"},
        "BackColour": {"kind": 4, "data": 12615680},
        "Tips": {"kind": 4, "data": -1}}}})")
                                     .object();
    // Parsed objects are compared, so the order of the names and the spacing may change, but
    // names, kinds and data may not.
    QCOMPARE(QJsonDocument::fromJson(store.storeBytes()).object(), expected);
}

void TestPreferences::earlierFilesRead_data()
{
    QTest::addColumn<QByteArray>("entry"); // of "Value", as a file may hold it
    QTest::addColumn<QVariant>("text");    // what text() reads; none: nothing
    QTest::addColumn<QVariant>("number");  // what number() reads; none: nothing
    QTest::newRow("text") << QByteArray(R"({"kind": 1, "data": "C:/Themes/paper.gif"})")
                          << QVariant("C:/Themes/paper.gif") << QVariant();
    QTest::newRow("text cut at a NUL") << QByteArray(R"({"kind": 1, "data": "Serif\u0000junk"})") << QVariant("Serif")
                                       << QVariant();
    QTest::newRow("number") << QByteArray(R"({"kind": 4, "data": 14737632})") << QVariant() << QVariant(14737632);
    // 4294967295 is 2^32 - 1, whose 32 bits read as a signed number are -1. The next row is one
    // higher, no longer fits 32 bits and must read as nothing, not wrap round to 0.
    QTest::newRow("number written unsigned")
        << QByteArray(R"({"kind": 4, "data": 4294967295})") << QVariant() << QVariant(-1);
    QTest::newRow("number out of range") << QByteArray(R"({"kind": 4, "data": 4294967296})") << QVariant()
                                         << QVariant();
    QTest::newRow("fraction") << QByteArray(R"({"kind": 4, "data": 1.5})") << QVariant() << QVariant();
    QTest::newRow("number in quotes") << QByteArray(R"({"kind": 4, "data": "77"})") << QVariant() << QVariant();
    QTest::newRow("text kind with a number") << QByteArray(R"({"kind": 1, "data": 5})") << QVariant() << QVariant();
    QTest::newRow("another kind") << QByteArray(R"({"kind": 3, "data": "AQI="})") << QVariant() << QVariant();
    QTest::newRow("no kind") << QByteArray(R"({"data": 1})") << QVariant() << QVariant();
}

void TestPreferences::earlierFilesRead()
{
    QFETCH(QByteArray, entry);
    QFETCH(QVariant, text);
    QFETCH(QVariant, number);
    StoreFixture store;
    // The three closing braces end the program's key, HKEY_LOCAL_MACHINE and the whole file.
    // "Note" and the other key are there to show that the save further down leaves them alone.
    QVERIFY(
        store.writeStore(R"({"Note": "kept", "HKEY_LOCAL_MACHINE": {"SOFTWARE\\Other": {"X": {"kind": 1, "data": "y"}},
        "SOFTWARE\\Lumifolio": {"Value": )"
                         + entry + "}}}"));
    // An invalid QVariant in the row stands for "nothing read" and is turned into nullopt here.
    QCOMPARE(store.preferences.text("Value"), text.isValid() ? std::optional(text.toString()) : std::nullopt);
    QCOMPARE(store.preferences.number("Value"), number.isValid() ? std::optional(number.toInt()) : std::nullopt);

    // A save changes its own value and keeps everything else of the file as it was.
    const QJsonObject before = QJsonDocument::fromJson(store.storeBytes()).object();
    QVERIFY(store.preferences.saveText("Font", "Serif"));
    QJsonObject expected = before;
    // toObject() gives copies, so the change is made in the innermost object and each level is
    // then inserted back into the one around it. Without these inserts, expected would stay equal
    // to before.
    QJsonObject root = expected["HKEY_LOCAL_MACHINE"].toObject();
    QJsonObject key = root["SOFTWARE\\Lumifolio"].toObject();
    key.insert("Font", QJsonObject{{"kind", 1}, {"data", "Serif"}});
    root.insert("SOFTWARE\\Lumifolio", key);
    expected.insert("HKEY_LOCAL_MACHINE", root);
    QCOMPARE(QJsonDocument::fromJson(store.storeBytes()).object(), expected);
}

void TestPreferences::saveNeedsTheProgramsValues_data()
{
    QTest::addColumn<QByteArray>("content"); // of the file; none: no file
    QTest::newRow("no file yet") << QByteArray();
    // "Tips" is present here, but under another program's key, which must not count as the
    // program's own values.
    QTest::newRow("file with other keys only")
        << QByteArray(R"({"HKEY_LOCAL_MACHINE": {"SOFTWARE\\Other": {"Tips": {"kind": 4, "data": 1}}}})");
}

void TestPreferences::saveNeedsTheProgramsValues()
{
    QFETCH(QByteArray, content);
    StoreFixture store;
    if (!content.isEmpty())
        QVERIFY(store.writeStore(content));
    QVERIFY(!store.preferences.saveNumber("BackColour", 5));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(ENOENT)});
    QCOMPARE(store.storeBytes(), content);
    // storeBytes() gives empty bytes for a missing file as well as an empty one, so this line
    // settles the first row: a refused save must not even make the folder.
    QCOMPARE(QFileInfo::exists(store.folder()), !content.isEmpty());
}

void TestPreferences::setMakesFolderAndFile()
{
    StoreFixture store;
    // Neither this folder nor the two above it exist yet, so the first set call has to make the
    // whole path.
    Preferences nested(store.folder() + "/deeper/still", &store.notices);
    QVERIFY(nested.setNumber("BackColour", qint32(0xC08000)));
    QVERIFY(nested.setText("Font", "Serif"));
    QVERIFY(QFile::exists(store.folder() + "/deeper/still/registry.json"));
    QCOMPARE(nested.number("BackColour"), 0xC08000);
    QCOMPARE(nested.text("Font"), "Serif");
    // A save works now because the set calls have put the program's values in place.
    QVERIFY(nested.saveNumber("Tips", 0));
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestPreferences::namesAsSpeltAndRemoval()
{
    StoreFixture store;
    Preferences &preferences = store.preferences;
    QVERIFY(preferences.setNumber("Tips", 1));
    // Names are matched with their case, so "tips" does not find "Tips".
    QCOMPARE(preferences.number("tips"), std::nullopt);
    QCOMPARE(preferences.number("Tips"), 1);

    QVERIFY(preferences.remove("Tips"));
    // Removing returns true only if there was something to remove; a second call returns false
    // and, as the notices checked at the end show, says nothing to the user.
    QVERIFY(!preferences.remove("Tips"));
    QCOMPARE(preferences.number("Tips"), std::nullopt);
    QVERIFY(preferences.saveNumber("Tips", 1)); // the program's values are there, if none is left
    // Unlike removing the last single value, this takes away the program's values as a whole, so
    // the save two lines on is refused as if nothing had ever been set.
    QVERIFY(preferences.removeAll());
    QVERIFY(!preferences.removeAll());
    QVERIFY(!preferences.saveNumber("Tips", 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(ENOENT)});
    QCOMPARE(preferences.number("Tips"), std::nullopt);
}

// Each write reads the file afresh under the lock: a write that says it was made is never undone
// by another copy's, however the two interleave. Without the lock most runs lose some.
void TestPreferences::twoCopiesLoseNoWrites()
{
    StoreFixture store;
    constexpr int Writes = 25;
    // Each thread works with its own Preferences object and its own result flag, so the file is
    // what they compete for. The flags are read only after both joins.
    const auto writeAll = [&store](const QString &prefix, bool *allMade) {
        Preferences copy(store.folder());
        copy.setLockWait(10);
        for (int i = 0; i < Writes; ++i) {
            int attempts = 0;
            // A set call that fails, for instance because the other copy holds the lock, is tried
            // again. Success at once leaves attempts at 0; a thousand failures end the loop with
            // attempts at 1000, which clears the flag below instead of hanging the test.
            while (!copy.setNumber(prefix + QString::number(i), i) && ++attempts < 1000) {
            }
            *allMade = *allMade && attempts < 1000;
        }
    };
    bool firstMade = true, secondMade = true;
    std::thread first(writeAll, QString("First"), &firstMade);
    std::thread second(writeAll, QString("Second"), &secondMade);
    first.join();
    second.join();
    QVERIFY(firstMade && secondMade);
    // The two prefixes never share a name, so all 50 values must be present; a missing one means
    // that a write was overwritten from an outdated reading of the file.
    for (int i = 0; i < Writes; ++i) {
        QCOMPARE(store.preferences.number("First" + QString::number(i)), i);
        QCOMPARE(store.preferences.number("Second" + QString::number(i)), i);
    }
}

void TestPreferences::storeFolderThatCannotBeMade()
{
    StoreFixture store;
    QFile file(store.tempPath() + "/file");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The parent of "sub" is a plain file, so the folder can never be made. The set call fails
    // without a notice, the save call with one, and the plain file must stay empty.
    Preferences preferences(store.tempPath() + "/file/sub", &store.notices);
    QVERIFY(!preferences.setNumber("Tips", 1));
    QVERIFY(store.notices.warnings.isEmpty());
    QVERIFY(!preferences.saveNumber("Tips", 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(ENOENT)});
    QCOMPARE(preferences.number("Tips"), std::nullopt);
    QCOMPARE(file.size(), 0);
}

void TestPreferences::failedSaving()
{
    StoreFixture store;
    QVERIFY(store.preferences.setNumber("BackColour", 1));
    QVERIFY(store.breakSaving());
    // Read after breakSaving(), through the link, which also confirms nothing about saving:
    // reading still works, and only replacing the file fails.
    const QByteArray before = store.storeBytes();
    QVERIFY(!store.preferences.saveNumber("BackColour", 5));
    // The store could be opened and read, so the notice is the one about setting the value, not
    // the one about opening the store.
    QCOMPARE(store.notices.warnings, QStringList{settingMessage("BackColour", EIO)});
    QVERIFY(!store.preferences.setNumber("BackColour", 5));
    // Still one notice: the failed set call added none.
    QCOMPARE(store.notices.warnings.size(), 1);
    QCOMPARE(store.storeBytes(), before);
    QCOMPARE(store.preferences.number("BackColour"), 1);
}

void TestPreferences::fullDiskLeavesTheStoreWhole()
{
    StoreFixture store;
    QVERIFY(store.preferences.setText("BackImage", "/photos/sky.jpg"));
    const QByteArray before = store.storeBytes();
    // 8 + 2000 + 4 = 2012 characters, so the file with this path in it cannot fit the limit of
    // 1024 bytes, while the short one written before does.
    const QString longPath = "/photos/" + QString(2000, 'p') + ".jpg";
    bool saved = true, set = true;
    {
        FileSizeLimit full(1024);
        QVERIFY(full.active());
        saved = store.preferences.saveText("BackImage", longPath);
        set = store.preferences.setText("SoundPath", longPath);
    }
    // The results are checked after the block, once the FileSizeLimit object is gone. Both start
    // as true, so the calls themselves have to turn them false.
    QVERIFY(!saved && !set);
    QCOMPARE(store.notices.warnings, QStringList{settingMessage("BackImage", EIO)});
    QCOMPARE(store.storeBytes(), before);
    // Neither a half-written temporary file nor a lock file may remain beside the store.
    QCOMPARE(storeFolderEntries(store), QStringList{"registry.json"});
}

void TestPreferences::brokenFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{ \"HKEY_LOCAL_MACHINE\": { \"SOFTWARE");
    // An empty file counts as broken, unlike a missing one, which is reported with ENOENT.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("list instead of an object") << QByteArray("[1, 2]");
    QTest::newRow("root that is not an object") << QByteArray(R"({"HKEY_LOCAL_MACHINE": 3})");
    // Here the value itself is a bare number. An object with an odd kind or odd data is not
    // broken; earlierFilesRead shows that it merely reads as nothing.
    QTest::newRow("value that is not an object")
        << QByteArray(R"({"HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {"Tips": 1}}})");
}

void TestPreferences::brokenFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    StoreFixture store;
    QVERIFY(store.writeStore(content));

    QCOMPARE(store.preferences.number("Tips"), std::nullopt);
    // A save never replaces a broken file: it reports EBADMSG and leaves the bytes as they were.
    // Only the set call further down starts a new store.
    QVERIFY(!store.preferences.saveNumber("Tips", 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(EBADMSG)});
    QCOMPARE(store.storeBytes(), content);

    // Starting afresh keeps the old file for the user, and an older kept file too.
    QVERIFY(store.preferences.setNumber("Tips", 0));
    QCOMPARE(store.preferences.number("Tips"), 0);
    // Breaking the store a second time makes the next set call choose another name, since
    // registry.json.broken is taken and must not be overwritten.
    QVERIFY(store.writeStore(content));
    QVERIFY(store.preferences.setNumber("Tips", 1));
    QCOMPARE(store.preferences.number("Tips"), 1);
    for (const QString &kept : QStringList{"/registry.json.broken", "/registry.json.broken.2"}) {
        QFile file(store.folder() + kept);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kept));
        QCOMPARE(file.readAll(), content);
    }
    QCOMPARE(store.notices.warnings.size(), 1);
}

void TestPreferences::unreadableStoreIsLeftAlone_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a folder") << false;
    // An ordinary open would wait for a writer for ever.
    QTest::newRow("a FIFO") << true;
}

void TestPreferences::unreadableStoreIsLeftAlone()
{
    QFETCH(bool, fifo);
    StoreFixture store;
    // Empty for the folder row; the FIFO is planted only when its row runs, once the folder for it
    // exists.
    std::optional<PlantedFifo> planted;
    if (fifo)
        QVERIFY(QDir().mkpath(store.folder()) && planted.emplace(store.storeFile()).made());
    else
        QVERIFY(QDir().mkpath(store.storeFile() + "/inside"));
    QCOMPARE(store.preferences.number("Tips"), std::nullopt);
    // Unlike a broken file, something that is no readable file is not moved aside, so even a set
    // call has to give up.
    QVERIFY(!store.preferences.setNumber("Tips", 1));
    QVERIFY(!store.preferences.saveNumber("Tips", 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(EACCES)});
    // One entry means that no .broken copy, temporary file or lock was left behind.
    QCOMPARE(storeFolderEntries(store), QStringList{"registry.json"});
    if (fifo)
        QVERIFY(!planted->readerWasStuck() && planted->inPlace());
    else
        QVERIFY(QFileInfo(store.storeFile() + "/inside").isDir());
}

void TestPreferences::storeLockedByAnotherCopy()
{
    StoreFixture store;
    QVERIFY(store.preferences.setNumber("Tips", 1));
    // The lock only works between copies because they agree on this name, the store's file name
    // with .lock added.
    QLockFile other(store.storeFile() + ".lock");
    QVERIFY(other.tryLock());
    QVERIFY(!store.preferences.saveNumber("Tips", 0));
    QVERIFY(!store.preferences.setNumber("Tips", 0));
    // Both writes failed, but only the save is reported, with EBUSY.
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(EBUSY)});
    QCOMPARE(store.preferences.number("Tips"), 1); // reading needs no lock
    other.unlock();
    // The same object succeeds once the lock is free, so an earlier refusal leaves nothing behind
    // that blocks later writes.
    QVERIFY(store.preferences.saveNumber("Tips", 0));
    QCOMPARE(store.preferences.number("Tips"), 0);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
