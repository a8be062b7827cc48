#pragma once

#include "settings/preferences.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace lumifolio {

// Every message a failed save would have shown, as "title|text", and each file not used.
class RecordingNotices : public PreferenceNotices {
public:
    QStringList warnings;
    QStringList filesNotUsed;
    void saveFailed(const QString &title, const QString &text) override { warnings << title + "|" + text; }
    void fileNotUsed(const QString &text) override { filesNotUsed << text; }
};

// A preferences folder of its own for one test, and preferences on it that record their
// messages. A lock held by another copy is given up on quickly: nothing here holds one for long.
class StoreFixture {
    QTemporaryDir dir_; // first: the preferences below are made on a folder inside it

public:
    StoreFixture() : preferences(folder(), &notices) { preferences.setLockWait(50); }
    QString folder() const { return dir_.path() + "/config"; }
    QString storeFile() const { return folder() + "/registry.json"; }
    QString tempPath() const { return dir_.path(); }

    QByteArray storeBytes() const
    {
        QFile file(storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool writeStore(const QByteArray &bytes) const
    {
        QFile file(storeFile());
        return QDir().mkpath(folder()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Leaves the file readable but impossible to save, even for root: the file becomes a link
    // to a file whose name is too long for a temporary file beside it.
    bool breakSaving() const
    {
        const QString target = dir_.path() + "/" + QString(250, 'n');
        return QFile::rename(storeFile(), target) && QFile::link(target, storeFile());
    }

    RecordingNotices notices;
    Preferences preferences;
};

inline QString openingMessage(int code)
{
    return "ODBC Registry|Error Opening Registry Key Entry:\nKey/Path=SOFTWARE\\Lumifolio\nDLL Returned="
        + QString::number(code);
}

inline QString settingMessage(const QString &valueName, int code)
{
    return "ODBC Registry|Error Setting Registry Key Entry:\nKey=" + valueName
        + "\nDLL Returned=" + QString::number(code);
}

} // namespace lumifolio
