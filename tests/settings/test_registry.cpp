/*
 * Checks the Registry class, which keeps registry-style values in a JSON file, by calling it on a
 * store in a temporary place and comparing results, file bytes and warnings. Each test builds its
 * own StoreFixture, so no store passes from one test to the next. The tests rest on a difference
 * between the two writing calls: CreateRegValue() makes the folder, file and key and fails without
 * a word, while WriteRegValue() needs an existing key and warns when it fails. A read that finds
 * nothing is silent too.
 */
#include "settings/registry.h"
#include "store_fixture.h"
#include "support/file_size_limit.h"

#include <QLockFile>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <utility>

using namespace lumifolio;

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests and turns the standard paths towards test locations, so that a
    // path taken from QStandardPaths does not lead into the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void missingValuesReadSilently();
    void roundTrip_data();
    void roundTrip();
    void writeNeedsAnExistingKey_data();
    void writeNeedsAnExistingKey();
    void createMakesFolderKeyAndValue();
    void keysAsSpelt();
    void otherEntriesOfTheFileAreKept();
    void eachCallReadsTheStoreAfresh();
    void trimAtNul_data();
    void trimAtNul();
    void storeFolderThatCannotBeMade();
    void failedSetting_data();
    void failedSetting();
    void fullDiskLeavesTheStoreWhole();
    void corruptStoreIsKeptAside_data();
    void corruptStoreIsKeptAside();
    void unreadableStoreIsLeftAlone();
    void storeLockedByAnotherCopy();
};

namespace {

const QString Key = "SOFTWARE\\Lumifolio";

// Turns a failed read into a null QVariant, so that one comparison covers both success and value.
// The seed makes a read that claims success without filling the result come back as "untouched",
// which no caller expects.
QVariant readBack(Registry &registry, const QString &keyPath, const QString &name)
{
    QVariant result = "untouched";
    return registry.ReadRegValue(HKEY_LOCAL_MACHINE, keyPath, name, REG_SZ, result) ? result : QVariant();
}

} // namespace

void TestRegistry::missingValuesReadSilently()
{
    StoreFixture store;
    QVariant result = "untouched";
    QVERIFY(!store.registry.ReadRegValue(HKEY_LOCAL_MACHINE, Key, "BackImage", REG_SZ, result));
    // With one real entry in place, each read below is wrong in a single part (key, name, then
    // root), so a lookup that ignored that part would succeed.
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_SZ, "BackImage", "x"));
    QVERIFY(!store.registry.ReadRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other", "BackImage", REG_SZ, result));
    QVERIFY(!store.registry.ReadRegValue(HKEY_LOCAL_MACHINE, Key, "Font", REG_SZ, result));
    QVERIFY(!store.registry.ReadRegValue(0x12345678, Key, "BackImage", REG_SZ, result));
    QCOMPARE(result, QVariant("untouched"));
    QVERIFY(store.notices.warnings.isEmpty());
}

// Each row writes data as kind, reads it asking for askedKind and expects a value of an exact
// type. Asking for another kind converts nothing: text asked as a number still comes back as text.
void TestRegistry::roundTrip_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<quint32>("askedKind");
    QTest::addColumn<QVariant>("expected");
    const QString longText = QString("Fotos/Été 東京/").repeated(1000 / 14 + 1).left(1000);
    const QString withNul = QString("Serif") + QChar(0) + "junk";
    QTest::newRow("text") << REG_SZ << QVariant("/home/ann/back.jpg") << REG_SZ << QVariant("/home/ann/back.jpg");
    QTest::newRow("empty text") << REG_SZ << QVariant("") << REG_SZ << QVariant("");
    QTest::newRow("long text") << REG_SZ << QVariant(longText) << REG_SZ << QVariant(longText);
    QTest::newRow("text with a NUL kept whole") << REG_SZ << QVariant(withNul) << REG_SZ << QVariant(withNul);
    QTest::newRow("number given for text") << REG_SZ << QVariant(42) << REG_SZ << QVariant("42");
    // Numbers come back as signed 32-bit integers: 0x00E0E0E0 reads as 14737632, while 0xFFFFFFFF
    // further down has its top bit set and reads as -1.
    QTest::newRow("colour") << REG_DWORD << QVariant(0x00E0E0E0u) << REG_DWORD << QVariant(14737632);
    QTest::newRow("zero") << REG_DWORD << QVariant(0) << REG_DWORD << QVariant(0);
    QTest::newRow("negative") << REG_DWORD << QVariant(-5) << REG_DWORD << QVariant(-5);
    QTest::newRow("top bit set") << REG_DWORD << QVariant(0xFFFFFFFFu) << REG_DWORD << QVariant(-1);
    QTest::newRow("number given as text") << REG_DWORD << QVariant("77") << REG_DWORD << QVariant(77);
    QTest::newRow("text asked as a number") << REG_SZ << QVariant("Serif") << REG_DWORD << QVariant("Serif");
    QTest::newRow("number asked as text") << REG_DWORD << QVariant(9) << REG_SZ << QVariant(9);
    // For these kinds, neither REG_SZ nor REG_DWORD, the data is not handed back: the read
    // succeeds with the number 1 in both rows.
    QTest::newRow("another kind") << 3u << QVariant(QByteArray("\x01\x02")) << 3u << QVariant(1);
    QTest::newRow("another kind asked as text") << 11u << QVariant(123) << REG_SZ << QVariant(1);
}

