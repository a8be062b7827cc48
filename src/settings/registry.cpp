#include "settings/registry.h"

#include "model/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <optional>

namespace lumifolio {

namespace {

const QString StoreFileName = QStringLiteral("registry.json");

// Another copy holds the lock only for one small read-change-write; waiting longer than this
// means it is stuck, and the call fails rather than hang the window.
constexpr int LockWaitMs = 2000;

// The system's own codes, so that a message means what it meant with the registry.
enum ErrorCode : int {
    ErrorFileNotFound = 2,
    ErrorAccessDenied = 5,
    ErrorInvalidHandle = 6,
    ErrorWriteFault = 29,
    ErrorSharingViolation = 32,
    ErrorInvalidParameter = 87,
    ErrorBadDb = 1009,
};

struct HiveName {
    quint32 hive;
    const char *name;
};
const HiveName HiveNames[] = {
    {0x80000000, "HKEY_CLASSES_ROOT"}, {0x80000001, "HKEY_CURRENT_USER"},   {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {0x80000003, "HKEY_USERS"},        {0x80000005, "HKEY_CURRENT_CONFIG"},
};

// Empty for a number that names no hive.
QString hiveName(quint32 hive)
{
    for (const HiveName &known : HiveNames) {
        if (known.hive == hive)
            return QString::fromLatin1(known.name);
    }
    return QString();
}

enum class StoreState { Missing, Read, Unreadable, Corrupt };

struct Store {
    StoreState state;
    QJsonObject root;
};

// Every hive holds keys and every key holds values; anything else is not a store this
// program wrote. Entries that name no hive are left alone.
bool wellFormed(const QJsonObject &root)
{
    for (const HiveName &known : HiveNames) {
        const QJsonValue hive = root.value(QLatin1String(known.name));
        if (hive.isUndefined())
            continue;
        if (!hive.isObject())
            return false;
        for (const QJsonValue key : hive.toObject()) {
            if (!key.isObject())
                return false;
            for (const QJsonValue value : key.toObject()) {
                if (!value.isObject())
                    return false;
            }
        }
    }
    return true;
}

Store loadStore(const QString &file)
{
    if (!QFileInfo::exists(file))
        return {StoreState::Missing, {}};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {StoreState::Unreadable, {}};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !wellFormed(document.object()))
        return {StoreState::Corrupt, {}};
    return {StoreState::Read, document.object()};
}

// 0 when saved, otherwise the code to report.
int saveStore(const QString &file, const QJsonObject &root)
{
    switch (WriteFileAtomically(file, QJsonDocument(root).toJson())) {
    case AtomicWrite::Written:
        return 0;
    case AtomicWrite::NotOpened:
        return ErrorAccessDenied;
    case AtomicWrite::NotWritten:
        break;
    }
    return ErrorWriteFault;
}

// Keeps an unreadable store for the user instead of writing over it.
bool moveAside(const QString &file)
{
    QString target = file + QStringLiteral(".broken");
    for (int n = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n)
        target = file + QStringLiteral(".broken.") + QString::number(n);
    return QFile::rename(file, target);
}

// The stored spelling of a key or value name: names match whatever their letter case.
std::optional<QString> storedName(const QJsonObject &object, const QString &name)
{
    if (object.contains(name))
        return name;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return std::nullopt;
}

// A key exists when it holds values or when a key below it does.
bool keyExists(const QJsonObject &hive, const QString &keyPath)
{
    if (storedName(hive, keyPath))
        return true;
    const QString below = keyPath + QLatin1Char('\\');
    for (auto it = hive.begin(); it != hive.end(); ++it) {
        if (it.key().startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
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
    if (*kind == REG_SZ) {
        if (!data.isString())
            return std::nullopt;
        return QVariant(data.toString());
    }
    if (*kind == REG_DWORD) {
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
    if (kind == REG_SZ)
        return QJsonValue(data.toString());
    if (kind == REG_DWORD) {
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
    const QString name = hiveName(hive);
    if (name.isEmpty())
        return false;
    QLockFile lock(file + QStringLiteral(".lock"));
    if (lockedByAnother(lock))
        return false;
    Store store = loadStore(file);
    if (store.state != StoreState::Read)
        return false;
    QJsonObject hiveObject = store.root.value(name).toObject();
    if (!remove(hiveObject))
        return false;
    store.root.insert(name, hiveObject);
    return saveStore(file, store.root) == 0;
}

} // namespace

QString TrimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

Registry::Registry(const QString &storeFolder, RegistryNotices *notices) : storeFolder_(storeFolder), notices_(notices)
{}

QString Registry::DefaultStoreFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

bool Registry::ReadRegValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32, QVariant &result)
{
    const QString name = hiveName(hive);
    if (name.isEmpty())
        return false;
    const Store store = loadStore(storeFolder_ + QLatin1Char('/') + StoreFileName);
    if (store.state != StoreState::Read)
        return false;
    const QJsonObject hiveObject = store.root.value(name).toObject();
    const std::optional<QString> keyName = storedName(hiveObject, keyPath);
    if (!keyName)
        return false;
    const QJsonObject key = hiveObject.value(*keyName).toObject();
    const std::optional<QString> stored = storedName(key, valueName);
    if (!stored)
        return false;
    const std::optional<QVariant> value = readValue(key.value(*stored).toObject());
    if (!value)
        return false;
    result = *value;
    return true;
}

bool Registry::WriteRegValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind,
                             const QVariant &data)
{
    return writeValue(hive, keyPath, valueName, kind, data, false);
}

bool Registry::CreateRegValue(quint32 hive, const QString &keyPath, quint32 kind, const QString &valueName,
                              const QVariant &data)
{
    return writeValue(hive, keyPath, valueName, kind, data, true);
}

bool Registry::writeValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind,
                          const QVariant &data, bool createKey)
{
    // Only WriteRegValue speaks; CreateRegValue's caller goes on with its built-in values.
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

    const QString name = hiveName(hive);
    if (name.isEmpty())
        return failOpening(ErrorInvalidHandle);
    const std::optional<QJsonValue> stored = storedData(kind, data);
    if (createKey && (!stored || !QDir().mkpath(storeFolder_)))
        return false;

    const QString file = storeFolder_ + QLatin1Char('/') + StoreFileName;
    QLockFile lock(file + QStringLiteral(".lock"));
    if (lockedByAnother(lock))
        return failOpening(ErrorSharingViolation);
    Store store = loadStore(file);
    if (store.state == StoreState::Unreadable)
        return failOpening(ErrorAccessDenied);
    if (store.state == StoreState::Corrupt) {
        if (!createKey || !moveAside(file))
            return failOpening(ErrorBadDb);
        store.root = QJsonObject();
    }

    QJsonObject hiveObject = store.root.value(name).toObject();
    if (!createKey && !keyExists(hiveObject, keyPath))
        return failOpening(ErrorFileNotFound);
    if (!stored)
        return failSetting(ErrorInvalidParameter);

    const QString keyName = storedName(hiveObject, keyPath).value_or(keyPath);
    QJsonObject key = hiveObject.value(keyName).toObject();
    key.insert(storedName(key, valueName).value_or(valueName),
               QJsonObject{{QStringLiteral("kind"), qint64(kind)}, {QStringLiteral("data"), *stored}});
    hiveObject.insert(keyName, key);
    store.root.insert(name, hiveObject);
    if (const int code = saveStore(file, store.root))
        return failSetting(code);
    return true;
}

bool Registry::DeleteValue(quint32 hive, const QString &keyPath, const QString &valueName)
{
    return removeFromStore(storeFolder_ + QLatin1Char('/') + StoreFileName, hive, [&](QJsonObject &hiveObject) {
        const std::optional<QString> keyName = storedName(hiveObject, keyPath);
        if (!keyName)
            return false;
        QJsonObject key = hiveObject.value(*keyName).toObject();
        const std::optional<QString> stored = storedName(key, valueName);
        if (!stored)
            return false;
        key.remove(*stored);
        hiveObject.insert(*keyName, key);
        return true;
    });
}

bool Registry::DeleteKey(quint32 hive, const QString &keyPath)
{
    return removeFromStore(storeFolder_ + QLatin1Char('/') + StoreFileName, hive, [&](QJsonObject &hiveObject) {
        const QString below = keyPath + QLatin1Char('\\');
        bool removed = false;
        for (auto it = hiveObject.begin(); it != hiveObject.end();) {
            const bool inside =
                it.key().compare(keyPath, Qt::CaseInsensitive) == 0 || it.key().startsWith(below, Qt::CaseInsensitive);
            if (inside) {
                it = hiveObject.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
        return removed;
    });
}

void Registry::warn(const QString &text) const
{
    if (notices_)
        notices_->registryWarning(QStringLiteral("ODBC Registry"), text);
}

} // namespace lumifolio
