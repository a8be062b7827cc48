/*
 * Translates between the preferences file on disk and JSON objects in memory, and between single
 * entries and typed values. Reading classifies the file first and fills whole, keys and values
 * just when the layout holds; saving puts the three back together from the inside out, so a caller
 * need edit values alone. The entry functions check kind and data together, so an entry with the
 * wrong kind or data costs that one value and not the file.
 */
#include "settings/preferences_file.h"

#include "model/atomic_write.h"
#include "model/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cmath>

namespace lumifolio {

const QString PreferencesFileName = QStringLiteral("registry.json");
// One flat JSON key with the backslash in it, not two nested levels.
const QString PreferencesKeyPath = QStringLiteral("SOFTWARE\\Lumifolio");

namespace {

// The one root of the file, as earlier versions named it.
const QString RootName = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString KindName = QStringLiteral("kind");
const QString DataName = QStringLiteral("data");
constexpr int TextKind = 1;
constexpr int NumberKind = 4;

// Every key holds values and every value is an object; anything else is not a file this
// program wrote, and writing over it could lose what the user keeps there.
bool wellFormed(const QJsonObject &whole)
{
    // A file without the root passes: it reads as one with no values, and a save adds the root.
    const QJsonValue root = whole.value(RootName);
    if (root.isUndefined())
        return true;
    if (!root.isObject())
        return false;
    for (const QJsonValue key : root.toObject()) {
        if (!key.isObject())
            return false;
        for (const QJsonValue value : key.toObject()) {
            if (!value.isObject())
                return false;
        }
    }
    return true;
}

// Gives nothing for a fraction or a number outside the range. The range is tested before the cast
// because converting a double too large for qint64 is undefined; limits of up to 32 bits are exact
// as doubles.
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 lowest, qint64 highest)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < double(lowest) || number > double(highest))
        return std::nullopt;
    return qint64(number);
}

bool hasKind(const QJsonValue &entry, int kind)
{
    // Both limits are the kind itself, so 4 matches NumberKind while 4.5 and "4" do not.
    return entry.isObject() && wholeNumber(entry.toObject().value(KindName), kind, kind).has_value();
}

} // namespace

PreferencesFile readPreferencesFile(const QString &path)
{
    PreferencesFile file;
    const RegularFileRead in = readRegularFile(path);
    if (in.missing())
        return file;
    if (!in.read()) {
        file.state = PreferencesFile::State::Unreadable;
        file.problem = in.reason();
        return file;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !wellFormed(document.object())) {
        file.state = PreferencesFile::State::Broken;
        // Valid JSON of another shape, such as [1, 2], has no parse error and gets the second
        // text.
        file.problem = error.error != QJsonParseError::NoError
            ? QCoreApplication::translate("Preferences", "%1 at byte %2").arg(error.errorString()).arg(error.offset)
            : QCoreApplication::translate("Preferences", "its values are not laid out as this program keeps them");
        return file;
    }
    file.state = PreferencesFile::State::Read;
    file.whole = document.object();
    file.keys = file.whole.value(RootName).toObject();
    // contains tells a key that holds no values from no key at all, which Preferences::write
    // refuses for a save.
    if (file.keys.contains(PreferencesKeyPath))
        file.values = file.keys.value(PreferencesKeyPath).toObject();
    return file;
}

PreferencesSave savePreferencesFile(const QString &path, PreferencesFile &file)
{
    if (file.values)
        file.keys.insert(PreferencesKeyPath, *file.values);
    else
        file.keys.remove(PreferencesKeyPath);
    file.whole.insert(RootName, file.keys);
    switch (writeFileAtomically(path, QJsonDocument(file.whole).toJson())) {
    case AtomicWrite::Written:
        return PreferencesSave::Saved;
    case AtomicWrite::NotOpened:
        return PreferencesSave::NotOpened;
    case AtomicWrite::NotWritten:
        break;
    }
    return PreferencesSave::NotWritten;
}

std::optional<QString> moveBrokenFileAside(const QString &path)
{
    QString target = path + QStringLiteral(".broken");
    // exists follows links and is false for a dangling one, so isSymLink is asked as well. The
    // first free name of .broken, .broken.2, .broken.3 and so on is taken.
    for (int n = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n)
        target = path + QStringLiteral(".broken.") + QString::number(n);
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

QJsonObject textEntry(const QString &text)
{
    return {{KindName, TextKind}, {DataName, text}};
}

QJsonObject numberEntry(qint32 number)
{
    return {{KindName, NumberKind}, {DataName, number}};
}

std::optional<QString> textOfEntry(const QJsonValue &entry)
{
    const QJsonValue data = entry.toObject().value(DataName);
    if (!hasKind(entry, TextKind) || !data.isString())
        return std::nullopt;
    // No path or font name holds a NUL; a text that does (a hand edit) ends there.
    const QString text = data.toString();
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

std::optional<qint32> numberOfEntry(const QJsonValue &entry)
{
    if (!hasKind(entry, NumberKind))
        return std::nullopt;
    // Signed as this program writes it, or unsigned as a colour may have been written by hand.
    const std::optional<qint64> number = wholeNumber(entry.toObject().value(DataName), INT32_MIN, UINT32_MAX);
    if (!number)
        return std::nullopt;
    // Wraps the upper half of the unsigned range to negative: 4294967295 becomes -1, while
    // 16777215 and -1 come back unchanged.
    return qint32(quint32(*number));
}

} // namespace lumifolio
