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

QString rememberedFolder(Registry &registry, PickerFolder kind)
{
    QVariant value;
    if (!registry.readRegValue(HkeyLocalMachine, DefaultsKeyPath, valueName(kind), RegSz, value))
        return QString();
    const QString folder = trimAtNul(value.toString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolder(Registry &registry, PickerFolder kind, const QString &folder)
{
    if (!folder.isEmpty())
        registry.createRegValue(HkeyLocalMachine, DefaultsKeyPath, RegSz, valueName(kind), folder);
}

} // namespace lumifolio
