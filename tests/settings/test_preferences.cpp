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

QVariant readBack(Registry &registry, const QString &keyPath, const QString &name)
{
    QVariant result = "untouched";
    return registry.readRegValue(HkeyLocalMachine, keyPath, name, RegSz, result) ? result : QVariant();
}

} // namespace

void TestRegistry::missingValuesReadSilently()
{
    StoreFixture store;
    QVariant result = "untouched";
    QVERIFY(!store.registry.readRegValue(HkeyLocalMachine, Key, "BackImage", RegSz, result));
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, RegSz, "BackImage", "x"));
    QVERIFY(!store.registry.readRegValue(HkeyLocalMachine, "SOFTWARE\\Other", "BackImage", RegSz, result));
    QVERIFY(!store.registry.readRegValue(HkeyLocalMachine, Key, "Font", RegSz, result));
    QVERIFY(!store.registry.readRegValue(0x12345678, Key, "BackImage", RegSz, result));
    QCOMPARE(result, QVariant("untouched"));
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestRegistry::roundTrip_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<quint32>("askedKind");
    QTest::addColumn<QVariant>("expected");
    const QString longText = QString("Fotos/Été 東京/").repeated(1000 / 14 + 1).left(1000);
    const QString withNul = QString("Serif") + QChar(0) + "junk";
    QTest::newRow("text") << RegSz << QVariant("/home/ann/back.jpg") << RegSz << QVariant("/home/ann/back.jpg");
    QTest::newRow("empty text") << RegSz << QVariant("") << RegSz << QVariant("");
    QTest::newRow("long text") << RegSz << QVariant(longText) << RegSz << QVariant(longText);
    QTest::newRow("text with a NUL kept whole") << RegSz << QVariant(withNul) << RegSz << QVariant(withNul);
    QTest::newRow("number given for text") << RegSz << QVariant(42) << RegSz << QVariant("42");
    QTest::newRow("colour") << RegDword << QVariant(0x00E0E0E0u) << RegDword << QVariant(14737632);
    QTest::newRow("zero") << RegDword << QVariant(0) << RegDword << QVariant(0);
    QTest::newRow("negative") << RegDword << QVariant(-5) << RegDword << QVariant(-5);
    QTest::newRow("top bit set") << RegDword << QVariant(0xFFFFFFFFu) << RegDword << QVariant(-1);
    QTest::newRow("number given as text") << RegDword << QVariant("77") << RegDword << QVariant(77);
    QTest::newRow("text asked as a number") << RegSz << QVariant("Serif") << RegDword << QVariant("Serif");
    QTest::newRow("number asked as text") << RegDword << QVariant(9) << RegSz << QVariant(9);
    QTest::newRow("another kind") << 3u << QVariant(QByteArray("\x01\x02")) << 3u << QVariant(1);
    QTest::newRow("another kind asked as text") << 11u << QVariant(123) << RegSz << QVariant(1);
}

void TestRegistry::roundTrip()
{
    QFETCH(quint32, kind);
    QFETCH(QVariant, data);
    QFETCH(quint32, askedKind);
    QFETCH(QVariant, expected);
    StoreFixture store;
    // Created as another kind first, so the write must replace kind and data.
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, 7, "Value", "placeholder"));
    QVERIFY(store.registry.writeRegValue(HkeyLocalMachine, Key, "Value", kind, data));
    QVariant result;
    QVERIFY(Registry(store.folder(), nullptr).readRegValue(HkeyLocalMachine, Key, "Value", askedKind, result));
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
        QVERIFY(store.registry.createRegValue(HkeyLocalMachine, "SOFTWARE\\Other", RegDword, "Tips", 1));
    const QByteArray before = store.storeBytes();
    QVERIFY(!store.registry.writeRegValue(HkeyLocalMachine, Key, "BackColour", RegDword, 5));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, ENOENT)});
    QCOMPARE(QFile::exists(store.storeFile()), storeExists);
    QCOMPARE(store.storeBytes(), before);
    QVERIFY(!QFileInfo::exists(store.folder()) || storeExists);
}