void TestRegistry::roundTrip()
{
    QFETCH(quint32, kind);
    QFETCH(QVariant, data);
    QFETCH(quint32, askedKind);
    QFETCH(QVariant, expected);
    StoreFixture store;
    // Created as another kind first, so the write must replace kind and data.
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, 7, "Value", "placeholder"));
    QVERIFY(store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Value", kind, data));
    QVariant result;
    // A second Registry on the same folder does the reading, so the value must have come from the
    // file and not from anything the writer holds in memory.
    QVERIFY(Registry(store.folder(), nullptr).ReadRegValue(HKEY_LOCAL_MACHINE, Key, "Value", askedKind, result));
    // Compared first because QVariants of different number types can be equal, which would hide an
    // unsigned result where a signed one is expected.
    QCOMPARE(result.typeId(), expected.typeId());
    QCOMPARE(result, expected);
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestRegistry::writeNeedsAnExistingKey_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::newRow("no store yet") << false;
    QTest::newRow("store with other keys") << true;
}

void TestRegistry::writeNeedsAnExistingKey()
{
    QFETCH(bool, storeExists);
    StoreFixture store;
    if (storeExists)
        QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other", REG_DWORD, "Tips", 1));
    const QByteArray before = store.storeBytes();
    QVERIFY(!store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "BackColour", REG_DWORD, 5));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, ENOENT)});
    QCOMPARE(QFile::exists(store.storeFile()), storeExists);
    QCOMPARE(store.storeBytes(), before);
    QVERIFY(!QFileInfo::exists(store.folder()) || storeExists);
}

// Several folder levels are missing, so the first create has to make the whole path; the second
// finds the file there and adds to the same key.
void TestRegistry::createMakesFolderKeyAndValue()
{
    StoreFixture store;
    Registry nested(store.folder() + "/deeper/still", &store.notices);
    QVERIFY(nested.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "BackColour", 0xC08000u));
    QVERIFY(nested.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_SZ, "Font", "Serif"));
    QVERIFY(QFile::exists(store.folder() + "/deeper/still/registry.json"));
    QCOMPARE(readBack(nested, Key, "BackColour"), QVariant(0xC08000));
    QCOMPARE(readBack(nested, Key, "Font"), QVariant("Serif"));
    QVERIFY(nested.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 0));
    QVERIFY(store.notices.warnings.isEmpty());
}

// Keys and value names match by exact spelling, case included, and a key path is one whole name:
// creating SOFTWARE\Lumifolio does not create SOFTWARE.
void TestRegistry::keysAsSpelt()
{
    StoreFixture store;
    Registry &registry = store.registry;
    QVERIFY(registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "Tips", 1));
    // Another spelling, a key above the one that exists, or another root: no such key.
    for (const auto &[hive, keyPath] :
         {std::pair{HKEY_LOCAL_MACHINE, QString("software\\LUMIFOLIO")},
          std::pair{HKEY_LOCAL_MACHINE, QString("SOFTWARE")}, std::pair{0x80000001u, Key}}) {
        QVERIFY(!registry.WriteRegValue(hive, keyPath, "Tips", REG_DWORD, 0));
        QCOMPARE(store.notices.warnings.takeLast(), openingMessage(keyPath, ENOENT));
    }
    QVERIFY(readBack(registry, "software\\LUMIFOLIO", "Tips").isNull());
    QVERIFY(readBack(registry, Key, "tips").isNull());
    QCOMPARE(readBack(registry, Key, "Tips"), QVariant(1));

    // Deletion reports whether something was there, so the same call succeeds once and then fails.
    // Deleting the last value leaves the key writable, while after DeleteKey() writes are refused
    // again.
    QVERIFY(registry.DeleteValue(HKEY_LOCAL_MACHINE, Key, "Tips"));
    QVERIFY(!registry.DeleteValue(HKEY_LOCAL_MACHINE, Key, "Tips"));
    QVERIFY(readBack(registry, Key, "Tips").isNull());
    QVERIFY(registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 1)); // an empty key is a key
    QVERIFY(registry.DeleteKey(HKEY_LOCAL_MACHINE, Key));
    QVERIFY(!registry.DeleteKey(HKEY_LOCAL_MACHINE, Key));
    QVERIFY(!registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 1));
    QVERIFY(readBack(registry, Key, "Tips").isNull());
}

