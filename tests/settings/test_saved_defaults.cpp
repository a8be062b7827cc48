/*
 * Checks how the design and the "Tips" number travel between memory and the stored preferences:
 * loadDefaults() reads and fills gaps in the store, readSavedDesign() only reads, and saving or
 * restoring writes the design's values. A test that wants a save to succeed calls firstStart()
 * before it, because saving needs the key that a first load creates. Three designs serve as
 * references: builtInDesign(), customDesign() for what was saved, and heldDesign() for what was in
 * place before a load. Comparisons go by value name, through designValue() for a design and
 * stored() for the store.
 */
#include "model/design_choices.h"
#include "settings/preferences.h"
#include "settings/saved_defaults.h"
#include "store_fixture.h"
#include "support/designs.h"
#include "support/planted_fifo.h"

#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <optional>
#include <unistd.h>

using namespace lumifolio;

class TestSavedDefaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void firstStartWritesTheBuiltInDesign();
    void missingValueIsWrittenBack_data();
    void missingValueIsWrittenBack();
    void storedValuesAreCleaned_data();
    void storedValuesAreCleaned();
    void saveThenLoad();
    void restoreKeepsTips();
    void saveWithoutTheKey_data();
    void saveWithoutTheKey();
    void saveThatCannotBeSaved();
    void readSavedDesignWritesNothing();
    void fileThatCannotBeUsedIsToldOf_data();
    void fileThatCannotBeUsedIsToldOf();
};

namespace {

// The values in their stored order, with the built-in design as a read gives it back.
const QList<QPair<QString, QVariant>> BuiltInValues = {
    {"BackImage", QString("")},
    {"BackColour", 0xFFFFFF},
    {"TitleForeground", 0},
    {"SectionForeground", 0xFFFFFF},
    {"SectionBackground", 0xC08000},
    {"LinkColour", 0x0000FF},
    {"ContentForeground", 0x800000},
    {"ContentBackground", 0xE0E0E0},
    {"Font", QString("Sans-serif")},
    {"Thumbnails", 0},
    {"CaptionsFromPhotos", 0},
    {"Originals", 0},
    {"OrderByDate", 0},
    {"Videos", 1},
    {"PhotoSize", 0},
    {"Tips", 1},
};

// The design's names, in their stored order: all but "Tips".
QStringList designNames()
{
    QStringList names;
    for (const auto &[name, value] : BuiltInValues) {
        if (name != "Tips")
            names << name;
    }
    return names;
}
// Must stay below BuiltInValues: objects in one file are initialised from top to bottom, and
// designNames() reads that list.
const QStringList DesignNames = designNames();

// Finds a design field by its stored name. Colours and options go through tables of member
// pointers, so a new entry there is found without a change here, though BuiltInValues needs its
// row too. A name that belongs to no field, such as "Tips", gives an invalid QVariant.
QVariant designValue(const DesignChoices &design, const QString &name)
{
    if (name == "BackImage")
        return design.backImage;
    if (name == "Font")
        return design.fontStyle;
    if (name == "PhotoSize")
        return design.photoSize;
    for (const DesignColour &colour : designColours()) {
        if (name == colour.name)
            return design.*colour.value;
    }
    for (const DesignOption &option : designOptions()) {
        if (name == option.name)
            return design.*option.value;
    }
    return QVariant();
}

// "name=value" for each design value, so that a failed comparison shows which one differs.
QStringList describe(const DesignChoices &design)
{
    // Colours print in decimal: the built-in LinkColour, 0x0000FF, gives "LinkColour=255".
    QStringList lines;
    for (const QString &name : DesignNames)
        lines << name + "=" + designValue(design, name).toString();
    return lines;
}

// Relies on the field defaults of DesignChoices for all but the font, so changing a default there
// means changing BuiltInValues as well.
DesignChoices builtInDesign()
{
    DesignChoices design;
    design.fontStyle = "Sans-serif";
    return design;
}

// Each option is flipped and the photo size set, so that a value left at its built-in default
// shows in a comparison.
DesignChoices customDesign()
{
    DesignChoices design = distinctDesign("/home/ann/Pictures/paper.jpg");
    for (const DesignOption &option : designOptions())
        design.*option.value = !option.onByDefault();
    design.photoSize = 2048;
    return design;
}

// What the window holds before a load: different from both designs above.
DesignChoices heldDesign()
{
    DesignChoices design;
    design.backImage = "held.jpg";
    for (const DesignColour &colour : designColours())
        design.*colour.value = 0x123456;
    design.fontStyle = "Held";
    // An option is either on or off, so it cannot differ from both designs; it takes the state it
    // has in customDesign().
    for (const DesignOption &option : designOptions())
        design.*option.value = !option.onByDefault(); // unlike the built-in design
    design.photoSize = 1600;
    return design;
}

// Asks for text first and for a number second, so the type of the QVariant tells how the value is
// stored. Null means that neither was found.
QVariant stored(const Preferences &preferences, const QString &name)
{
    if (const std::optional<QString> text = preferences.text(name))
        return *text;
    if (const std::optional<qint32> number = preferences.number(name))
        return *number;
    return QVariant();
}

bool save(Preferences &preferences, const QString &name, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return preferences.saveText(name, value.toString());
    return preferences.saveNumber(name, value.value<qint32>());
}

// Runs one load for its side effect on a fresh store, the key with the built-in values; the design
// and tips it fills are dropped.
void firstStart(StoreFixture &store)
{
    DesignChoices design;
    qint32 tips = 0;
    loadDefaults(store.preferences, design, tips);
}

} // namespace

