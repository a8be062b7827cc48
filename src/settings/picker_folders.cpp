#include "settings/picker_folders.h"

#include "settings/registry.h"
#include "settings/saved_defaults.h"

#include <QFileInfo>
#include <QVariant>

namespace lumifolio {

namespace {

QString valueName(PickerFolder kind)
{
    switch (kind) {
    case PickerFolder::Photos:
        return QStringLiteral("LastPhotosFolder");
    case PickerFolder::Album:
        return QStringLiteral("LastAlbumFolder");
    case PickerFolder::Cover:
        return QStringLiteral("LastCoverFolder");
    case PickerFolder::Background:
        return QStringLiteral("LastBackgroundFolder");
    case PickerFolder::Sound:
        break;
    }
    return QStringLiteral("LastSoundFolder");
}

} // namespace

QString RememberedFolder(Registry &registry, PickerFolder kind)
{
    QVariant value;
    if (!registry.ReadRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, valueName(kind), REG_SZ, value))
        return QString();
    const QString folder = TrimAtNul(value.toString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(Registry &registry, PickerFolder kind, const QString &folder)
{
    if (!folder.isEmpty())
        registry.CreateRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, REG_SZ, valueName(kind), folder);
}

} // namespace lumifolio
