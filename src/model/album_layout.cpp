/*
 * Maps each album folder to its name on disk and joins names into paths. All names come from
 * nameOf; pathOf builds on it for paths relative to the album, and the member functions put the
 * album's own folder in front. These are plain string joins with "/": nothing here looks at the
 * disk.
 */
#include "model/album_layout.h"

namespace lumifolio {

const std::array<AlbumFolder, 10> &AlbumLayout::folders()
{
    // Thumbnails stands before LargeThumbnails, which lies inside it, so a walk in this order
    // meets the parent first.
    static const std::array<AlbumFolder, 10> All = {
        AlbumFolder::Bitmaps,   AlbumFolder::Photos, AlbumFolder::Pages,      AlbumFolder::Sections,
        AlbumFolder::Sounds,    AlbumFolder::Styles, AlbumFolder::Thumbnails, AlbumFolder::LargeThumbnails,
        AlbumFolder::Originals, AlbumFolder::Videos};
    return All;
}

QString AlbumLayout::nameOf(AlbumFolder folder)
{
    switch (folder) {
    case AlbumFolder::Bitmaps:
        return QStringLiteral("Bitmaps");
    case AlbumFolder::Photos:
        return QStringLiteral("Photos");
    case AlbumFolder::Pages:
        return QStringLiteral("Pages");
    case AlbumFolder::Sections:
        return QStringLiteral("Sections");
    case AlbumFolder::Sounds:
        return QStringLiteral("Sounds");
    case AlbumFolder::Styles:
        return QStringLiteral("Styles");
    case AlbumFolder::Thumbnails:
        return QStringLiteral("Thumbnails");
    case AlbumFolder::LargeThumbnails:
        return QStringLiteral("Thumbnails/2x");
    case AlbumFolder::Originals:
        return QStringLiteral("Originals");
    case AlbumFolder::Videos:
        return QStringLiteral("Videos");
    }
    // Reaching this is undefined behaviour: a new folder needs its case above, and its place in
    // folders() too.
    Q_UNREACHABLE();
}

bool AlbumLayout::onlyWithThumbnails(AlbumFolder folder)
{
    return folder == AlbumFolder::Thumbnails || folder == AlbumFolder::LargeThumbnails;
}

QString AlbumLayout::pathOf(AlbumFolder folder, const QString &fileName)
{
    return nameOf(folder) + QLatin1Char('/') + fileName;
}

QString AlbumLayout::folder(AlbumFolder folder) const
{
    return albumFolder_ + QLatin1Char('/') + nameOf(folder);
}

QString AlbumLayout::file(AlbumFolder folder, const QString &fileName) const
{
    // With the album in "/album", LargeThumbnails and "a.jpg" give "/album/Thumbnails/2x/a.jpg".
    return albumFolder_ + QLatin1Char('/') + pathOf(folder, fileName);
}

QString AlbumLayout::inAlbum(const QString &relativePath) const
{
    return albumFolder_ + QLatin1Char('/') + relativePath;
}

} // namespace lumifolio
