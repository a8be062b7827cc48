#pragma once

#include "model/design_choices.h"

#include <QString>

namespace lumifolio {

// What the window's boxes hold when Create Album is pressed. The paths behind the three
// path boxes live in AlbumSettings, filled by the pickers.
struct AlbumForm {
    QString albumTitle;   // albumTitleEdit
    QString photosFolder; // photosFolderEdit
    QString homePagePath; // homePageEdit
    DesignChoices design;
    bool loopSound = true;
    bool coverPageOnly = false;
    // A rebuild writes only what changed, unless a full build is asked for.
    bool fullBuild = false;
    // Removes the pages and copies of photos that are no longer in the tree.
    bool removeStale = false;
};

} // namespace lumifolio
