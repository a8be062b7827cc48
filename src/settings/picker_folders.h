#pragma once

#include <QString>

namespace lumifolio {

class Registry;

// The kinds of file the main window's pickers choose; each starts where the user last was for
// its kind.
enum class PickerFolder { Photos, Album, Cover, Background, Sound };

// The folder last chosen for that kind, kept in the settings store beside the defaults (not
// one of them); empty when there is none or it is gone.
QString rememberedFolder(Registry &registry, PickerFolder kind);
// Keeps the folder for next time, silently: a store that cannot be written costs only that.
void rememberFolder(Registry &registry, PickerFolder kind, const QString &folder);

} // namespace lumifolio
