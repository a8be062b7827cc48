/*
 * Reads and changes named values in one JSON file, going back to the file at every call. Reads
 * parse it without a lock and pick out one entry. Changes go through changeFile, which takes the
 * lock, reads, lets a callback edit the program's values, and saves; write, remove and removeAll
 * each supply that callback. A failure travels back as a step and an errno number, which write
 * turns into a notice for saves and which remove and removeAll reduce to false.
 */
#include "settings/preferences.h"

#include "settings/preferences_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <functional>

namespace lumifolio {

namespace {

// Why a change was not made: the step that failed, as the user's message names it, and the
// system's number (errno) for the cause, which the message quotes.
struct Failure {
    // Opening also covers a refusal by the change itself, such as a missing key; Setting stands
    // for a failed write of the file.
    enum class Step { Opening, Setting };
    Step step;
    int code;
};

using Change = std::function<std::optional<Failure>(std::optional<QJsonObject> &values)>;

Failure openingFailure(int code)
{
    return {Failure::Step::Opening, code};
}

Failure savingFailure(PreferencesSave save)
{
    // PreferencesSave carries no errno, so its two failures are given one here: EACCES when the
    // file could not be opened, EIO when it could not be written.
    return {Failure::Step::Setting, save == PreferencesSave::NotOpened ? EACCES : EIO};
}

// One read-change-write under the lock; nothing when the file was saved. Where no lock file
// can be made (a folder that is not there or cannot be written) the change goes ahead
// unlocked: it cannot be saved there either.
std::optional<Failure> changeFile(const QString &path, int lockWaitMs, bool mayStartAfresh, const Change &change)
{
    // The lock is released when this object is destroyed, so it spans the read, the change and the
    // save; reading before it is taken would let another copy's write be lost.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs) && lock.error() == QLockFile::LockFailedError)
        return openingFailure(EBUSY);
    PreferencesFile file = readPreferencesFile(path);
    if (file.state == PreferencesFile::State::Unreadable)
        return openingFailure(EACCES);
    if (file.state == PreferencesFile::State::Broken) {
        // mayStartAfresh is tested first, so a caller that passes false leaves the damaged file
        // where it is.
        if (!mayStartAfresh || !moveBrokenFileAside(path))
            return openingFailure(EBADMSG);
        // An empty PreferencesFile has no values, so the change sees the same as for a missing
        // file, and nothing of the damaged one is carried into the save.
        file = PreferencesFile();
    }
    if (const std::optional<Failure> refused = change(file.values))
        return refused;
    const PreferencesSave save = savePreferencesFile(path, file);
    if (save != PreferencesSave::Saved)
        return savingFailure(save);
    return std::nullopt;
}

QString failureText(const QString &name, const Failure &failure)
{
    const QString code = QCoreApplication::translate("Preferences", "\nDLL Returned=%1").arg(failure.code);
    if (failure.step == Failure::Step::Opening)
        return QCoreApplication::translate("Preferences", "Error Opening Registry Key Entry:\nKey/Path=%1")
                   .arg(PreferencesKeyPath)
            + code;
    return QCoreApplication::translate("Preferences", "Error Setting Registry Key Entry:\nKey=%1").arg(name) + code;
}

// Another copy may have put a whole file in place since this one was read.
std::optional<QString> moveAsideUnderLock(const QString &path, int lockWaitMs)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs) && lock.error() == QLockFile::LockFailedError)
        return std::nullopt;
    if (readPreferencesFile(path).state != PreferencesFile::State::Broken)
        return std::nullopt;
    return moveBrokenFileAside(path);
}

QString notUsedText(const QString &path, const PreferencesFile &file, const std::optional<QString> &movedTo)
{
    // The texts go in with one arg call, so a %2 inside the path stays as it is and is not filled
    // with the problem.
    if (file.state == PreferencesFile::State::Unreadable)
        return QCoreApplication::translate("Preferences",
                                           "The saved defaults in %1 cannot be read: %2.\n"
                                           "The built-in defaults are used.")
            .arg(path, file.problem);
    if (movedTo)
        return QCoreApplication::translate("Preferences",
                                           "The saved defaults in %1 are damaged: %2.\n"
                                           "The file was moved to %3, and the built-in defaults are used.")
            .arg(path, file.problem, *movedTo);
    return QCoreApplication::translate("Preferences",
                                       "The saved defaults in %1 are damaged: %2.\n"
                                       "The built-in defaults are used.")
        .arg(path, file.problem);
}

} // namespace

