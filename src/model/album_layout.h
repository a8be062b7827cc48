#pragma once

#include <QString>

#include <array>

namespace lumifolio {

// The folders an album keeps beside its home page, which its pages link into by these names.
enum class AlbumFolder {
    Bitmaps,
    Photos,
    Pages,
    Sections,
    Sounds,
    Styles,
    Thumbnails,
    LargeThumbnails,
    Originals,
    Videos
};

// Where an album's files lie: every path into the album's own folders is made here, so that
// their names are spelt in one place.
class AlbumLayout {
public:
    explicit AlbumLayout(const QString &albumFolder) : albumFolder_(albumFolder) {}

    // Every folder, parents before the folders inside them.
    static const std::array<AlbumFolder, 10> &folders();
    // The folder's path from the album folder, as pages link to it: "Photos", "Thumbnails/2x".
    static QString nameOf(AlbumFolder folder);
    // The folder the album does not need when the option that fills it is off, else nothing.
    static bool onlyWithThumbnails(AlbumFolder folder);
    // A file's path from the album folder: "Photos/IMG_1.jpg".
    static QString pathOf(AlbumFolder folder, const QString &fileName);

    const QString &albumFolder() const { return albumFolder_; }
    QString folder(AlbumFolder folder) const;
    QString file(AlbumFolder folder, const QString &fileName) const;
    // A path inside the album folder, from its path relative to it ("autorun.inf",
    // "Thumbnails/2x/IMG_1.jpg").
    QString inAlbum(const QString &relativePath) const;

private:
    QString albumFolder_;
};

} // namespace lumifolio
