#pragma once

#include <QString>
#include <QStringList>

namespace lumifolio {

struct AlbumPlan;
struct TreePlan;

// What a build will copy besides the photos: the navigation bitmaps from the program folder,
// then the chosen background image, cover photo and sound, each with its target.
struct ChosenCopy {
    QString source;
    QString target;
};
QList<ChosenCopy> chosenCopies(const AlbumPlan &plan, const QString &programFolder);

// Before the first write, what can be checked: every file to copy can be read, the album
// folder and its own folders can be written, and the disk has room for the copies and pages.
// A build that would fail on these then fails with the album still as it was. Throws
// BuildFailure naming the file or folder and the reason.
void checkBeforeWriting(const AlbumPlan &plan, const QString &programFolder, const TreePlan &tree);

} // namespace lumifolio