void TestSavedDefaults::firstStartWritesTheBuiltInDesign()
{
    StoreFixture store;
    DesignChoices design;
    qint32 tips = 7;
    loadDefaults(store.preferences, design, tips);
    QCOMPARE(describe(design), describe(builtInDesign()));
    QCOMPARE(tips, 1);
    for (const auto &[name, value] : BuiltInValues) {
        const QVariant actual = stored(store.preferences, name);
        QVERIFY2(actual.typeId() == value.typeId(), qPrintable(name));
        QCOMPARE(actual, value);
    }
    QVERIFY(store.notices.warnings.isEmpty());
}

// Only a missing font is also put into the design. "Tips" is no part of the design, so the test
// checks it through the tips variable instead.
void TestSavedDefaults::missingValueIsWrittenBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("builtIn");
    QTest::addColumn<QVariant>("place"); // what the design shows afterwards; none: what it held
    for (const auto &[name, value] : BuiltInValues)
        QTest::newRow(qPrintable(name)) << name << value << (name == "Font" ? value : QVariant());
}

void TestSavedDefaults::missingValueIsWrittenBack()
{
    QFETCH(QString, name);
    QFETCH(QVariant, builtIn);
    QFETCH(QVariant, place);
    StoreFixture store;
    firstStart(store);
    saveCurrentSettingsAsDefault(store.preferences, customDesign());
    QVERIFY(store.preferences.saveNumber("Tips", 0));
    QVERIFY(store.preferences.remove(name));

    DesignChoices design = heldDesign();
    qint32 tips = 7;
    loadDefaults(store.preferences, design, tips);
    QCOMPARE(stored(store.preferences, name), builtIn);
    for (const QString &other : DesignNames) {
        // With LinkColour removed, the store gets 0x0000FF back while the design keeps the held
        // 0x123456; with Font removed, both get "Sans-serif". Values that were not removed come
        // from customDesign().
        const QVariant expected = other != name ? designValue(customDesign(), other)
            : place.isValid()                   ? place
                                                : designValue(heldDesign(), other);
        QCOMPARE(designValue(design, other), expected);
    }
    // Tips was stored as 0, so a 1 can come only from the row that removed it.
    QCOMPARE(tips, name == "Tips" ? 1 : 0);
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestSavedDefaults::storedValuesAreCleaned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QVariant>("place");
    // Only the low 24 bits of a colour count: 0xFF123456 is stored as the signed number -15584170
    // and loads as 0x123456, and -1 loads as 0xFFFFFF.
    QTest::newRow("colour beyond 24 bits") << "BackColour" << QVariant(qint32(0xFF123456)) << QVariant(0x123456u);
    QTest::newRow("negative colour") << "LinkColour" << QVariant(-1) << QVariant(0xFFFFFFu);
    QTest::newRow("font cut at a NUL") << "Font" << QVariant(QString("Serif") + QChar(0) + "junk") << QVariant("Serif");
    QTest::newRow("image cut at a NUL") << "BackImage" << QVariant(QString("a.jpg") + QChar(0)) << QVariant("a.jpg");
    // A size that is not accepted falls back to 0, while 1000 in the next row passes through
    // unchanged.
    QTest::newRow("photo size no build takes") << "PhotoSize" << QVariant(12) << QVariant(0);
    QTest::newRow("photo size not offered but taken") << "PhotoSize" << QVariant(1000) << QVariant(1000);
}

