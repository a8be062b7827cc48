#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

struct stat;

namespace lumifolio {

// A file by the folder it is in and its name there.
struct FileInFolder {
    int folder;      // an open folder, or AT_FDCWD
    QByteArray name; // the name in that folder, or the whole path with AT_FDCWD
};

// The album folder and its own folders, each opened once for the length of one build, the
// own folders without following a link: every file the build writes, replaces or removes is
// then reached by its name inside one of them (the *at system calls), never by its path. A
// folder swapped for a link meanwhile leads nowhere: the writes stay in the folders opened.
// Before open(), and outside a build (a preview's folder), none is open and every file is
// reached by its path.
class AlbumHandles {
public:
    AlbumHandles() = default;
    ~AlbumHandles();
    AlbumHandles(const AlbumHandles &) = delete;
    AlbumHandles &operator=(const AlbumHandles &) = delete;

    // Opens the album folder as the user named it and its own folders (Thumbnails, Originals
    // and Videos when the build makes them or the album has them), making those that are
    // missing. Throws BuildFailure naming a folder
    // that is a link, or that cannot be made or opened.
    void open(const QString &albumFolder, bool withThumbnails, bool withOriginals = false, bool withVideos = false);

    // The file at the path: inside the open album folder or one of its own folders, by that
    // folder and its name; anywhere else by its path.
    FileInFolder locate(const QString &path) const;
    // The handle of a folder of the album ("" for the album folder itself, "Photos",
    // "Thumbnails/2x", ...); -1 when it is not open.
    int folderHandle(const QString &name) const;

private:
    void closeAll();

    QString albumPrefix_; // the album folder and "/"
    int album_ = -1;
    QHash<QString, int> own_; // by folder name
};

// How the file at a name in a folder stands to a file at a path, given the states of both as
// just taken: another file, the same file by the same name (a cover photo picked from the
// album's own Photos folder), or the same file by another name (a hard link).
enum class Sameness { Other, SameName, OtherName };
Sameness samenessOf(const FileInFolder &file, const struct stat &fileInfo, const QByteArray &path,
                    const struct stat &pathInfo);

// Why the album's own folder of the name cannot be written into: it is a symbolic link (named
// with where it leads), or something else than a folder; an empty text when it can be, or is
// missing and will be made.
QString ownFolderRefusal(const QString &albumFolder, const QString &name);

} // namespace lumifolio
