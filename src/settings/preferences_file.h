#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lumifolio {

// The file that keeps the preferences: <folder>/registry.json, in the layout every earlier
// version of the program reads and writes, so saved defaults survive an upgrade either way:
//   { "HKEY_LOCAL_MACHINE": { "SOFTWARE\\Lumifolio": {
//         "BackImage": { "kind": 1, "data": "" }, "BackColour": { "kind": 4, "data": 16777215 } } } }
// Kind 1 is a text, kind 4 a number kept as a signed 32-bit value. The program's values live
// under that one key; anything else in the file (other keys, entries of other kinds) is kept
// as it is when the file is written.
extern const QString PreferencesFileName; // "registry.json"
extern const QString PreferencesKeyPath;  // "SOFTWARE\\Lumifolio", as the user's messages name it

struct PreferencesFile {
    enum class State { Missing, Read, Unreadable, Broken };
    State state = State::Missing;
    QJsonObject whole;
    QJsonObject keys;                  // under the root
    std::optional<QJsonObject> values; // of the program's key; none when the file has no such key
    QString problem;                   // why an unreadable or broken file could not be used
};

// A FIFO, folder or device at the path is unreadable: it is neither waited on nor read.
PreferencesFile readPreferencesFile(const QString &path);

enum class PreferencesSave { Saved, NotOpened, NotWritten };
// Puts values back under the program's key (or takes the key out) and replaces the file atomically.
PreferencesSave savePreferencesFile(const QString &path, PreferencesFile &file);

// Keeps a file that cannot be read for the user, as path.broken (or .broken.2, ...), rather
// than writing over it; where it went, or nothing when it could not be moved.
std::optional<QString> moveBrokenFileAside(const QString &path);

// A value's entry as stored, and back; an entry of another kind, or damaged (a number in
// quotes, say, as a hand edit may leave it), reads as no value.
QJsonObject textEntry(const QString &text);
QJsonObject numberEntry(qint32 number);
std::optional<QString> textOfEntry(const QJsonValue &entry);
std::optional<qint32> numberOfEntry(const QJsonValue &entry);

} // namespace lumifolio
