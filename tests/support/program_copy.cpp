/*
 * Copies a program and the data beside it into a temporary folder, setting the permissions of each
 * copy rather than relying on those of the original. The data goes first, through two functions
 * that call each other to descend into folders, and the program last. Its path is stored only once
 * all steps have succeeded.
 */
#include "support/program_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumifolio {

namespace {

constexpr QFile::Permissions Readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions Runnable = Readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

bool copyEntry(const QFileInfo &from, const QString &to);

bool copyFolder(const QString &from, const QString &to)
{
    // A folder needs its execute bits to be entered, hence Runnable here.
    if (!QDir().mkpath(to) || !QFile::setPermissions(to, Runnable))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!copyEntry(entry, to + '/' + entry.fileName()))
            return false;
    }
    return true;
}

bool copyEntry(const QFileInfo &from, const QString &to)
{
    if (from.isDir())
        return copyFolder(from.absoluteFilePath(), to);
    return QFile::copy(from.absoluteFilePath(), to) && QFile::setPermissions(to, Readable);
}

} // namespace

ProgramCopy::ProgramCopy(const QString &program)
{
    const QFileInfo original(program);
    const QString folder = dir_.path();
    // QTemporaryDir makes a folder for its owner alone, so it is opened to others here.
    if (!dir_.isValid() || !QFile::setPermissions(folder, Runnable))
        return;
    // The other programs of the folder (the tests among them) stay behind: nothing reads them.
    const QFileInfoList entries =
        QDir(original.absolutePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // Folders carry execute bits too, so isFile() keeps them from being skipped.
        if (entry.isFile() && entry.isExecutable())
            continue;
        if (!copyEntry(entry, folder + '/' + entry.fileName()))
            return;
    }
    const QString copy = folder + '/' + original.fileName();
    // The loop passed over the program as an executable, so it is copied here.
    if (QFile::copy(original.absoluteFilePath(), copy) && QFile::setPermissions(copy, Runnable))
        program_ = copy;
}

} // namespace lumifolio
