#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <type_traits>

class QJsonObject;

namespace lumifolio {

// Where a save the user asked for tells of a failure, and start-up of a file it could not use
// (the window shows a message box, the command line prints; tests record it).
class PreferenceNotices {
public:
    virtual ~PreferenceNotices() = default;
    virtual void saveFailed(const QString &title, const QString &text) = 0;
    virtual void fileNotUsed(const QString &text) = 0;
};

// One value of the preferences: its stored name with its type, a text or a number, so that the
// compiler checks each use and the name is written once (preferences_keys.h, or the design's
// tables for its colours and options).
template <typename T> struct Setting {
    static_assert(std::is_same_v<T, QString> || std::is_same_v<T, qint32>, "a text or a number");
    const char *name;
    QString key() const { return QString::fromLatin1(name); }
};

// The program's named texts and numbers, kept in the preferences file (preferences_file.h).
//
// No state is kept between calls: each reads the file, and each change is a whole
// read-change-write under a lock file (registry.json.lock), so two running copies see each
// other's writes and neither loses the other's. A file that cannot be parsed is never written
// over: reads find nothing in it, a save refuses, and a set moves it aside before starting
// afresh, so the user's old values can still be recovered by hand.
class Preferences {
public:
    // Another copy holds the lock only for one small read-change-write; waiting longer means it
    // is stuck, and the write fails rather than hang the window.
    static constexpr int DefaultLockWaitMs = 2000;

    // The file lives in folder (the programs pass defaultFolder(), tests a temporary folder).
    // notices may be null: failed saves are then silent.
    explicit Preferences(const QString &folder, PreferenceNotices *notices = nullptr);
    // The user's configuration folder (QStandardPaths::AppConfigLocation).
    static QString defaultFolder();
    void setLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }

    // The typed face of the calls below, which the program uses; the named ones serve tests and tools.
    std::optional<QString> value(Setting<QString> setting) const { return text(setting.key()); }
    std::optional<qint32> value(Setting<qint32> setting) const { return number(setting.key()); }
    bool set(Setting<QString> setting, const QString &value) { return setText(setting.key(), value); }
    bool set(Setting<qint32> setting, qint32 value) { return setNumber(setting.key(), value); }
    bool save(Setting<QString> setting, const QString &value) { return saveText(setting.key(), value); }
    bool save(Setting<qint32> setting, qint32 value) { return saveNumber(setting.key(), value); }

    // Nothing, silently, when the value is missing, is of the other type or cannot be read.
    std::optional<QString> text(const QString &name) const;
    std::optional<qint32> number(const QString &name) const;

    // Writes one value, making the folder and file when missing; silent either way.
    bool setText(const QString &name, const QString &value);
    bool setNumber(const QString &name, qint32 value);

    // A save the user asked for: writes one value among those the program already keeps (a
    // file without them, as when it was removed while the program ran, is refused) and tells
    // the notices of a failure, one message per value.
    bool saveText(const QString &name, const QString &value);
    bool saveNumber(const QString &name, qint32 value);

    // Start-up's one look at the file before its values are read: a file that is there but
    // cannot be used is told of once, naming it and why, rather than each value going missing
    // without a word. A damaged one is first moved aside with MoveAside (the window starts
    // afresh; the command line writes nothing).
    enum class BrokenFile { MoveAside, LeaveAlone };
    void checkFile(BrokenFile broken);

    // For tests and tools: whether the value, or all the program's values, were removed.
    bool remove(const QString &name);
    bool removeAll();

private:
    enum class Write { Quietly, AsSave };
    bool write(const QString &name, const QJsonObject &entry, Write how);
    QString filePath() const;

    QString folder_;
    PreferenceNotices *notices_;
    int lockWaitMs_ = DefaultLockWaitMs;
};

} // namespace lumifolio
