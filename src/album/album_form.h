#pragma once

#include "model/design_choices.h"

#include <QString>

namespace lumifolio {

// What the window's boxes hold when Create Album is pressed. The paths behind the three
// path boxes live in AlbumSettings, filled by the pickers.
struct AlbumForm {
    QString AlbumName;    // txtAlbumName
    QString ImagesFolder; // txtImagesFolder
    QString DestPath;     // txtDestPath
    DesignChoices Design;
    bool LoopSound = true;
    bool CoverPageOnly = false;
    // A rebuild writes only what changed, unless a full build is asked for.
    bool FullBuild = false;
    // Removes the pages and copies of photos that are no longer in the tree.
    bool RemoveStale = false;
};

} // namespace lumifolio
