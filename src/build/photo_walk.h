#pragma once

#include <QString>

struct AlbumSettings;
struct WalkState;
class BuildHost;
class PhotoNames;

// The walk over the photo tree: every JPEG photo, folder by folder, depth first, each folder's
// own photos before its sub-folders, names in ascending order ignoring letter case. The build
// walks the same tree four times; each pass does its own work per photo.
class PhotoWalk {
public:
    PhotoWalk(const AlbumSettings &settings, WalkState &walk, PhotoNames &names, BuildHost &host);

    // A folder inside the tree never to enter: the album being built, when it lies there.
    void SkipFolder(const QString &path) { skipFolder_ = path; }
    // Walks the whole tree from the photos folder as the given pass.
    void RunPass(int pass);

    void DoDirs(const QString &folder);
    void DoFiles(const QString &folder);
    void DerivePhotoTitle(const QString &photoPath);
    void RecordPhotoPage(const QString &sectionName, const QString &photoFile);

private:
    void handlePhoto(const QString &photoPath, const QString &fileName);

    const AlbumSettings &settings_;
    WalkState &walk_;
    PhotoNames &names_;
    BuildHost &host_;
    QString skipFolder_;
    int photoNumber_ = 0; // photos met so far in this pass
    int photoTotal_ = 0;  // photos met in the first pass
};

// A photo's title from its file name: leading digits, blanks and punctuation up to "9"
// dropped, then the four-character extension; "No title" when nothing is left.
QString TitleFromFileName(const QString &fileName);

// A folder's entries in walk order: ascending by name ignoring letter case.
void SortForWalk(QStringList &names);
