#pragma once

#include <QString>

namespace lumifolio {

class PageText;
struct AlbumPlan;

// The seven bitmaps the preview page shows, copied beside it in this order.
extern const char *const PreviewBitmaps[7];
// The preview page's file name in its folder.
extern const char *const PreviewPageName;

// The one-page mock-up of an album page in the design values of the plan, with its
// style rules inline and the bitmaps named by bare file name.
PageText previewPage(const AlbumPlan &plan);

// Writes it as "preview.htm" into the folder; throws BuildFailure naming the file and reason.
void writePreviewPage(const QString &folder, const AlbumPlan &plan);

// The background image as a quoted CSS url: a percent-encoded file URL, so that blanks,
// backslashes, quotes and "#" in a file name reach the browser as part of the name.
QString backgroundImageUrl(const QString &imagePath);

} // namespace lumifolio
