#pragma once

#include <QString>

namespace lumifolio {

struct AlbumSettings;
struct BuildContext;
struct WalkState;
struct WalkedPhoto;

// Writes a photo's page and its slide-show twin in the Pages folder; photoFile is the
// photo's name in the album. Neighbours come from the page names of the third pass.
void writePhotoPages(BuildContext &build, const AlbumSettings &settings, WalkState &walk, const WalkedPhoto &photo);

} // namespace lumifolio
