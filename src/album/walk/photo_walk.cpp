/*
 * Runs the survey and the four passes through one recursive walk, which differs only in what it
 * does per folder and per photo. runPass resets the counters, doDirs lists a folder and descends,
 * doFiles picks and orders its photos, and handlePhoto does the work of the pass. The passes build
 * on each other: the first reserves names and opens sections, the second adds entries and notes
 * each folder's photos, the third records page names, and the fourth writes pages and copies. They
 * must therefore run in ascending order on the same object.
 */
#include "album/walk/photo_walk.h"

#include "album/files/folder_listing.h"
#include "album/format/photo_names.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/media/photo_copier.h"
#include "album/media/photo_copy.h"
#include "album/media/shown_size.h"
#include "album/pages/photo_page_writer.h"
#include "album/pages/photo_pages.h"
#include "album/pages/section_pages.h"
#include "album/pages/walk_state.h"
#include "album/pages/walked_photo.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/existing_album.h"
#include "model/album_settings.h"
#include "model/path_names.h"
#include "model/system_reason.h"

#include <QCoreApplication>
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

// The pass number is the index into Steps, with the survey as 0; it is not checked, so it must lie
// between 0 and 4.
BuildStep stepOfPass(int pass)
{
    constexpr BuildStep Steps[] = {BuildStep::Survey, BuildStep::Pass1, BuildStep::Pass2, BuildStep::Pass3,
                                   BuildStep::Pass4};
    return Steps[pass];
}

// Accepts IMG_1.JPG but not IMG_1.jpeg. titleFromFileName cuts four characters off the end and so
// relies on this ending.
bool isPhoto(const QString &name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

} // namespace

// The photo must lie under the folder, as only the length is cut off: with /p or /p/ as the
// folder, /p/2019/a.jpg gives 2019/a.jpg.
QString sourceInTree(const QString &photosFolder, const QString &photoPath)
{
    const qsizetype skip = photosFolder.endsWith(QLatin1Char('/')) ? photosFolder.size() : photosFolder.size() + 1;
    return photoPath.mid(skip);
}

// "012 Beach.jpg" loses "012 " and then ".jpg", leaving "Beach". In "2019.jpg" the dot goes with
// the digits, as it also sorts before "9"; the "jpg" left is too short to hold a title, so the
// result is "No title".
QString titleFromFileName(const QString &fileName)
{
    qsizetype start = 0;
    while (start < fileName.size() && fileName.at(start).unicode() <= '9')
        ++start;
    const QString rest = fileName.mid(start);
    const QString title = rest.size() > 4 ? rest.chopped(4) : QString();
    return title.isEmpty() ? QStringLiteral("No title") : title;
}

PhotoWalk::PhotoWalk(BuildContext &build, const AlbumSettings &settings, WalkState &walk, PhotoNames &names,
                     BuildHost &host)
    : build_(build), settings_(settings), walk_(walk), names_(names), host_(host)
{}

TreeSurvey PhotoWalk::survey()
{
    // Starts from zero, or a second survey would add to the first one's sums and lists.
    survey_ = TreeSurvey();
    runPass(SurveyPass);
    return survey_;
}

void PhotoWalk::runPass(int pass)
{
    pass_ = pass;
    photoNumber_ = 0;
    foldersMet_ = 0;
    if (pass > 1)
        names_.startPass(settings_.coverPhotoName);
    walkTree();
    walk_.sectionAppends.flush();
    // The first pass reports against the survey's total and then puts its own count in place; the
    // later passes measure themselves against that.
    if (pass <= 1)
        photoTotal_ = photoNumber_;
    // Not after the second pass, which fills the record and leaves foldersMet_ at 0.
    if (pass > 2)
        checkNoFolderVanished();
}

// The fourth pass writes the photos' pages through a writer that composes them meanwhile, and
// their copies through a copier that makes them meanwhile.
void PhotoWalk::walkTree()
{
    if (pass_ != 4) {
        doDirs(settings_.photosFolder);
        return;
    }
    PhotoCopier copier(build_, [this] { return host_.cancelled(); });
    PhotoPageWriter writer(build_, settings_);
    copier_ = &copier;
    pageWriter_ = &writer;
    // Declared after the copier and the writer, so it clears the pointers before either is
    // destroyed, also when the walk throws.
    const auto done = qScopeGuard([this] {
        pageWriter_ = nullptr;
        copier_ = nullptr;
    });
    doDirs(settings_.photosFolder);
    // Needed although handlePhoto may have finished both already: that happens before the last
    // photo's own page and copies are handed over.
    writer.finish();
    copier.finish();
}