void TestRegistry::createMakesFolderKeyAndValue()
{
    StoreFixture store;
    Registry nested(store.folder() + "/deeper/still", &store.notices);
    QVERIFY(nested.createRegValue(HkeyLocalMachine, Key, RegDword, "BackColour", 0xC08000u));
    QVERIFY(nested.createRegValue(HkeyLocalMachine, Key, RegSz, "Font", "Serif"));
    QVERIFY(QFile::exists(store.folder() + "/deeper/still/registry.json"));
    QCOMPARE(readBack(nested, Key, "BackColour"), QVariant(0xC08000));
    QCOMPARE(readBack(nested, Key, "Font"), QVariant("Serif"));
    QVERIFY(nested.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 0));
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestRegistry::keysAsSpelt()
{
    StoreFixture store;
    Registry &registry = store.registry;
    QVERIFY(registry.createRegValue(HkeyLocalMachine, Key, RegDword, "Tips", 1));
    // Another spelling, a key above the one that exists, or another root: no such key.
    for (const auto &[hive, keyPath] :
         {std::pair{HkeyLocalMachine, QString("software\\LUMIFOLIO")}, std::pair{HkeyLocalMachine, QString("SOFTWARE")},
          std::pair{0x80000001u, Key}}) {
        QVERIFY(!registry.writeRegValue(hive, keyPath, "Tips", RegDword, 0));
        QCOMPARE(store.notices.warnings.takeLast(), openingMessage(keyPath, ENOENT));
    }
    QVERIFY(readBack(registry, "software\\LUMIFOLIO", "Tips").isNull());
    QVERIFY(readBack(registry, Key, "tips").isNull());
    QCOMPARE(readBack(registry, Key, "Tips"), QVariant(1));

    QVERIFY(registry.deleteValue(HkeyLocalMachine, Key, "Tips"));
    QVERIFY(!registry.deleteValue(HkeyLocalMachine, Key, "Tips"));
    QVERIFY(readBack(registry, Key, "Tips").isNull());
    QVERIFY(registry.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 1)); // an empty key is a key
    QVERIFY(registry.deleteKey(HkeyLocalMachine, Key));
    QVERIFY(!registry.deleteKey(HkeyLocalMachine, Key));
    QVERIFY(!registry.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 1));
    QVERIFY(readBack(registry, Key, "Tips").isNull());
}

void TestRegistry::otherEntriesOfTheFileAreKept()
{
    StoreFixture store;
    QVERIFY(QDir().mkpath(store.folder()));
    QFile file(store.storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"Note": "kept", "HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {"Tips": {"kind": 4, "data": 0}}}})");
    file.close();
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
    QVERIFY(store.registry.writeRegValue(HkeyLocalMachine, Key, "Font", RegSz, "Serif"));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
    QVERIFY(store.storeBytes().contains(R"("Note": "kept")"));
}

void TestRegistry::eachCallReadsTheStoreAfresh()
{
    StoreFixture store;
    Registry first(store.folder(), nullptr), second(store.folder(), nullptr);
    QVERIFY(first.createRegValue(HkeyLocalMachine, Key, RegDword, "BackColour", 1));
    QVERIFY(second.createRegValue(HkeyLocalMachine, Key, RegDword, "LinkColour", 2));
    QVERIFY(first.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 3));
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
    QCOMPARE(lumifolio::trimAtNul(text), trimmed);
}

void TestRegistry::storeFolderThatCannotBeMade()
{
    StoreFixture store;
    QFile file(store.tempPath() + "/file");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Registry registry(store.tempPath() + "/file/sub", &store.notices);
    QVERIFY(!registry.createRegValue(HkeyLocalMachine, Key, RegDword, "Tips", 1));
    QVERIFY(store.notices.warnings.isEmpty());
    QVERIFY(!registry.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 1));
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
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, RegDword, "BackColour", 1));
    if (breakSaving)
        QVERIFY(store.breakSaving());
    const QByteArray before = store.storeBytes();
    QVERIFY(!store.registry.writeRegValue(HkeyLocalMachine, Key, "BackColour", RegDword, data));
    QCOMPARE(store.notices.warnings, QStringList{settingMessage("BackColour", code)});
    QVERIFY(!store.registry.createRegValue(HkeyLocalMachine, Key, RegDword, "BackColour", data));
    QCOMPARE(store.notices.warnings.size(), 1);
    QCOMPARE(store.storeBytes(), before);
    QCOMPARE(readBack(store.registry, Key, "BackColour"), QVariant(1));
}

