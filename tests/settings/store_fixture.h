#pragma once

#include "settings/registry.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace lumifolio {

// Every message a registry would have shown, as "title|text".
class RecordingNotices : public RegistryNotices {
public:
    QStringList warnings;
    void registryWarning(const QString &title, const QString &text) override { warnings << title + "|" + text; }
};

// A store folder of its own for one test, and a registry on it that records its messages.
class StoreFixture {
    QTemporaryDir dir_; // first: the registry below is made on a folder inside it

public:
    StoreFixture() : registry(folder(), &notices) {}
    QString folder() const { return dir_.path() + "/config"; }
    QString storeFile() const { return folder() + "/registry.json"; }
    QString tempPath() const { return dir_.path(); }

    QByteArray storeBytes() const
    {
        QFile file(storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Leaves the store readable but impossible to save, even for root: the store file becomes
    // a link to a file whose name is too long for a temporary file beside it.
    bool breakSaving() const
    {
        const QString target = dir_.path() + "/" + QString(250, 'n');
        return QFile::rename(storeFile(), target) && QFile::link(target, storeFile());
    }

    RecordingNotices notices;
    Registry registry;
};

inline QString openingMessage(const QString &keyPath, int code)
{
    return "ODBC Registry|Error Opening Registry Key Entry:\nKey/Path=" + keyPath
        + "\nDLL Returned=" + QString::number(code);
}

inline QString settingMessage(const QString &valueName, int code)
{
    return "ODBC Registry|Error Setting Registry Key Entry:\nKey=" + valueName
        + "\nDLL Returned=" + QString::number(code);
}

} // namespace lumifolio