void PhotoWalk::doDirs(const QString &folder)
{
    const FolderListing listing = listFolder(folder);
    if (pass_ == SurveyPass) {
        // Folders are told from files by a trailing slash here. A file that is neither a folder
        // nor a photo goes unreported.
        for (const QString &name : listing.undecodable) {
            if (name.endsWith(QLatin1Char('/')) || isPhoto(name))
                survey_.leftOut << pathInFolder(folder, name);
        }
        for (const QString &name : listing.files) {
            if (!isPhoto(name))
                survey_.skipped << pathInFolder(folder, name);
        }
        for (const QString &name : listing.hiddenFiles)
            survey_.skipped << pathInFolder(folder, name);
    }
    doFiles(folder, listing.files);
    for (const QString &name : listing.folders) {
        const QString path = pathInFolder(folder, name);
        // Compared as text, so skipFolder_ must be spelled just as pathInFolder builds it.
        if (path != skipFolder_)
            doDirs(path);
    }
}

void PhotoWalk::doFiles(const QString &folder, const QStringList &files)
{
    QStringList photos;
    for (const QString &name : files) {
        if (isPhoto(name))
            photos << name;
    }
    if (pass_ >= 2) {
        // Comes before any name is given out, so a changed folder stops the build first. The check
        // covers the cover photo too; the naming does not.
        checkUnchanged(folder, photos);
        names_.enterFolder(photosToName(folder, photos));
    }
    if (pass_ == 2)
        measurePhotos(folder, photosToName(folder, photos));
    // The sizes are keyed by bare file name, so those of one folder must be gone before the next,
    // which may also have an IMG_1.jpg.
    const auto forgetSizes = qScopeGuard([this] { shownSizes_.clear(); });
    // The survey asks about each photo by its name within the open folder: tens of thousands
    // of photos would each cost a look-up of the whole path.
    const int folderFd =
        pass_ == SurveyPass ? ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    const auto closeFolder = qScopeGuard([folderFd] {
        if (folderFd >= 0)
            ::close(folderFd);
    });
    // Each folder is a section of its own, named as the folder.
    const QString section = nameAfterLastSeparator(folder);
    // If the folder could not be opened, the survey falls back to looking each photo up by its
    // full path.
    for (const QString &name : inWalkOrder(folder, photos))
        handlePhoto(pathInFolder(folder, name), name, section, folderFd >= 0 ? folderFd : AT_FDCWD);
}

// The sizes the second pass's entries give their photos, read for the whole folder at once.
void PhotoWalk::measurePhotos(const QString &folder, const QStringList &photos)
{
    QStringList paths;
    paths.reserve(photos.size());
    for (const QString &name : photos)
        paths << pathInFolder(folder, name);
    const QVector<QSize> sizes = recalledShownSizesOf(build_, paths);
    shownSizes_.reserve(photos.size());
    for (qsizetype i = 0; i < photos.size(); ++i)
        shownSizes_.insert(photos.at(i), sizes.at(i));
}

QStringList PhotoWalk::inWalkOrder(const QString &folder, const QStringList &photos)
{
    return settings_.orderByDate ? dates_.inDateOrder(folder, photos) : photos;
}

QStringList PhotoWalk::photosToName(const QString &folder, QStringList photos) const
{
    // The prefix only spares most folders the comparison of each photo. It can match too much, as
    // /p/2019 is also the start of /p/2019b/x.jpg, so the full paths decide.
    if (settings_.coverPhotoPath.startsWith(folder))
        photos.removeIf([&](const QString &name) { return isCoverPhoto(pathInFolder(folder, name)); });
    return photos;
}

bool PhotoWalk::isCoverPhoto(const QString &photoPath) const
{
    return photoPath == settings_.coverPhotoPath;
}

void PhotoWalk::checkUnchanged(const QString &folder, const QStringList &photos)
{
    // The hash depends on the names and their order as listed, before any ordering by date. An
    // added, removed or renamed photo changes it; new contents under an old name do not. Folders
    // without photos are recorded too.
    const size_t hash = qHashRange(photos.begin(), photos.end());
    if (pass_ == 2) {
        photosOfFolder_.insert(folder, hash);
        return;
    }
    ++foldersMet_;
    const auto met = photosOfFolder_.constFind(folder);
    if (met == photosOfFolder_.constEnd() || *met != hash)
        treeChanged(folder);
}

