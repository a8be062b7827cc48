#include "album/pages/video_markup.h"

#include "album/format/page_format.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_photo.h"
#include "album/pages/page_text.h"
#include "album/pages/video_script.h"

namespace lumifolio {

namespace {

QByteArray videoLinkOf(const PagePhoto &photo)
{
    return "../Videos/" + escapeLink(photo.videoFile.toUtf8());
}

// What the album holds: MP4 (H.264 or AV1 with AAC, Opus or MP3), or WebM as it came.
QByteArrayView videoTypeOf(const PagePhoto &photo)
{
    return photo.videoFile.endsWith(QLatin1String(".webm"), Qt::CaseInsensitive) ? "video/webm" : "video/mp4";
}

void videoStyle(PageText &page, QSize videoSize)
{
    // Never wider than its cell, the height following the width: no room for more than fits.
    // By its shape, within the window's height too, as the style sheet holds a photo
    // (style_sheet.h), until the video script fits it exactly.
    page.add("<style>#video {max-width: 100%; ");
    if (!videoSize.isEmpty()) {
        const QByteArray ratio = QByteArray::number(double(videoSize.width()) / videoSize.height(), 'g', 6);
        page.add("max-width: ").add(windowFitWidth(ratio)).add("; ");
    }
    page.line("height: auto}</style>");
}

void liveStyle(PageText &page)
{
    // The clip and the button over the photo, which the box wraps exactly (no line's descent
    // under it).
    page.line("<style>");
    page.line(".live {position: relative; display: inline-block; vertical-align: top}");
    page.line(".live img {display: block}");
    page.line("#liveclip {position: absolute; left: 0; top: 0; width: 100%; height: 100%; object-fit: cover}");
    page.line("#liveplay {position: absolute; left: 8px; top: 8px; padding: 1px 8px; font: bold 9pt sans-serif; "
              "color: #fff; background: rgba(0, 0, 0, 0.45); border: 1px solid #fff; border-radius: 9px; "
              "cursor: pointer}");
    page.line("</style>");
}

} // namespace

ShownMedia shownMediaOf(const PagePhoto &photo)
{
    if (photo.videoFile.isEmpty())
        return ShownMedia::Photo;
    return photo.live ? ShownMedia::LivePhoto : ShownMedia::Video;
}

void videoHead(PageText &page, const PagePhoto &photo)
{
    const ShownMedia media = shownMediaOf(photo);
    if (media == ShownMedia::Photo)
        return;
    if (media == ShownMedia::Video)
        videoStyle(page, photo.videoSize);
    else
        liveStyle(page);
    page.add(R"(<script src="../Styles/)").add(QByteArrayView(VideoScriptName)).line(R"(" defer></script>)");
}

void videoElement(PageText &page, const PagePhoto &photo, QByteArrayView photoLink, QByteArrayView label,
                  QByteArrayView nextSlide)
{
    page.add(R"(<video id=")").add(VideoId).add(R"(" poster="../Photos/)").add(photoLink);
    page.add(R"(" controls preload="metadata" playsinline)");
    if (!nextSlide.isEmpty())
        page.add(R"( autoplay muted data-next=")").add(nextSlide).add("\"");
    reservedSize(page, photo.videoSize);
    page.add(R"( aria-label=")").add(label).add(R"("><source src=")").add(videoLinkOf(photo));
    page.add(R"(" type=")").add(videoTypeOf(photo)).add(R"("></video>)");
}

void liveOpening(PageText &page)
{
    page.add(R"(<span class="live">)");
}

void liveClosing(PageText &page, const PagePhoto &photo)
{
    page.add(R"(<video id=")").add(LiveClipId).add(R"(" src=")").add(videoLinkOf(photo));
    page.add(R"(" preload="none" playsinline hidden></video><button id=")").add(LiveButtonId);
    page.add(R"(" type="button" title="Play the Live Photo" hidden>Live</button></span>)");
}

} // namespace lumifolio
