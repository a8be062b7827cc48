#include "settings/registry.h"

#include "model/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <functional>
#include <optional>

namespace lumifolio {

namespace {

const QString StoreFileName = QStringLiteral("registry.json");
// The one root of the store, as the file names it.
const QString RootName = QStringLiteral("HKEY_LOCAL_MACHINE");

// Another copy holds the lock only for one small read-change-write; waiting longer than this
// means it is stuck, and the call fails rather than hang the window.
constexpr int LockWaitMs = 2000;

enum class StoreState { Missing, Read, Unreadable, Corrupt };

// The whole file, and the keys under its root. Entries beside the root are kept as they are.
struct Store {
    StoreState state;
    QJsonObject file;
    QJsonObject keys;
};

// Every key holds values and every value is an object; anything else is not a store this
// program wrote.
bool wellFormed(const QJsonObject &file)
{
    const QJsonValue root = file.value(RootName);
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

Store loadStore(const QString &file)
{
    if (!QFileInfo::exists(file))
        return {StoreState::Missing, {}, {}};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {StoreState::Unreadable, {}, {}};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !wellFormed(document.object()))
        return {StoreState::Corrupt, {}, {}};
    return {StoreState::Read, document.object(), document.object().value(RootName).toObject()};
}

// 0 when saved, otherwise the code to report.
int saveStore(const QString &file, Store &store)
{
    store.file.insert(RootName, store.keys);
    switch (writeFileAtomically(file, QJsonDocument(store.file).toJson())) {
    case AtomicWrite::Written:
        return 0;
    case AtomicWrite::NotOpened:
        return EACCES;
    case AtomicWrite::NotWritten:
        break;
    }
    return EIO;
}

// Keeps an unreadable store for the user instead of writing over it.
bool moveAside(const QString &file)
{
    QString target = file + QStringLiteral(".broken");
    for (int n = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n)
        target = file + QStringLiteral(".broken.") + QString::number(n);
    return QFile::rename(file, target);
}

std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 lowest, qint64 highest)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < double(lowest) || number > double(highest))
        return std::nullopt;
    return qint64(number);
}

// What a read gives for a stored value; nothing when the entry is damaged (for instance
// a hand-edited number in quotes), which reads as a missing value.
std::optional<QVariant> readValue(const QJsonObject &entry)
{
    const std::optional<qint64> kind = wholeNumber(entry.value(QLatin1String("kind")), 0, 0xFFFFFFFF);
    if (!kind)
        return std::nullopt;
    const QJsonValue data = entry.value(QLatin1String("data"));
    if (*kind == RegSz) {
        if (!data.isString())
            return std::nullopt;
        return QVariant(data.toString());
    }
    if (*kind == RegDword) {
        const std::optional<qint64> number = wholeNumber(data, INT32_MIN, UINT32_MAX);
        if (!number)
            return std::nullopt;
        return QVariant(qint32(quint32(*number)));
    }
    return QVariant(1);
}

// The data as stored for its kind; nothing when a number was asked for and there is none.
std::optional<QJsonValue> storedData(quint32 kind, const QVariant &data)
{
    if (kind == RegSz)
        return QJsonValue(data.toString());
    if (kind == RegDword) {
        bool isNumber = false;
        const qlonglong number = data.toLongLong(&isNumber);
        if (!isNumber || number < INT32_MIN || number > qlonglong(UINT32_MAX))
            return std::nullopt;
        return QJsonValue(qint64(qint32(quint32(number))));
    }
    return QJsonValue::fromVariant(data);
}

// Held for a whole read-change-write. Where no lock file can be made (a folder that is not
// there or cannot be written) the change goes ahead unlocked: it cannot be saved there either.
bool lockedByAnother(QLockFile &lock)
{
    return !lock.tryLock(LockWaitMs) && lock.error() == QLockFile::LockFailedError;
}