void PhotoWalk::checkNoFolderVanished() const
{
    // A folder the second pass did not meet has already stopped the build in checkUnchanged, so
    // equal counts mean that none is missing.
    if (foldersMet_ == photosOfFolder_.size())
        return;
    treeChanged(settings_.photosFolder);
}

// The photo by its name within the open folder, or by its path when the folder is AT_FDCWD.
void PhotoWalk::surveyPhoto(int folderFd, const QString &photoPath, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(folderFd == AT_FDCWD ? photoPath : fileName);
    struct stat info {};
    // Links are followed, so the size is that of the file linked to. AT_EACCESS tests with the
    // effective user, as opening the file would.
    if (::fstatat(folderFd, path.constData(), &info, 0) != 0
        || ::faccessat(folderFd, path.constData(), R_OK, AT_EACCESS) != 0)
        throw BuildFailure{QCoreApplication::translate("Album", "Could not read the photo %1: %2")
                               .arg(photoPath, systemReason(errno))};
    survey_.photoBytes += info.st_size;
    ++survey_.photoCount;
}

void PhotoWalk::handlePhoto(const QString &photoPath, const QString &fileName, const QString &section, int folderFd)
{
    if (host_.cancelled())
        throw BuildCancelled{};
    ++photoNumber_;
    // Before the last photo the pages and copies catch up with the walk: when the host hears
    // of it, only that photo is left.
    if (pageWriter_ && photoNumber_ == photoTotal_) {
        pageWriter_->finish();
        copier_->finish();
    }
    // Comes before the cover photo is set aside: that photo counts in the progress, so the numbers
    // run up to the total, but gets no further work in any pass.
    host_.progress({stepOfPass(pass_), photoPath, photoNumber_, photoTotal_});
    if (isCoverPhoto(photoPath))
        return;
    if (pass_ == SurveyPass) {
        surveyPhoto(folderFd, photoPath, fileName);
        return;
    }
    if (pass_ == 1) {
        names_.reserve(fileName);
        // Opened at the first photo met under this section name, so a folder with no photos, or
        // only the cover photo, opens no pages. The new section is the last in the table, hence
        // size() - 1.
        if (!walk_.hasSection(section)) {
            walk_.addSection(section);
            openSectionPages(settings_, walk_, section, walk_.sectionPageName(walk_.sectionTable.size() - 1));
        }
        return;
    }
    const QString photoFile = names_.albumNameFor(fileName);
    if (pass_ == 3) {
        recordPhotoPage(section, photoFile);
        return;
    }
    WalkedPhoto photo{photoPath, photoFile, section, titleFromFileName(fileName), {}, {}};
    if (pass_ == 2) {
        // Entries show the sizes measurePhotos gathered for this folder; the jobs collected next
        // serve the thumbnails and web-sized copies.
        addSectionEntry(settings_, walk_, photo, shownSizes_.value(fileName));
        if (settings_.thumbnails || settings_.webSized())
            walk_.photoJobs.append({photoPath, photoFile});
    } else {
        copyPhoto(photoPath, photoFile);
        photo.source = sourceInTree(settings_.photosFolder, photoPath);
        // Without an album given to keepTypedTextOf there is no earlier text to keep.
        photo.typedText = existing_ ? existing_->textFor(photo.source, pageNameOf(photoFile)) : std::nullopt;
        pageWriter_->add(photoPagesJob(settings_, walk_, photo));
        walk_.notePhotoWritten(photoFile);
    }
}

// Web-sized copies were made after the second pass; the untouched photo goes to Originals.
void PhotoWalk::copyPhoto(const QString &photoPath, const QString &photoFile)
{
    // The two choices are independent: a full-sized album that keeps originals gets the photo in
    // both folders, a web-sized one only in Originals.
    if (!settings_.webSized())
        copier_->copy(photoPath, settings_.albumFolder + QStringLiteral("/Photos/") + photoFile);
    if (settings_.originals)
        copier_->copy(photoPath, settings_.albumFolder + QStringLiteral("/Originals/") + photoFile);
}

void PhotoWalk::recordPhotoPage(const QString &sectionName, const QString &photoFile)
{
    const qsizetype slot = walk_.requireSection(sectionName);
    const int position = walk_.nextPosition(slot);
    // A row of 4 takes positions 0 to 3, so position 4 already means one photo too many.
    if (position >= walk_.photoTable[slot].size())
        treeChanged(sectionName); // never past the row the second pass sized
    walk_.photoTable[slot][position] = pageNameOf(photoFile);
}

} // namespace lumifolio