void TestRegistry::otherEntriesOfTheFileAreKept()
{
    StoreFixture store;
    QVERIFY(QDir().mkpath(store.folder()));
    QFile file(store.storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In this raw string both backslashes reach the file, where JSON reads them as one, giving the
    // same path as Key. Kind 4 is REG_DWORD.
    file.write(R"({"Note": "kept", "HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {"Tips": {"kind": 4, "data": 0}}}})");
    file.close();
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
    QVERIFY(store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Font", REG_SZ, "Serif"));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
    QVERIFY(store.storeBytes().contains(R"("Note": "kept")"));
}

// The two objects take turns on one file. If first kept the contents from its own create, its
// later write of Tips would put the file back without LinkColour.
void TestRegistry::eachCallReadsTheStoreAfresh()
{
    StoreFixture store;
    Registry first(store.folder(), nullptr), second(store.folder(), nullptr);
    QVERIFY(first.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "BackColour", 1));
    QVERIFY(second.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "LinkColour", 2));
    QVERIFY(first.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 3));
    // Neither copy lost what the other wrote.
    QCOMPARE(readBack(second, Key, "BackColour"), QVariant(1));
    QCOMPARE(readBack(first, Key, "LinkColour"), QVariant(2));
    QCOMPARE(readBack(second, Key, "Tips"), QVariant(3));
}

void TestRegistry::trimAtNul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("NUL fourth") << QString("Ser") + QChar(0) + "if"
                                << "Ser";
    QTest::newRow("no NUL") << "Sans-serif"
                            << "Sans-serif";
    QTest::newRow("NUL first") << QString(QChar(0)) + "abc"
                               << "";
    QTest::newRow("NUL last") << QString("abc") + QChar(0) << "abc";
    QTest::newRow("two NULs") << QString("a") + QChar(0) + "b" + QChar(0) << "a";
    QTest::newRow("empty") << ""
                           << "";
}

void TestRegistry::trimAtNul()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimAtNul(text), trimmed);
}

// A regular file stands where a parent folder is needed, so making the folder fails whatever the
// user's permissions, root's included.
void TestRegistry::storeFolderThatCannotBeMade()
{
    StoreFixture store;
    QFile file(store.tempPath() + "/file");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Registry registry(store.tempPath() + "/file/sub", &store.notices);
    QVERIFY(!registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "Tips", 1));
    QVERIFY(store.notices.warnings.isEmpty());
    QVERIFY(!registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, ENOENT)});
    QVERIFY(readBack(registry, Key, "Tips").isNull());
    QCOMPARE(file.size(), 0);
}

void TestRegistry::failedSetting_data()
{
    QTest::addColumn<bool>("breakSaving");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("code");
    QTest::newRow("store cannot be saved") << true << QVariant(5) << EIO;
    QTest::newRow("no number for a number") << false << QVariant("five") << EINVAL;
}

void TestRegistry::failedSetting()
{
    QFETCH(bool, breakSaving);
    QFETCH(QVariant, data);
    QFETCH(int, code);
    StoreFixture store;
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "BackColour", 1));
    if (breakSaving)
        QVERIFY(store.breakSaving());
    const QByteArray before = store.storeBytes();
    QVERIFY(!store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "BackColour", REG_DWORD, data));
    // The key was found here, so the warning is about the value, from settingMessage(), and not
    // about opening the key, from openingMessage().
    QCOMPARE(store.notices.warnings, QStringList{settingMessage("BackColour", code)});
    QVERIFY(!store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "BackColour", data));
    QCOMPARE(store.notices.warnings.size(), 1);
    QCOMPARE(store.storeBytes(), before);
    QCOMPARE(readBack(store.registry, Key, "BackColour"), QVariant(1));
}

