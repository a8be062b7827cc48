#include "album/files/folder_listing.h"

#include "album/host/build_failure.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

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
    throw BuildFailure{
        QCoreApplication::translate("Album", "Could not read the folder %1: %2").arg(folder, systemReason(error))};
}

} // namespace

namespace {

// What QString::compare ignoring case compares a name by: each UTF-16 unit case-folded, the
// second of a surrogate pair as the folded character of both.
std::u32string foldedForCompare(const QString &name)
{
    std::u32string folded;
    folded.reserve(std::size_t(name.size()));
    char32_t last = 0;
    for (const QChar c : name) {
        char32_t unit = c.unicode();
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            unit = QChar::surrogateToUcs4(char16_t(last), char16_t(unit));
        last = c.unicode();
        folded.push_back(QChar::toCaseFolded(unit));
    }
    return folded;
}

} // namespace

// Each name folded once rather than at every comparison: a folder of thousands of photos is
// sorted at the scan and again at the last look.
void sortForWalk(QStringList &names)
{
    std::vector<std::pair<std::u32string, QString>> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString &name : names)
        keyed.emplace_back(foldedForCompare(name), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        const int folded = a.first.compare(b.first);
        return folded != 0 ? folded < 0 : a.second < b.second; // a fixed order for names differing in case only
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[std::size_t(i)].second);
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
