#pragma once

#include <QString>

namespace lumifolio {

struct BuildContext;

// Stops the build: the photos in the folder are no longer those the scan met.
[[noreturn]] void treeChanged(const QString &folder);

// Copies a photo of the tree as it is (copyReplacing); a photo that went since the scan met it
// is a tree that changed, not a copy that failed.
void copyPhotoOfTree(const BuildContext &build, const QString &photoPath, const QString &target);

} // namespace lumifolio
