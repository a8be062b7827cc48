#include "settings/picker_folders.h"

#include "settings/preferences.h"

#include <QFileInfo>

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

QString rememberedFolder(const Preferences &preferences, PickerFolder kind)
{
    const QString folder = preferences.text(valueName(kind)).value_or(QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolder(Preferences &preferences, PickerFolder kind, const QString &folder)
{
    if (!folder.isEmpty())
        preferences.setText(valueName(kind), folder);
}

} // namespace lumifolio
