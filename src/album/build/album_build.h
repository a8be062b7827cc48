#pragma once

#include <QString>

namespace lumifolio {

struct AlbumSettings;
struct AlbumForm;
class BuildHost;

enum class BuildOutcome { Refused, Declined, Completed, Failed, Cancelled };

// The Create Album command: checks the request, asks before building into a folder that
// holds files, then lays out the album, copies the bitmaps and chosen files, writes the
// stylesheet and walks the photo tree four times to write every page. The navigation
// bitmaps are taken from programFolder. The first copy or write that fails stops the build.
BuildOutcome createAlbum(AlbumSettings &settings, const AlbumForm &form, BuildHost &host, const QString &programFolder);

} // namespace lumifolio
