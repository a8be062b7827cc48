#pragma once

#include <QLatin1String>

namespace lumifolio {

// What the album's pages carry for a build that reads them back and for the editor: the names
// of their markers and elements, and how a photo's pages are named. Written once here, so that
// what the writers put into a page is what the reader and the editor look for.

// <meta name="pagetype" content="photopage">: the kind of every page the build writes.
inline constexpr QLatin1String PageTypeMeta("pagetype");
inline constexpr QLatin1String HomePageType("homepage");
inline constexpr QLatin1String PhotoPageType("photopage");
inline constexpr QLatin1String SlideShowPageType("slideshowpage");
inline constexpr QLatin1String SectionListPageType("categorypage");
inline constexpr QLatin1String ThumbnailPageType("thumbnailpage");

// <meta name="source" content="2019/Summer/IMG_1.JPG">: the photo a photo page shows, by its
// path inside the photos folder.
inline constexpr QLatin1String SourceMeta("source");

// The elements of a photo page the editor changes and a rebuild keeps: the title, the caption
// span and the photo's image. The editor finds them by id ignoring letter case.
inline constexpr QLatin1String PhotoTitleId("photoname");
inline constexpr QLatin1String CaptionId("caption");
inline constexpr QLatin1String PhotoImageId("photo");
// A video's page shows the video in the photo's place; its poster is the photo copy the page
// shows, named first in the element so that a rebuild finds it as it finds a photo's source.
inline constexpr QLatin1String VideoId("video");
// A Live Photo's page holds its clip, hidden, and the button that plays it over the photo.
inline constexpr QLatin1String LiveClipId("liveclip");
inline constexpr QLatin1String LiveButtonId("liveplay");

// A caption the build took from the photo's own description carries that text a second time,
// in this attribute of the caption span. While the span still holds just that text, the caption
// is the photo's, not typed: a rebuild writes the description afresh (or, with the option off,
// nothing), so a changed description shows. Any edit, in the editor or by hand, makes the
// caption typed; the editor also drops the attribute then.
inline constexpr char PhotoCaptionAttribute[] = "data-photocaption";

// A photo's page is its name less ".jpg" with this ending, Beach.htm; its slide-show twin has
// the longer one, Beach$H.htm. A section's list page is the section's page name with the page
// ending, its thumbnail page with the thumbnail page ending: Trip.htm and TripTN.htm.
inline constexpr QLatin1String PageEnding(".htm");
inline constexpr QLatin1String ShowPageEnding("$H.htm");
inline constexpr QLatin1String ThumbnailPageEnding("TN.htm");

} // namespace lumifolio
