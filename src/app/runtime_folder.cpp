/*
 * Fills in XDG_RUNTIME_DIR when it is unset or empty, and returns without setting it as soon as a
 * step fails.
 */
#include "runtime_folder.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

void setRuntimeFolderQuietly()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd *user = ::getpwuid(::geteuid());
    if (!user)
        return;
    const QByteArray folder = QByteArray("/tmp/runtime-") + user->pw_name;
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    // lstat does not follow links, so a symbolic link under this name fails S_ISDIR.
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 0077) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

} // namespace lumifolio
