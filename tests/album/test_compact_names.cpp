/*
 * Puts the compact name containers and the packed text format through many generated names and
 * compares the answers with what plain strings would give. NameSet is held against a QSet,
 * WrittenNames is asked under two kinds of letter case rule, packed text is read back whole and
 * cut short, and PageIndex must keep each entry's facts through replacements. The names come from
 * nameOf, so a number is enough to tell which name should be found.
 */
#include "album/files/file_system_traits.h"
#include "album/format/packed_text.h"
#include "album/format/photo_names.h"
#include "album/rebuild/album_index.h"
#include "album/rebuild/written_names.h"

#include <QtTest>

using namespace lumifolio;

// The compact holders of many names a build keeps: each answers as the set of strings it
// replaces, or, for the names written, errs only towards "written".
class TestCompactNames : public QObject {
    Q_OBJECT
private slots:
    void nameSetAnswersAsASetOfStrings();
    void writtenNamesCompareAsTheFileSystem();
    void packedTextReadsBackWhole();
    void pageIndexKeepsEachPagesFacts();
};

namespace {

// Six padded digits keep the names apart, and 0 to 6 accented letters at the end vary their
// length: nameOf(9) is "Photo_000009 Noël éé", as 9 % 7 is 2. When i is a multiple of 7 the name
// ends in a blank.
QString nameOf(int i)
{
    return QStringLiteral("Photo_%1 Noël ").arg(i, 6, 10, QLatin1Char('0')) + QString(i % 7, QChar(0x00e9));
}

} // namespace

void TestCompactNames::nameSetAnswersAsASetOfStrings()
{
    NameSet names;
    QSet<QString> strings;
    QVERIFY(!names.contains(QString()));
    // Only even numbers go in, so in the loop below half of the names asked for must be missing.
    for (int i = 0; i < 20000; i += 2) {
        names.insert(nameOf(i));
        names.insert(nameOf(i)); // once is enough
        strings.insert(nameOf(i));
    }
    names.insert(QString());
    strings.insert(QString());
    for (int i = 0; i < 20000; ++i) {
        QCOMPARE(names.contains(nameOf(i)), strings.contains(nameOf(i)));
        QVERIFY(!names.contains(nameOf(i).toUpper())); // letter case counts: keys come folded
        // One character less still holds the full number, so it equals no other name of the set: a
        // match here would mean that only part of the name was compared.
        QVERIFY(!names.contains(nameOf(i).chopped(1)));
    }
    QVERIFY(names.contains(QString()));
}

void TestCompactNames::writtenNamesCompareAsTheFileSystem()
{
    // Only folding is changed; exact counts on the default of ignoresCase being false. The same
    // traits go with insert and contains.
    FileSystemTraits exact, folding;
    folding.ignoresCase = true;
    WrittenNames onExact, onFolding;
    for (int i = 0; i < 1000; ++i) {
        onExact.insert(nameOf(i) + ".htm", exact);
        onFolding.insert(nameOf(i) + ".htm", folding);
    }
    for (int i = 0; i < 1000; ++i) {
        QVERIFY(onExact.contains(nameOf(i) + ".htm", exact));
        QVERIFY(!onExact.contains(nameOf(i).toUpper() + ".htm", exact));
        QVERIFY(onFolding.contains(nameOf(i).toUpper() + ".HTM", folding));
        // A wrong "written" is tolerable in general, but these names must not give one.
        QVERIFY(!onExact.contains(nameOf(i + 1000) + ".htm", exact));
        QVERIFY(!onFolding.contains(nameOf(i + 1000) + ".htm", folding));
    }
    // Inserted after a question, still found.
    onExact.insert(QStringLiteral("Late.htm"), exact);
    QVERIFY(onExact.contains(QStringLiteral("Late.htm"), exact));
    QVERIFY(onExact.contains(nameOf(5) + ".htm", exact));
}

void TestCompactNames::packedTextReadsBackWhole()
{
    // Covers the empty text, characters of three UTF-8 bytes, a length above the 65535 that 16
    // bits hold, and a character outside the basic plane, which takes two QChars.
    const QStringList texts{QString(), "a", QString(200, QChar(0x4e2d)), QString(70000, 'x'), "Straße \U0001F600"};
    QByteArray packed;
    for (const QString &text : texts)
        packText(packed, text);
    // unpackText moves at on past the text it read, so the texts come back only in the order they
    // were packed.
    qsizetype at = 0;
    for (const QString &text : texts)
        QCOMPARE(unpackText(packed, at), text);
    QCOMPARE(at, packed.size());
    // A block cut short gives empty text and ends there, never reading past it.
    for (const qsizetype cut : {qsizetype(1), qsizetype(2), packed.size() - 1}) {
        const QByteArray shorter = packed.left(packed.size() - cut);
        at = 0;
        for (const QString &text : texts) {
            const QString read = unpackText(shorter, at);
            QVERIFY(read == text || read.isEmpty());
        }
        QCOMPARE(at, shorter.size());
        QVERIFY(unpackText(shorter, at).isEmpty());
    }
}

void TestCompactNames::pageIndexKeepsEachPagesFacts()
{
    PageIndex index;
    const auto factsOf = [](int i) { return QByteArray("photo-page ") + QByteArray::number(i); };
    for (int i = 0; i < 500; ++i) {
        index.insert(nameOf(i), IndexedPage{FileState{1, quint64(i), i, i, i}, quint64(i) * 7, factsOf(i), i % 2 == 0});
        index.insert(nameOf(i) + "$H", IndexedPage{FileState{1, quint64(i), 1, 2, 3}, 0, "show", false});
    }
    // Taken over with other facts, and with the same.
    index.insert(nameOf(3), IndexedPage{FileState{1, 3, 3, 3, 3}, 21, "changed", true});
    // Replacing an entry must not add one: 500 names with two entries each stay 1000. Entry 3 was
    // unconfirmed and becomes confirmed; its inode 3 and hash 21 still fit the checks below.
    index.insert(nameOf(4), IndexedPage{FileState{1, 4, 4, 4, 4}, 28, factsOf(4), true});
    QCOMPARE(index.size(), 1000);
    for (int i = 0; i < 500; ++i) {
        const IndexedPage page = index.value(nameOf(i));
        QCOMPARE(page.facts, i == 3 ? QByteArray("changed") : factsOf(i));
        QCOMPARE(page.state.inode, quint64(i));
        QCOMPARE(page.hash, quint64(i) * 7);
        QCOMPARE(page.confirmed, i % 2 == 0 || i == 3);
        QCOMPARE(index.value(nameOf(i) + "$H").facts, QByteArray("show"));
    }
    QVERIFY(!index.contains(nameOf(500)));
    QCOMPARE(index.value(nameOf(500)).facts, QByteArray());
}

QTEST_GUILESS_MAIN(TestCompactNames)
#include "test_compact_names.moc"