Preferences::Preferences(const QString &folder, PreferenceNotices *notices) : folder_(folder), notices_(notices)
{}

QString Preferences::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

std::optional<QString> Preferences::text(const QString &name) const
{
    // Reading takes no lock: saves replace the file atomically, so this finds the old file or the
    // new one whole. An absent name gives an undefined JSON value, which textOfEntry reads as
    // nothing.
    const std::optional<QJsonObject> values = readPreferencesFile(filePath()).values;
    return values ? textOfEntry(values->value(name)) : std::nullopt;
}

std::optional<qint32> Preferences::number(const QString &name) const
{
    const std::optional<QJsonObject> values = readPreferencesFile(filePath()).values;
    return values ? numberOfEntry(values->value(name)) : std::nullopt;
}

bool Preferences::setText(const QString &name, const QString &value)
{
    return write(name, textEntry(value), Write::Quietly);
}

bool Preferences::setNumber(const QString &name, qint32 value)
{
    return write(name, numberEntry(value), Write::Quietly);
}

bool Preferences::saveText(const QString &name, const QString &value)
{
    return write(name, textEntry(value), Write::AsSave);
}

bool Preferences::saveNumber(const QString &name, qint32 value)
{
    return write(name, numberEntry(value), Write::AsSave);
}

void Preferences::checkFile(BrokenFile broken)
{
    const QString path = filePath();
    const PreferencesFile file = readPreferencesFile(path);
    if (file.state == PreferencesFile::State::Read || file.state == PreferencesFile::State::Missing)
        return;
    std::optional<QString> movedTo;
    if (file.state == PreferencesFile::State::Broken && broken == BrokenFile::MoveAside)
        movedTo = moveAsideUnderLock(path, lockWaitMs_);
    if (notices_)
        notices_->fileNotUsed(notUsedText(path, file, movedTo));
}

bool Preferences::remove(const QString &name)
{
    return !changeFile(filePath(), lockWaitMs_, false, [&](std::optional<QJsonObject> &values) {
        // The number is dropped here; returning a Failure stops changeFile from saving and makes
        // remove give false.
        if (!values || !values->contains(name))
            return std::optional<Failure>(openingFailure(ENOENT));
        // Taking out the last value leaves an empty key, so a later saveText is still accepted;
        // after removeAll it is refused until a set makes the key again.
        values->remove(name);
        return std::optional<Failure>();
    });
}

bool Preferences::removeAll()
{
    return !changeFile(filePath(), lockWaitMs_, false, [](std::optional<QJsonObject> &values) {
        if (!values)
            return std::optional<Failure>(openingFailure(ENOENT));
        // Having no values tells savePreferencesFile to take the program's key out; other keys in
        // the file stay.
        values.reset();
        return std::optional<Failure>();
    });
}

bool Preferences::write(const QString &name, const QJsonObject &entry, Write how)
{
    const bool quietly = how == Write::Quietly;
    // The folder must exist before changeFile runs, as the lock file is made inside it. mkpath
    // also succeeds for a folder already there.
    if (quietly && !QDir().mkpath(folder_))
        return false;
    const std::optional<Failure> failure =
        changeFile(filePath(), lockWaitMs_, quietly, [&](std::optional<QJsonObject> &values) {
            if (!values && !quietly)
                return std::optional<Failure>(openingFailure(ENOENT));
            if (!values)
                values.emplace();
            // An entry of the same name is replaced whole, its kind included.
            values->insert(name, entry);
            return std::optional<Failure>();
        });
    if (failure && !quietly && notices_)
        notices_->saveFailed(QCoreApplication::translate("Preferences", "ODBC Registry"), failureText(name, *failure));
    return !failure;
}

QString Preferences::filePath() const
{
    return folder_ + QLatin1Char('/') + PreferencesFileName;
}

} // namespace lumifolio
