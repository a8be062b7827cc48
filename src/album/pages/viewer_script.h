#pragma once

#include <QString>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;

// The script that every page of an album shares, beside the stylesheet in the Styles folder
// (viewerScriptLink names it in the pages): it fits the photo into the browser's window, and
// moves through the album by keys and swipes, following the page's own navigation links. It is
// the same for every album, so a page carries one short line for it and a rebuild leaves it as
// it is.
extern const char *const ViewerScriptName; // "album.js"

// The whole script, lines ending in CR LF as every file of the album.
const QString &viewerScriptText();

// Makes Styles/album.js of the album hold the script (writeNewFile).
void writeViewerScript(BuildContext &build, const AlbumPlan &plan);

// Makes a script of the album's Styles folder hold the text (writeNewFile).
void writeScriptInStyles(BuildContext &build, const AlbumPlan &plan, const char *name, const QString &text);

} // namespace lumifolio
