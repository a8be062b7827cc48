/*
 * Walks the tree of photos once for the survey and once for each of four build passes. RunPass
 * starts each walk, DoDirs and DoFiles go through the folders, and handlePhoto does the work that
 * BuildPass selects: reserve names and open sections, add section entries, record page names, then
 * copy the photos and write their pages. The passes run in order on one object, because each
 * relies on what earlier ones left, such as the photo total, the folder hashes and the album
 * names. A tree that no longer matches the second pass stops the build.
 */
#include "album/photo_walk.h"

#include "album/build_failure.h"
#include "album/build_host.h"
#include "album/existing_album.h"
#include "album/file_copy.h"
#include "album/folder_listing.h"
#include "album/photo_names.h"
#include "album/photo_pages.h"
#include "album/section_pages.h"
#include "album/walk_state.h"
#include "model/album_settings.h"
#include "model/path_names.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr int SurveyPass = 0;

BuildStep stepOfPass(int pass)
{
    constexpr BuildStep steps[] = {BuildStep::Survey, BuildStep::Pass1, BuildStep::Pass2, BuildStep::Pass3,
                                   BuildStep::Pass4};
    // The pass is the index, so it must lie between 0 and 4.
    return steps[pass];
}

bool isPhoto(const QString &name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

} // namespace

// Does not return. Callers rely on that: RecordPhotoPage would otherwise go on to write outside
// its row.
void TreeChanged(const QString &folder)
{
    throw BuildFailure{QStringLiteral("The photos in %1 changed while the album was being built. "
                                      "Please create the album again.")
                           .arg(folder)};
}

// For the folder /p/Album and the photo /p/Album/Trip/a.jpg, 8 characters and the separator are
// skipped, leaving Trip/a.jpg. A folder given with its closing slash yields the same.
QString SourceInTree(const QString &photosFolder, const QString &photoPath)
{
    const qsizetype skip = photosFolder.endsWith(QLatin1Char('/')) ? photosFolder.size() : photosFolder.size() + 1;
    return photoPath.mid(skip);
}

QString TitleFromFileName(const QString &fileName)
{
    qsizetype start = 0;
    // Skips every character up to '9' in code order, so spaces, hyphens and dots go as well as
    // digits: "12 - Harbour.jpg" becomes "Harbour". In "0815.jpg" the dot goes too, "jpg" is too
    // short to hold an ending, and the result is "No title".
    while (start < fileName.size() && fileName.at(start).unicode() <= '9')
        ++start;
    const QString rest = fileName.mid(start);
    const QString title = rest.size() > 4 ? rest.chopped(4) : QString();
    return title.isEmpty() ? QStringLiteral("No title") : title;
}

PhotoWalk::PhotoWalk(const AlbumSettings &settings, WalkState &walk, PhotoNames &names, BuildHost &host)
    : settings_(settings), walk_(walk), names_(names), host_(host)
{}

TreeSurvey PhotoWalk::Survey()
{
    survey_ = TreeSurvey();
    RunPass(SurveyPass);
    return survey_;
}

void PhotoWalk::RunPass(int pass)
{
    walk_.BuildPass = pass;
    photoNumber_ = 0;
    foldersMet_ = 0;
    // Passes 2 to 4 each ask for the album names anew, so the naming starts over with the cover
    // photo's name each time.
    if (pass > 1)
        names_.StartPass(settings_.CoverPhotoName);
    DoDirs(settings_.PhotosFolder);
    walk_.SectionAppends.flush();
    // The survey and the first pass set the total that later passes report progress against.
    if (pass <= 1)
        photoTotal_ = photoNumber_;
    if (pass > 2)
        checkNoFolderVanished();
}

