#pragma once

#include "settings/preferences.h"

namespace lumifolio::PreferenceKey {

// The values the program keeps by name, each spelled here only. The design's colours and
// options are named by their tables (designColours(), designOptions()).

// The saved design's own.
inline constexpr Setting<QString> BackImage{"BackImage"};
inline constexpr Setting<QString> Font{"Font"};
inline constexpr Setting<qint32> PhotoSize{"PhotoSize"};
// 1 to show the tip of the day at start-up.
inline constexpr Setting<qint32> Tips{"Tips"};

// Where each picker of the main window was last, beside the defaults.
inline constexpr Setting<QString> LastPhotosFolder{"LastPhotosFolder"};
inline constexpr Setting<QString> LastAlbumFolder{"LastAlbumFolder"};
inline constexpr Setting<QString> LastCoverFolder{"LastCoverFolder"};
inline constexpr Setting<QString> LastBackgroundFolder{"LastBackgroundFolder"};
inline constexpr Setting<QString> LastSoundFolder{"LastSoundFolder"};

} // namespace lumifolio::PreferenceKey
