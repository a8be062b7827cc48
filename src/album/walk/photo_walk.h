#pragma once

#include "album/media/photo_dates.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct WalkState;
class BuildHost;
class ExistingAlbum;
class PhotoNames;
class PhotoCopier;
class PhotoPageWriter;

// What a look over the tree before anything is written finds.
struct TreeSurvey {
    qint64 photoBytes = 0;
    int photoCount = 0;
    // Photos and folders that cannot be taken in, their names not being valid UTF-8.
    QStringList leftOut;
    // Files the album leaves out: any but .jpg photos, hidden ones too.
    QStringList skipped;
};

// The walk over the photo tree: every JPEG photo, folder by folder, depth first, each folder's
// own photos before its sub-folders, names in ascending order ignoring letter case (photos by
// the date they were taken, when the album is ordered so). The build walks the same tree four
// times; each pass does its own work per photo.
class PhotoWalk {
public:
    PhotoWalk(BuildContext &build, const AlbumPlan &plan, WalkState &walk, PhotoNames &names, BuildHost &host);

    // A folder inside the tree never to enter: the album being built, when it lies there.
    void skipFolder(const QString &path) { skipFolder_ = path; }
    // The album being rebuilt, whose typed captions and titles the new pages keep.
    void keepTypedTextOf(const ExistingAlbum *album) { existing_ = album; }
    // Before the first pass and before anything is written: every photo can be read.
    // Throws BuildFailure naming the first photo that cannot.
    TreeSurvey survey();
    // Walks the whole tree from the photos folder as the given pass. From the third pass on,
    // a folder whose photos are not those the second pass met stops the build: the pages
    // already written link by what that pass met.
    void runPass(int pass);

private:
    void walkTree();
    void doDirs(const QString &folder);
    void doFiles(const QString &folder, const QStringList &files);
    // folderFd: the photo's folder, open during the survey; AT_FDCWD otherwise.
    void handlePhoto(const QString &photoPath, const QString &fileName, const QString &section, int folderFd);
    void recordPhotoPage(const QString &sectionName, const QString &photoFile);
    void copyPhoto(const QString &photoPath, const QString &photoFile);
    void surveyPhoto(int folderFd, const QString &photoPath, const QString &fileName);
    void measurePhotos(const QString &folder, const QStringList &photos);
    QStringList inWalkOrder(const QString &folder, const QStringList &photos);
    // The folder's photos but the cover photo, which the walk gives no name.
    QStringList photosToName(const QString &folder, QStringList photos) const;
    bool isCoverPhoto(const QString &photoPath) const;
    void checkUnchanged(const QString &folder, const QStringList &photos);
    void checkNoFolderVanished() const;

    BuildContext &build_;
    const AlbumPlan &plan_;
    WalkState &walk_;
    PhotoNames &names_;
    BuildHost &host_;
    QString skipFolder_;
    int pass_ = 0;
    const ExistingAlbum *existing_ = nullptr;
    // During the fourth pass: the photos' pages and copies, written while the walk goes on.
    PhotoPageWriter *pageWriter_ = nullptr;
    PhotoCopier *copier_ = nullptr;
    int photoNumber_ = 0; // photos met so far in this pass
    int photoTotal_ = 0;  // photos met by the survey or the first pass
    TreeSurvey survey_;
    QHash<QString, size_t> photosOfFolder_; // what the second pass met, as one hash per folder
    PhotoDates dates_;
    QHash<QString, QSize> shownSizes_; // in the second pass, of the folder's photos by name
    int foldersMet_ = 0;
};

// A photo's title from its file name: leading digits, blanks and punctuation up to "9"
// dropped, then the four-character extension; "No title" when nothing is left.
QString titleFromFileName(const QString &fileName);

// A photo's path inside the photos folder, as its pages record it: "2019/Summer/IMG_1.JPG".
QString sourceInTree(const QString &photosFolder, const QString &photoPath);

} // namespace lumifolio