void PhotoWalk::DoDirs(const QString &folder)
{
    // Must precede DoFiles, which takes the section name from it. The files come before the
    // subfolders because the recursion overwrites FolderName.
    walk_.FolderName = NameAfterLastSeparator(folder);
    const FolderListing listing = ListFolder(folder);
    if (walk_.BuildPass == SurveyPass) {
        // Names that could not be decoded are reported if they are folders, marked by a closing
        // slash, or photos.
        for (const QString &name : listing.undecodable) {
            if (name.endsWith(QLatin1Char('/')) || isPhoto(name))
                survey_.leftOut << PathInFolder(folder, name);
        }
        for (const QString &name : listing.files) {
            if (!isPhoto(name))
                survey_.skipped << PathInFolder(folder, name);
        }
        for (const QString &name : listing.hiddenFiles)
            survey_.skipped << PathInFolder(folder, name);
    }
    DoFiles(folder, listing.files);
    for (const QString &name : listing.folders) {
        const QString path = PathInFolder(folder, name);
        if (path != skipFolder_)
            DoDirs(path);
    }
}

void PhotoWalk::DoFiles(const QString &folder, const QStringList &files)
{
    QStringList photos;
    for (const QString &name : files) {
        if (isPhoto(name))
            photos << name;
    }
    if (walk_.BuildPass >= 2) {
        // The check sees the cover photo too, while the naming below leaves it out, as no album
        // name is asked for it.
        checkUnchanged(folder, photos);
        names_.EnterFolder(photosToName(folder, photos));
    }
    // The survey asks about each photo by its name within the open folder: tens of thousands
    // of photos would each cost a look-up of the whole path.
    const int folderFd = walk_.BuildPass == SurveyPass
        ? ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)
        : -1;
    // Closes the folder also when handlePhoto throws, on a cancelled build or an unreadable photo.
    // If the open failed, the photos are looked up by their whole path instead.
    const auto closeFolder = qScopeGuard([folderFd] {
        if (folderFd >= 0)
            ::close(folderFd);
    });
    for (const QString &name : inWalkOrder(folder, photos))
        handlePhoto(PathInFolder(folder, name), name, folderFd >= 0 ? folderFd : AT_FDCWD);
}

QStringList PhotoWalk::inWalkOrder(const QString &folder, const QStringList &photos)
{
    return settings_.OrderByDate ? dates_.InDateOrder(folder, photos) : photos;
}

QStringList PhotoWalk::photosToName(const QString &folder, QStringList photos) const
{
    // The prefix only saves work: a folder /p/Trip also matches a cover in /p/Trip2, but
    // isCoverPhoto then compares the whole path and removes nothing.
    if (settings_.CoverPhotoPath.startsWith(folder))
        photos.removeIf([&](const QString &name) { return isCoverPhoto(PathInFolder(folder, name)); });
    return photos;
}

bool PhotoWalk::isCoverPhoto(const QString &photoPath) const
{
    return photoPath == settings_.CoverPhotoPath;
}

void PhotoWalk::checkUnchanged(const QString &folder, const QStringList &photos)
{
    // The hash depends on the names and their order, not on what the photos contain. Pass 2 stores
    // it, and passes 3 and 4 must meet the same.
    const size_t hash = qHashRange(photos.begin(), photos.end());
    if (walk_.BuildPass == 2) {
        photosOfFolder_.insert(folder, hash);
        return;
    }
    ++foldersMet_;
    const auto met = photosOfFolder_.constFind(folder);
    if (met == photosOfFolder_.constEnd() || *met != hash)
        TreeChanged(folder);
}

void PhotoWalk::checkNoFolderVanished() const
{
    // Each folder met was found among the stored ones, so equal counts mean that none is gone.
    // With 12 stored and 11 met, the build stops.
    if (foldersMet_ == photosOfFolder_.size())
        return;
    TreeChanged(settings_.PhotosFolder);
}

// The photo by its name within the open folder, or by its path when the folder is AT_FDCWD.
void PhotoWalk::surveyPhoto(int folderFd, const QString &photoPath, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(folderFd == AT_FDCWD ? photoPath : fileName);
    struct stat info {};
    // Links are followed, so the size is that of the photo itself. Readability is tested here,
    // before any pass has begun to write.
    if (::fstatat(folderFd, path.constData(), &info, 0) != 0
        || ::faccessat(folderFd, path.constData(), R_OK, AT_EACCESS) != 0)
        throw BuildFailure{QStringLiteral("Could not read the photo %1: %2")
                               .arg(photoPath, QString::fromLocal8Bit(std::strerror(errno)))};
    survey_.photoBytes += info.st_size;
    ++survey_.photoCount;
}

