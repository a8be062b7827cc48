#pragma once

#include <QString>

namespace lumifolio {

// Every input of one album build. The main window owns the single instance; the pickers fill
// the path fields, and each build or preview takes the design fields afresh.
struct AlbumSettings {
    QString albumTitle;
    QString photosFolder;
    QString homePagePath;
    QString homePageName;
    QString albumFolder;
    QString coverPhotoPath;
    QString coverPhotoName;
    QString backImagePath;
    QString backImageName;
    QString soundPath;
    QString soundName;
    bool loopSound = true;
    bool coverPageOnly = false;

    // Colours as #RRGGBB text, the font as a CSS font-family list.
    QString backColour;
    QString titleForeground;
    QString sectionForeground;
    QString sectionBackground;
    QString linkColour;
    QString contentForeground;
    QString contentBackground;
    QString fontFamily;

    // Small copies of the photos for the thumbnail pages, in the album's Thumbnails folder.
    bool thumbnails = false;
    // A photo's own description (EXIF, IPTC or XMP) fills its caption when none was typed.
    bool captionsFromPhotos = false;
    // The long edge, in pixels, of the copies of the photos that the pages show; 0 copies the
    // photos as they are.
    int photoSize = 0;
    bool webSized() const { return photoSize > 0; }
    // The untouched photos also go into the album's Originals folder, linked from their pages.
    bool originals = false;
    // The photos of a section in the order they were taken, rather than by name.
    bool orderByDate = false;
};

} // namespace lumifolio