// A save that fails must leave the old file as it was. The long path has 8 + 2000 + 4 = 2012
// characters, so a store holding it cannot fit in the 1024 bytes allowed.
void TestRegistry::fullDiskLeavesTheStoreWhole()
{
    StoreFixture store;
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_SZ, "BackImage", "/photos/sky.jpg"));
    const QByteArray before = store.storeBytes();
    const QString longPath = "/photos/" + QString(2000, 'p') + ".jpg";
    bool written = true, created = true;
    {
        // The limit covers the files this process writes, a test log included, so the two results
        // are checked after it is lifted.
        FileSizeLimit full(1024);
        QVERIFY(full.active());
        written = store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "BackImage", REG_SZ, longPath);
        created = store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_SZ, "SoundPath", longPath);
    }
    QVERIFY(!written && !created);
    QCOMPARE(store.notices.warnings, QStringList{settingMessage("BackImage", EIO)});
    QCOMPARE(store.storeBytes(), before);
    QCOMPARE(QDir(store.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"registry.json"});
}

// The rows go from broken JSON to valid JSON of the wrong shape. The last is wrong only at the
// innermost level, at the very key and value the test asks for.
void TestRegistry::corruptStoreIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{ \"HKEY_LOCAL_MACHINE\": { \"SOFTWARE");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("list instead of a store") << QByteArray("[1, 2]");
    QTest::newRow("hive that is not an object") << QByteArray(R"({"HKEY_LOCAL_MACHINE": 3})");
    QTest::newRow("value that is not an object") << QByteArray(R"({"HKEY_LOCAL_MACHINE": {"K": {"V": 1}}})");
}

// A read finds nothing, a write refuses with EBADMSG and leaves the bytes alone, while a create
// starts a new store after moving the damaged file aside.
void TestRegistry::corruptStoreIsKeptAside()
{
    QFETCH(QByteArray, content);
    StoreFixture store;
    QVERIFY(QDir().mkpath(store.folder()));
    // Opening for writing truncates the file, so this can also replace a good store, as the second
    // call below does. The file is closed, and so flushed, when the lambda returns.
    const auto spoil = [&] {
        QFile file(store.storeFile());
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(spoil());

    QVERIFY(readBack(store.registry, "K", "V").isNull());
    QVERIFY(!store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, "K", "V", REG_DWORD, 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage("K", EBADMSG)});
    QCOMPARE(store.storeBytes(), content);

    // Starting afresh keeps the old file for the user, and an older kept file too.
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "Tips", 0));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
    QVERIFY(spoil());
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "Tips", 1));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(1));
    // The second damaged file must not overwrite the first one kept, so the names count on:
    // .broken, then .broken.2.
    for (const QString &kept : QStringList{"/registry.json.broken", "/registry.json.broken.2"}) {
        QFile file(store.folder() + kept);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kept));
        QCOMPARE(file.readAll(), content);
    }
    QCOMPARE(store.notices.warnings.size(), 1);
}

// A folder stands in the file's place, so the store cannot be read, yet nothing shows its content
// to be damaged. Unlike the corrupt case, even a create must fail and move nothing aside.
void TestRegistry::unreadableStoreIsLeftAlone()
{
    StoreFixture store;
    QVERIFY(QDir().mkpath(store.storeFile() + "/inside"));
    QVERIFY(readBack(store.registry, Key, "Tips").isNull());
    QVERIFY(!store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "Tips", 1));
    QVERIFY(!store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, EACCES)});
    QVERIFY(QFileInfo(store.storeFile() + "/inside").isDir());
    QCOMPARE(QDir(store.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"registry.json"});
}

// A second QLockFile on the store's .lock path is refused even inside one process, so this one can
// play the other running copy.
void TestRegistry::storeLockedByAnotherCopy()
{
    StoreFixture store;
    QVERIFY(store.registry.CreateRegValue(HKEY_LOCAL_MACHINE, Key, REG_DWORD, "Tips", 1));
    QLockFile other(store.storeFile() + ".lock");
    QVERIFY(other.tryLock());
    QVERIFY(!store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 0));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, EBUSY)});
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(1)); // reading needs no lock
    other.unlock();
    QVERIFY(store.registry.WriteRegValue(HKEY_LOCAL_MACHINE, Key, "Tips", REG_DWORD, 0));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