void TestSavedDefaults::storedValuesAreCleaned()
{
    QFETCH(QString, name);
    QFETCH(QVariant, data);
    QFETCH(QVariant, place);
    StoreFixture store;
    firstStart(store);
    QVERIFY(save(store.preferences, name, data));
    DesignChoices loaded, read;
    qint32 tips = 0;
    loadDefaults(store.preferences, loaded, tips);
    readSavedDesign(store.preferences, read);
    QCOMPARE(designValue(loaded, name), place);
    QCOMPARE(designValue(read, name), place);
}

void TestSavedDefaults::saveThenLoad()
{
    StoreFixture store;
    firstStart(store);
    saveCurrentSettingsAsDefault(store.preferences, customDesign());
    DesignChoices loaded, read;
    qint32 tips = 0;
    loadDefaults(store.preferences, loaded, tips);
    readSavedDesign(store.preferences, read);
    QCOMPARE(describe(loaded), describe(customDesign()));
    QCOMPARE(describe(read), describe(customDesign()));
    // Saving the design leaves Tips out, so it is still 1 from the first start.
    QCOMPARE(tips, 1);
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestSavedDefaults::restoreKeepsTips()
{
    StoreFixture store;
    firstStart(store);
    saveCurrentSettingsAsDefault(store.preferences, customDesign());
    // Set to 0, unlike the built-in 1, so that a restore which touched Tips would show.
    QVERIFY(store.preferences.saveNumber("Tips", 0));
    DesignChoices design = customDesign();
    restoreOriginalDefaults(store.preferences, design);
    QCOMPARE(describe(design), describe(builtInDesign()));
    for (const auto &[name, value] : BuiltInValues)
        QCOMPARE(stored(store.preferences, name), name == "Tips" ? QVariant(0) : value);
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestSavedDefaults::saveWithoutTheKey_data()
{
    QTest::addColumn<bool>("keyRemoved");
    QTest::newRow("no store yet") << false;
    QTest::newRow("key removed") << true;
}

// Each value is saved on its own and fails on its own, so one save without the key gives 15
// warnings, one for each name in DesignNames.
void TestSavedDefaults::saveWithoutTheKey()
{
    QFETCH(bool, keyRemoved);
    StoreFixture store;
    if (keyRemoved) {
        firstStart(store);
        QVERIFY(store.preferences.removeAll());
    }
    saveCurrentSettingsAsDefault(store.preferences, customDesign());
    QCOMPARE(store.notices.warnings, QStringList(DesignNames.size(), openingMessage(ENOENT)));
    QCOMPARE(QFile::exists(store.storeFile()), keyRemoved);
    for (const auto &[name, value] : BuiltInValues)
        QVERIFY2(stored(store.preferences, name).isNull(), qPrintable(name));
}

// The expected warnings follow DesignNames, so this also holds the save to the stored order.
void TestSavedDefaults::saveThatCannotBeSaved()
{
    StoreFixture store;
    firstStart(store);
    QVERIFY(store.breakSaving());
    saveCurrentSettingsAsDefault(store.preferences, customDesign());
    QStringList expected;
    for (const QString &name : DesignNames)
        expected << settingMessage(name, EIO);
    QCOMPARE(store.notices.warnings, expected);
    DesignChoices design;
    readSavedDesign(store.preferences, design);
    QCOMPARE(describe(design), describe(builtInDesign()));
}

// Covers two cases: with no store the design stays as held and not even the folder is made; with
// two values missing, those alone stay as held.
void TestSavedDefaults::readSavedDesignWritesNothing()
{
    StoreFixture store;
    DesignChoices design = heldDesign();
    readSavedDesign(store.preferences, design);
    QCOMPARE(describe(design), describe(heldDesign()));
    QVERIFY(!QFileInfo::exists(store.folder()));

    firstStart(store);
    saveCurrentSettingsAsDefault(store.preferences, customDesign());
    QVERIFY(store.preferences.remove("LinkColour"));
    QVERIFY(store.preferences.remove("Font"));
    const QByteArray before = store.storeBytes();
    readSavedDesign(store.preferences, design);
    DesignChoices expected = customDesign();
    expected.linkColour = heldDesign().linkColour;
    // Here the font is treated like any other missing value, where loadDefaults() would put in the
    // built-in one.
    expected.fontStyle = heldDesign().fontStyle;
    QCOMPARE(describe(design), describe(expected));
    QCOMPARE(store.storeBytes(), before);
    QVERIFY(store.notices.warnings.isEmpty());
}

void TestSavedDefaults::fileThatCannotBeUsedIsToldOf_data()
{
    QTest::addColumn<QString>("planted"); // "file" of the content, "closed" file, "folder" or "fifo"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("setAside");
    const QByteArray whole = R"({"HKEY_LOCAL_MACHINE": {"SOFTWARE\\Lumifolio": {"Tips": {"kind": 4, "data": 0}}}})";
    // Cutting three characters takes three of the four closing braces, so the value itself is
    // complete but the objects around it stay open.
    QTest::newRow("cut short") << "file" << whole.left(whole.size() - 3) << "unterminated object at byte" << true;
    QTest::newRow("empty") << "file" << QByteArray() << "at byte 0" << true;
    QTest::newRow("values not laid out") << "file" << QByteArray(R"({"HKEY_LOCAL_MACHINE": 3})")
                                         << "its values are not laid out as this program keeps them" << true;
    // From this row on, nothing shows the content to be damaged, so the file must stay where it
    // is.
    QTest::newRow("no permission to read") << "closed" << whole << "Permission denied" << false;
    QTest::newRow("a folder") << "folder" << QByteArray() << "it is not a regular file" << false;
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << "it is not a regular file" << false;
}

void TestSavedDefaults::fileThatCannotBeUsedIsToldOf()
{
    QFETCH(QString, planted);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(bool, setAside);
    if (planted == "closed" && ::geteuid() == 0)
        QSKIP("root reads a file whatever its permissions");
    StoreFixture store;
    std::optional<PlantedFifo> fifo;
    if (planted == "folder") {
        QVERIFY(QDir().mkpath(store.storeFile()));
    } else if (planted == "fifo") {
        QVERIFY(QDir().mkpath(store.folder()));
        // Opening a FIFO for reading normally waits for a writer, so a reader that opened the
        // store like a plain file would hang here.
        QVERIFY(fifo.emplace(store.storeFile()).made());
    } else {
        QVERIFY(store.writeStore(content));
        if (planted == "closed")
            QVERIFY(QFile::setPermissions(store.storeFile(), QFile::Permissions()));
    }
    const QString told = "The saved defaults in " + store.storeFile();

    // The command line's read tells and leaves the file alone.
    DesignChoices read = heldDesign();
    readSavedDesign(store.preferences, read);
    QCOMPARE(describe(read), describe(heldDesign()));
    QCOMPARE(store.notices.filesNotUsed.size(), 1);
    QVERIFY2(store.notices.filesNotUsed[0].startsWith(told) && store.notices.filesNotUsed[0].contains(reason)
                 && !store.notices.filesNotUsed[0].contains("moved"),
             qPrintable(store.notices.filesNotUsed[0]));

    // The window's load tells once, and says where a damaged file went.
    DesignChoices loaded;
    qint32 tips = 0;
    loadDefaults(store.preferences, loaded, tips);
    // The result is the built-in design even in the rows where the unusable file stays in place.
    QCOMPARE(describe(loaded), describe(builtInDesign()));
    QCOMPARE(store.notices.filesNotUsed.size(), 2);
    const QString movedTo = store.storeFile() + ".broken";
    // The == binds tighter than the &&, so the last part demands the "moved to" note when setAside
    // is true and its absence when it is false.
    QVERIFY2(store.notices.filesNotUsed[1].startsWith(told) && store.notices.filesNotUsed[1].contains(reason)
                 && store.notices.filesNotUsed[1].contains("moved to " + movedTo + ",") == setAside,
             qPrintable(store.notices.filesNotUsed[1]));
    QVERIFY(store.notices.warnings.isEmpty());
    if (setAside) {
        QFile kept(movedTo);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        // The load has started a new store at the old path: 1 is the built-in value, while the
        // text that was cut short had 0.
        QCOMPARE(store.preferences.number("Tips"), 1);
    }
    if (fifo)
        QVERIFY(!fifo->readerWasStuck() && fifo->inPlace());
}

QTEST_GUILESS_MAIN(TestSavedDefaults)
#include "test_saved_defaults.moc"
