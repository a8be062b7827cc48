#pragma once

#include "model/design_choices.h"

#include <QString>

// What the window's boxes hold when Create Album is pressed. The paths behind the three
// path boxes live in AlbumSettings, filled by the pickers.
struct AlbumForm {
    QString AlbumName;       // txtAlbumName
    QString ImagesFolder;    // txtImagesFolder
    QString DestPath;        // txtDestPath
    DesignChoices Design;
    bool LoopSound = true;
    bool CoverPageOnly = false;
};
