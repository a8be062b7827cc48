/*
 * Ties each kind of picker to its own entry in the preferences, so both functions below reach a
 * folder through settingOf.
 */
#include "settings/picker_folders.h"

#include "settings/preferences_keys.h"

#include <QFileInfo>

namespace lumifolio {

namespace {

Setting<QString> settingOf(PickerFolder kind)
{
    switch (kind) {
    case PickerFolder::Photos:
        return PreferenceKey::LastPhotosFolder;
    case PickerFolder::Album:
        return PreferenceKey::LastAlbumFolder;
    case PickerFolder::Cover:
        return PreferenceKey::LastCoverFolder;
    case PickerFolder::Background:
        return PreferenceKey::LastBackgroundFolder;
    case PickerFolder::Sound:
        // Sound leaves the switch, so the function also returns a setting for a value outside the
        // enum.
        break;
    }
    return PreferenceKey::LastSoundFolder;
}

} // namespace

QString rememberedFolder(const Preferences &preferences, PickerFolder kind)
{
    const QString folder = preferences.value(settingOf(kind)).value_or(QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolder(Preferences &preferences, PickerFolder kind, const QString &folder)
{
    // An empty folder is ignored, so the one remembered before it stays.
    if (!folder.isEmpty())
        preferences.set(settingOf(kind), folder);
}

} // namespace lumifolio