// Removal under the lock: true when something was removed and the store saved.
bool removeFromStore(const QString &file, quint32 hive, const std::function<bool(QJsonObject &)> &remove)
{
    if (hive != HkeyLocalMachine)
        return false;
    QLockFile lock(file + QStringLiteral(".lock"));
    if (lockedByAnother(lock))
        return false;
    Store store = loadStore(file);
    return store.state == StoreState::Read && remove(store.keys) && saveStore(file, store) == 0;
}

} // namespace

QString trimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

Registry::Registry(const QString &storeFolder, RegistryNotices *notices) : storeFolder_(storeFolder), notices_(notices)
{}

QString Registry::defaultStoreFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

bool Registry::readRegValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32, QVariant &result)
{
    if (hive != HkeyLocalMachine)
        return false;
    const Store store = loadStore(storeFile());
    const QJsonValue entry = store.keys.value(keyPath).toObject().value(valueName);
    const std::optional<QVariant> value = entry.isObject() ? readValue(entry.toObject()) : std::nullopt;
    if (!value)
        return false;
    result = *value;
    return true;
}

bool Registry::writeRegValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind,
                             const QVariant &data)
{
    return writeValue(hive, keyPath, valueName, kind, data, false);
}

bool Registry::createRegValue(quint32 hive, const QString &keyPath, quint32 kind, const QString &valueName,
                              const QVariant &data)
{
    return writeValue(hive, keyPath, valueName, kind, data, true);
}

bool Registry::writeValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind,
                          const QVariant &data, bool createKey)
{
    // Only writeRegValue speaks; createRegValue's caller goes on with its built-in values.
    const auto failOpening = [&](int code) {
        if (!createKey)
            warn(QStringLiteral("Error Opening Registry Key Entry:\nKey/Path=") + keyPath
                 + QStringLiteral("\nDLL Returned=") + QString::number(code));
        return false;
    };
    const auto failSetting = [&](int code) {
        if (!createKey)
            warn(QStringLiteral("Error Setting Registry Key Entry:\nKey=") + valueName
                 + QStringLiteral("\nDLL Returned=") + QString::number(code));
        return false;
    };

    if (hive != HkeyLocalMachine)
        return failOpening(ENOENT);
    const std::optional<QJsonValue> stored = storedData(kind, data);
    if (createKey && (!stored || !QDir().mkpath(storeFolder_)))
        return false;

    const QString file = storeFile();
    QLockFile lock(file + QStringLiteral(".lock"));
    if (lockedByAnother(lock))
        return failOpening(EBUSY);
    Store store = loadStore(file);
    if (store.state == StoreState::Unreadable)
        return failOpening(EACCES);
    if (store.state == StoreState::Corrupt) {
        if (!createKey || !moveAside(file))
            return failOpening(EBADMSG);
        store = Store{StoreState::Missing, {}, {}};
    }

    if (!createKey && !store.keys.contains(keyPath))
        return failOpening(ENOENT);
    if (!stored)
        return failSetting(EINVAL);

    QJsonObject key = store.keys.value(keyPath).toObject();
    key.insert(valueName, QJsonObject{{QStringLiteral("kind"), qint64(kind)}, {QStringLiteral("data"), *stored}});
    store.keys.insert(keyPath, key);
    if (const int code = saveStore(file, store))
        return failSetting(code);
    return true;
}

bool Registry::deleteValue(quint32 hive, const QString &keyPath, const QString &valueName)
{
    return removeFromStore(storeFile(), hive, [&](QJsonObject &keys) {
        QJsonObject key = keys.value(keyPath).toObject();
        if (!key.contains(valueName))
            return false;
        key.remove(valueName);
        keys.insert(keyPath, key);
        return true;
    });
}

bool Registry::deleteKey(quint32 hive, const QString &keyPath)
{
    return removeFromStore(storeFile(), hive, [&](QJsonObject &keys) {
        if (!keys.contains(keyPath))
            return false;
        keys.remove(keyPath);
        return true;
    });
}

QString Registry::storeFile() const
{
    return storeFolder_ + QLatin1Char('/') + StoreFileName;
}

void Registry::warn(const QString &text) const
{
    if (notices_)
        notices_->registryWarning(QStringLiteral("ODBC Registry"), text);
}

} // namespace lumifolio
