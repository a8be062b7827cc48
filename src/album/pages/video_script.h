#pragma once

#include <QString>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct TreePlan;

// The script of the pages of videos and Live Photos, beside the album's shared script in the
// Styles folder: it fits a video into the window as album.js fits a photo, keeps the player's
// keys from album.js while the player has the focus, moves a video's slide show on when the
// video has played, and plays a Live Photo's clip in the photo's place.
// Only those pages link it, so an album of photos alone has no such file and its pages stay
// as they were.
extern const char *const VideoScriptName; // "video.js"

// The whole script, lines ending in CR LF as every file of the album.
const QString &videoScriptText();

// True when the album has a page that links the script: a video's, or a Live Photo's.
bool albumHasVideoPages(const AlbumPlan &plan, const TreePlan &tree);

// Makes Styles/video.js of the album hold the script (writeNewFile).
void writeVideoScript(BuildContext &build, const AlbumPlan &plan);

} // namespace lumifolio
