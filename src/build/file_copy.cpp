#include "build/file_copy.h"

#include "build/build_failure.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

void CopyReplacing(const QString &source, const QString &target)
{
    const fs::path from(QFile::encodeName(source).toStdString());
    const fs::path to(QFile::encodeName(target).toStdString());
    std::error_code error;
    // The kernel copies the bytes (sendfile), which keeps a build close to a plain copy.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (!error)
        return;
    std::error_code ignored;
    if (fs::equivalent(from, to, ignored))
        return; // already in place, as when the cover photo is picked from the album itself
    throw BuildFailure{QStringLiteral("Could not copy %1 to %2: %3")
                           .arg(source, target, QString::fromLocal8Bit(error.message().c_str()))};
}
