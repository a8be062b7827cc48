#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace lumifolio {

// The settings store: the program's values under a key path, in a file of its own.
//
// Where it lives: <store folder>/registry.json, written whole through QSaveFile, so a crash
// or a second running copy never leaves half a file:
//   { "HKEY_LOCAL_MACHINE": { "SOFTWARE\\Lumifolio": {
//         "BackImage": { "kind": 1, "data": "" }, "BackColour": { "kind": 4, "data": 16777215 } } } }
// The program keeps everything under HKEY_LOCAL_MACHINE, the only root the store has; the
// callers pass it as the first argument of each call. RegDword data is kept as a signed
// 32-bit number; values of other kinds keep their kind number and whatever data they came with.
// Key paths and value names are matched as spelt.
//
// No state is kept between calls: each reads the file, and each change is a whole
// read-change-write under a lock file (registry.json.lock), so two running copies see each
// other's writes and neither loses the other's.
//
// A file that cannot be parsed is never overwritten: reads find nothing in it, writeRegValue
// refuses, and createRegValue moves it aside as registry.json.broken (or .broken.2, ...) before
// starting a fresh store, so the user's old values can still be recovered by hand.
//
// writeRegValue's messages end in "DLL Returned=" and a code: the system's number (errno) for
// the cause, for instance 2 for a key that does not exist.

constexpr quint32 HkeyLocalMachine = 0x80000002;
constexpr quint32 RegSz = 1;    // text
constexpr quint32 RegDword = 4; // 32-bit number

// Text up to (not including) its first NUL character; the whole text when there is none.
QString trimAtNul(const QString &text);

// Where writeRegValue tells the user of a failure (the window shows a message box; tests record it).
class RegistryNotices {
public:
    virtual ~RegistryNotices() = default;
    virtual void registryWarning(const QString &title, const QString &text) = 0;
};

class Registry {
public:
    // The store lives in storeFolder (the window passes defaultStoreFolder(), tests a temporary
    // folder). notices may be null: failures are then silent.
    Registry(const QString &storeFolder, RegistryNotices *notices);
    // The user's configuration folder (QStandardPaths::AppConfigLocation).
    static QString defaultStoreFolder();

    // False, silently, when the key or value is missing or the store cannot be read. Otherwise
    // result is taken by the kind stored, whatever kind was asked for: the text for RegSz, the
    // number (int) for RegDword, 1 for any other kind.
    bool readRegValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind, QVariant &result);
    // The key must exist. Failures are told through the notices and leave the store unchanged.
    bool writeRegValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind,
                       const QVariant &data);
    // Creates the key when missing and writes the value; silent either way.
    bool createRegValue(quint32 hive, const QString &keyPath, quint32 kind, const QString &valueName,
                        const QVariant &data);
    // For tests and tools: removes a value, or a key with its values. True when something
    // was removed.
    bool deleteValue(quint32 hive, const QString &keyPath, const QString &valueName);
    bool deleteKey(quint32 hive, const QString &keyPath);

private:
    bool writeValue(quint32 hive, const QString &keyPath, const QString &valueName, quint32 kind, const QVariant &data,
                    bool createKey);
    void warn(const QString &text) const;
    QString storeFile() const;

    QString storeFolder_;
    RegistryNotices *notices_;
};

} // namespace lumifolio