void TestRegistry::fullDiskLeavesTheStoreWhole()
{
    StoreFixture store;
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, RegSz, "BackImage", "/photos/sky.jpg"));
    const QByteArray before = store.storeBytes();
    const QString longPath = "/photos/" + QString(2000, 'p') + ".jpg";
    bool written = true, created = true;
    {
        FileSizeLimit full(1024);
        QVERIFY(full.active());
        written = store.registry.writeRegValue(HkeyLocalMachine, Key, "BackImage", RegSz, longPath);
        created = store.registry.createRegValue(HkeyLocalMachine, Key, RegSz, "SoundPath", longPath);
    }
    QVERIFY(!written && !created);
    QCOMPARE(store.notices.warnings, QStringList{settingMessage("BackImage", EIO)});
    QCOMPARE(store.storeBytes(), before);
    QCOMPARE(QDir(store.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"registry.json"});
}

void TestRegistry::corruptStoreIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{ \"HKEY_LOCAL_MACHINE\": { \"SOFTWARE");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("list instead of a store") << QByteArray("[1, 2]");
    QTest::newRow("hive that is not an object") << QByteArray(R"({"HKEY_LOCAL_MACHINE": 3})");
    QTest::newRow("value that is not an object") << QByteArray(R"({"HKEY_LOCAL_MACHINE": {"K": {"V": 1}}})");
}

void TestRegistry::corruptStoreIsKeptAside()
{
    QFETCH(QByteArray, content);
    StoreFixture store;
    QVERIFY(QDir().mkpath(store.folder()));
    const auto spoil = [&] {
        QFile file(store.storeFile());
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(spoil());

    QVERIFY(readBack(store.registry, "K", "V").isNull());
    QVERIFY(!store.registry.writeRegValue(HkeyLocalMachine, "K", "V", RegDword, 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage("K", EBADMSG)});
    QCOMPARE(store.storeBytes(), content);

    // Starting afresh keeps the old file for the user, and an older kept file too.
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, RegDword, "Tips", 0));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
    QVERIFY(spoil());
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, RegDword, "Tips", 1));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(1));
    for (const QString &kept : QStringList{"/registry.json.broken", "/registry.json.broken.2"}) {
        QFile file(store.folder() + kept);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kept));
        QCOMPARE(file.readAll(), content);
    }
    QCOMPARE(store.notices.warnings.size(), 1);
}

void TestRegistry::unreadableStoreIsLeftAlone()
{
    StoreFixture store;
    QVERIFY(QDir().mkpath(store.storeFile() + "/inside"));
    QVERIFY(readBack(store.registry, Key, "Tips").isNull());
    QVERIFY(!store.registry.createRegValue(HkeyLocalMachine, Key, RegDword, "Tips", 1));
    QVERIFY(!store.registry.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 1));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, EACCES)});
    QVERIFY(QFileInfo(store.storeFile() + "/inside").isDir());
    QCOMPARE(QDir(store.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"registry.json"});
}

void TestRegistry::storeLockedByAnotherCopy()
{
    StoreFixture store;
    QVERIFY(store.registry.createRegValue(HkeyLocalMachine, Key, RegDword, "Tips", 1));
    QLockFile other(store.storeFile() + ".lock");
    QVERIFY(other.tryLock());
    QVERIFY(!store.registry.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 0));
    QCOMPARE(store.notices.warnings, QStringList{openingMessage(Key, EBUSY)});
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(1)); // reading needs no lock
    other.unlock();
    QVERIFY(store.registry.writeRegValue(HkeyLocalMachine, Key, "Tips", RegDword, 0));
    QCOMPARE(readBack(store.registry, Key, "Tips"), QVariant(0));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
