#pragma once

#include <QString>

namespace lumifolio {

class Preferences;

// The kinds of file the main window's pickers choose; each starts where the user last was for
// its kind.
enum class PickerFolder { Photos, Album, Cover, Background, Sound };

// The folder last chosen for that kind, kept in the preferences beside the defaults (not one
// of them); empty when there is none or it is gone.
QString rememberedFolder(const Preferences &preferences, PickerFolder kind);
// Keeps the folder for next time, silently: a file that cannot be written costs only that.
void rememberFolder(Preferences &preferences, PickerFolder kind, const QString &folder);

} // namespace lumifolio
