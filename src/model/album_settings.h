#pragma once

#include <QString>

namespace lumifolio {

// Every input of one album build. The main window owns the single instance; the pickers fill
// the path fields, and each build or preview takes the design fields afresh.
struct AlbumSettings {
    QString AlbumTitle;
    QString PhotosFolder;
    QString HomePagePath;
    QString HomePageName;
    QString AlbumFolder;
    QString CoverPhotoPath;
    QString CoverPhotoName;
    QString BackImagePath;
    QString BackImageName;
    QString SoundPath;
    QString SoundName;
    bool LoopSound = true;
    bool CoverPageOnly = false;

    // Colours as #RRGGBB text, the font as a CSS font-family list.
    QString BackColour;
    QString TitleForeground;
    QString SectionForeground;
    QString SectionBackground;
    QString LinkColour;
    QString ContentForeground;
    QString ContentBackground;
    QString FontFamily;

    // Small copies of the photos for the thumbnail pages, in the album's Thumbnails folder.
    bool Thumbnails = false;
    // A photo's own description (EXIF, IPTC or XMP) fills its caption when none was typed.
    bool CaptionsFromPhotos = false;
    // The long edge, in pixels, of the copies of the photos that the pages show; 0 copies the
    // photos as they are.
    int PhotoSize = 0;
    // The untouched photos also go into the album's Originals folder, linked from their pages.
    bool Originals = false;
    // The photos of a section in the order they were taken, rather than by name.
    bool OrderByDate = false;
};

} // namespace lumifolio
