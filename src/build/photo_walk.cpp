/*
 * Walks the photo tree once per pass and does that pass's work on each photo. RunPass starts
 * DoDirs at the photos folder; DoDirs recurses, and DoFiles hands each JPEG to handlePhoto. The
 * passes must run in order: the first reserves file names, opens sections and counts photos, the
 * second adds section entries, the third records page names, and the last copies photos and writes
 * their pages. Folder name, title and section travel in the shared walk state.
 */
#include "build/photo_walk.h"

#include "build/build_failure.h"
#include "build/build_host.h"
#include "build/file_copy.h"
#include "build/photo_names.h"
#include "build/photo_pages.h"
#include "build/section_pages.h"
#include "build/walk_state.h"
#include "model/album_settings.h"
#include "model/path_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Hidden entries (dot files) and anything that is not a plain file or folder stay out;
// links to folders too, so that a link can never lead the walk round in a circle.
QStringList listFolder(const QString &folder, QDir::Filters kind)
{
    const QFileInfo info(folder);
    // entryList gives an empty list for a folder it cannot read, so this check keeps a failure
    // from passing as a folder without photos.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        const QString reason = info.exists() ? QStringLiteral("Permission denied")
                                             : QStringLiteral("No such file or directory");
        throw BuildFailure{QStringLiteral("Could not read the folder %1: %2").arg(folder, reason)};
    }
    const QDir::Filters links = (kind & QDir::Dirs) ? QDir::NoSymLinks : QDir::Filters();
    QStringList names = QDir(folder).entryList(kind | QDir::NoDotAndDotDot | links, QDir::Unsorted);
    SortForWalk(names);
    return names;
}

} // namespace

void SortForWalk(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Duplicate photo names are numbered in the order met, so a tie left open here could
        // change names between passes.
        return folded != 0 ? folded < 0 : a < b; // a fixed order for names differing in case only
    });
}

QString TitleFromFileName(const QString &fileName)
{
    qsizetype start = 0;
    // "012 Beach.jpg" loses "012 " and then ".jpg", giving "Beach"; in "123.jpg" the dot goes too,
    // and the three letters left give "No title".
    while (start < fileName.size() && fileName.at(start).unicode() <= '9')
        ++start;
    const QString rest = fileName.mid(start);
    const QString title = rest.size() > 4 ? rest.chopped(4) : QString();
    return title.isEmpty() ? QStringLiteral("No title") : title;
}

PhotoWalk::PhotoWalk(const AlbumSettings &settings, WalkState &walk, PhotoNames &names, BuildHost &host)
    : settings_(settings), walk_(walk), names_(names), host_(host)
{
}

void PhotoWalk::RunPass(int pass)
{
    walk_.BuildPass = pass;
    photoNumber_ = 0;
    if (pass > 1)
        names_.StartPass(settings_.CoverPhotoName);
    DoDirs(settings_.PhotosFolder);
    walk_.SectionAppends.flush();
    if (pass == 1)
        photoTotal_ = photoNumber_;
}

void PhotoWalk::DoDirs(const QString &folder)
{
    // Set before the files are handled, as their section comes from it. The recursion below
    // overwrites it, so the folder's own files must come first.
    walk_.FolderName = NameAfterLastSeparator(folder);
    DoFiles(folder);
    const QStringList subFolders = listFolder(folder, QDir::Dirs);
    for (const QString &name : subFolders) {
        const QString path = PathInFolder(folder, name);
        if (path != skipFolder_)
            DoDirs(path);
    }
}

void PhotoWalk::DoFiles(const QString &folder)
{
    const QStringList files = listFolder(folder, QDir::Files);
    for (const QString &name : files) {
        if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            handlePhoto(PathInFolder(folder, name), name);
    }
}

void PhotoWalk::handlePhoto(const QString &photoPath, const QString &fileName)
{
    ++photoNumber_;
    host_.progress(QStringLiteral("Pass: %1 %2").arg(walk_.BuildPass).arg(photoPath), photoNumber_, photoTotal_);
    DerivePhotoTitle(photoPath);
    // The cover photo counts towards the progress but gets no section, entry or page here.
    if (photoPath == settings_.CoverPhotoPath)
        return;
    if (walk_.BuildPass == 1) {
        names_.Reserve(fileName);
        // Folders of the same name share one section.
        if (!walk_.HasSection(walk_.SectionName)) {
            walk_.AddSection(walk_.SectionName);
            OpenSectionPages(settings_, walk_.SectionName, walk_.SectionPageName(walk_.SectionTable.size() - 1));
        }
        return;
    }
    // Called once per photo in each later pass: a second call would count as a duplicate and give
    // a "~" name.
    const QString photoFile = names_.AlbumNameFor(fileName);
    if (walk_.BuildPass == 2) {
        AddSectionEntry(settings_, walk_, walk_.SectionName, photoFile);
    } else if (walk_.BuildPass == 3) {
        RecordPhotoPage(walk_.SectionName, photoFile);
    } else {
        CopyReplacing(photoPath, settings_.AlbumFolder + QStringLiteral("/Photos/") + photoFile);
        WritePhotoPages(settings_, walk_, walk_.SectionName, photoFile);
    }
}

void PhotoWalk::DerivePhotoTitle(const QString &photoPath)
{
    walk_.PhotoTitle = TitleFromFileName(NameAfterLastSeparator(photoPath));
    walk_.SectionName = walk_.FolderName;
}

void PhotoWalk::RecordPhotoPage(const QString &sectionName, const QString &photoFile)
{
    const int slot = walk_.RequireSection(sectionName);
    const int position = walk_.NextPosition(slot);
    walk_.PhotoTable[slot][position] = PageNameOf(photoFile);
}
