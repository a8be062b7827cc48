#include "album/files/folder_listing.h"

#include "album/host/build_failure.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace lumifolio {

namespace {

enum class Kind { Folder, File, Other };

Kind kindOf(int folderFd, const dirent *entry)
{
    if (entry->d_type == DT_DIR)
        return Kind::Folder;
    if (entry->d_type == DT_REG)
        return Kind::File;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return Kind::Other;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::Other;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    // A link counts as the file it leads to, never as a folder.
    return S_ISLNK(info.st_mode) && ::fstatat(folderFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)
        ? Kind::File
        : Kind::Other;
}

[[noreturn]] void cannotRead(const QString &folder, int error)
{
    throw BuildFailure{QCoreApplication::translate("Album", "Could not read the folder %1: %2")
                           .arg(folder, QString::fromLocal8Bit(std::strerror(error)))};
}

} // namespace

void sortForWalk(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b; // a fixed order for names differing in case only
    });
}

FolderListing listFolder(const QString &folder)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(QFile::encodeName(folder).constData()), ::closedir);
    if (!dir)
        cannotRead(folder, errno);
    FolderListing listing;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                cannotRead(folder, errno);
            break;
        }
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        const QString name = QFile::decodeName(bytes);
        const Kind kind = kindOf(::dirfd(dir.get()), entry);
        if (bytes.startsWith('.')) {
            if (kind == Kind::File)
                listing.hiddenFiles << name;
            continue;
        }
        if (kind == Kind::Other)
            continue;
        if (QFile::encodeName(name) != bytes)
            listing.undecodable << (kind == Kind::Folder ? name + QLatin1Char('/') : name);
        else
            (kind == Kind::Folder ? listing.folders : listing.files) << name;
    }
    sortForWalk(listing.folders);
    sortForWalk(listing.files);
    sortForWalk(listing.undecodable);
    sortForWalk(listing.hiddenFiles);
    return listing;
}

} // namespace lumifolio
