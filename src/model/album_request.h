#pragma once

#include "model/design_choices.h"

#include <QString>

namespace lumifolio {

// What the user asks a build for, as the window, the command line and the saved defaults fill
// it: the title, the chosen files and folders as absolute paths, the design and the options.
// Everything else the build works out from it once (AlbumPlan).
struct AlbumRequest {
    QString albumTitle;
    QString photosFolder;
    QString homePagePath; // the album's home page; its folder is the album folder
    QString coverPhotoPath;
    QString soundPath;
    DesignChoices design; // the background image, the colours, the font and the options
    bool loopSound = true;
    bool coverPageOnly = false;
    // A rebuild writes only what changed, unless a full build is asked for.
    bool fullBuild = false;
    // Removes the pages and copies of photos that are no longer in the tree without asking.
    bool removeStale = false;
};

} // namespace lumifolio