void PhotoWalk::handlePhoto(const QString &photoPath, const QString &fileName, int folderFd)
{
    if (host_.cancelled())
        throw BuildCancelled{};
    ++photoNumber_;
    host_.progress({stepOfPass(walk_.BuildPass), photoPath, photoNumber_, photoTotal_});
    DerivePhotoTitle(photoPath);
    // The cover photo counts towards progress but gets no entry or pages here, and a folder
    // holding nothing else opens no section.
    if (isCoverPhoto(photoPath))
        return;
    if (walk_.BuildPass == SurveyPass) {
        surveyPhoto(folderFd, photoPath, fileName);
        return;
    }
    if (walk_.BuildPass == 1) {
        names_.Reserve(fileName);
        // Sections go by folder name alone, so folders of the same name in different places share
        // one.
        if (!walk_.HasSection(walk_.SectionName)) {
            walk_.AddSection(walk_.SectionName);
            OpenSectionPages(settings_, walk_, walk_.SectionName, walk_.SectionPageName(walk_.SectionTable.size() - 1));
        }
        return;
    }
    const QString photoFile = names_.AlbumNameFor(fileName);
    if (walk_.BuildPass == 2) {
        AddSectionEntry(settings_, walk_, walk_.SectionName, photoPath, photoFile);
        if (settings_.Thumbnails || settings_.PhotoSize > 0)
            walk_.PhotoJobs.append({photoPath, photoFile});
    } else if (walk_.BuildPass == 3) {
        RecordPhotoPage(walk_.SectionName, photoFile);
    } else {
        copyPhoto(photoPath, photoFile);
        // WritePhotoPages reads the source and text from walk_, so both are set for this photo
        // first. The names are noted after the writing, which a failure would leave by throwing.
        walk_.PhotoSource = SourceInTree(settings_.PhotosFolder, photoPath);
        walk_.PhotoText = existing_ ? existing_->TextFor(walk_.PhotoSource, PageNameOf(photoFile)) : std::nullopt;
        WritePhotoPages(settings_, walk_, walk_.SectionName, photoFile);
        walk_.PhotoCopiesWritten.insert(photoFile);
        walk_.PagesWritten.insert(PageNameOf(photoFile));
        walk_.PagesWritten.insert(ShowPageNameOf(photoFile));
    }
}

// Web-sized copies were made after the second pass; the untouched photo goes to Originals.
void PhotoWalk::copyPhoto(const QString &photoPath, const QString &photoFile)
{
    if (settings_.PhotoSize <= 0)
        CopyPhotoOfTree(photoPath, settings_.AlbumFolder + QStringLiteral("/Photos/") + photoFile);
    if (settings_.Originals)
        CopyPhotoOfTree(photoPath, settings_.AlbumFolder + QStringLiteral("/Originals/") + photoFile);
}

void CopyPhotoOfTree(const QString &photoPath, const QString &target)
{
    try {
        CopyReplacing(photoPath, target);
    } catch (const BuildFailure &) {
        // Looked at only after a failed copy: a vanished photo is reported as a changed tree, any
        // other failure as it came.
        if (!QFileInfo::exists(photoPath))
            TreeChanged(FolderBeforeLastSeparator(photoPath));
        throw;
    }
}

void PhotoWalk::DerivePhotoTitle(const QString &photoPath)
{
    walk_.PhotoTitle = TitleFromFileName(NameAfterLastSeparator(photoPath));
    walk_.SectionName = walk_.FolderName;
}

void PhotoWalk::RecordPhotoPage(const QString &sectionName, const QString &photoFile)
{
    const qsizetype slot = walk_.RequireSection(sectionName);
    const int position = walk_.NextPosition(slot);
    // A section counted with three photos has a row of 4, so a fourth photo, at position 4, ends
    // the build.
    if (position >= walk_.PhotoTable[slot].size())
        TreeChanged(sectionName); // never past the row the second pass sized
    walk_.PhotoTable[slot][position] = PageNameOf(photoFile);
}

} // namespace lumifolio
