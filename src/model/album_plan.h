#pragma once

#include "model/album_layout.h"

#include <QString>

namespace lumifolio {

struct AlbumRequest;

// What a build of one album works with, worked out once from what the user asked for
// (planAlbum): the files and folders with their names, the design as the pages write it, and
// the options. The engine reads it; nothing in it is handed back to whoever asked.
struct AlbumPlan {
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
    // The tree's videos are entries of their sections, each with its pages, beside the photos.
    bool videos = true;

    // Every file written again, not only those that changed.
    bool fullBuild = false;
    // The files of photos no longer in the tree removed without asking.
    bool removeStale = false;

    AlbumLayout layout() const { return AlbumLayout(albumFolder); }
    // Whether the cover photo is a HEIF picture, which browsers do not show: the album has a
    // JPEG made of it, under coverPhotoName.
    bool coverIsConverted() const;
};

// The plan of a request: the album folder and the home page's name from its path, the names of
// the chosen files, the design's colours and font as the stylesheet writes them.
AlbumPlan planAlbum(const AlbumRequest &request);

} // namespace lumifolio
