#include "album/pages/photo_pages.h"

#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/media/copy_fit.h"
#include "album/media/photo_captions.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_photo.h"
#include "album/pages/page_text.h"
#include "album/pages/video_markup.h"
#include "album/rebuild/existing_album.h"
#include "album/rebuild/known_contents.h"
#include "album/scan/tree_plan.h"
#include "model/album_plan.h"
#include "model/path_names.h"

#include <vector>

namespace lumifolio {

namespace {

// What tells the two pages of one photo apart.
struct PageKind {
    QLatin1String pageType;
    QByteArray refreshTarget; // empty on the photo page
    NavLink slideShowLink;
};

std::vector<NavLink> navLinks(const AlbumPlan &plan, const PhotoPagesJob &job, const NavLink &slideShowLink)
{
    std::vector<NavLink> links;
    if (!job.previousPage.isEmpty())
        links.push_back(
            {escapeLink(job.previousPage.toUtf8()), TitleKeyPlain, "Previous", R"(..\Bitmaps\previous.gif)"});
    if (!job.nextPage.isEmpty())
        links.push_back({escapeLink(job.nextPage.toUtf8()), TitleKeyPlain, "Next", R"(..\Bitmaps\next.gif)"});
    links.push_back({R"(..\Sections\)" + escapeLink(job.sectionPage.toUtf8()) + ".htm ", TitleKeySpaced,
                     "Section Contents", R"(..\Bitmaps\contents.gif)"});
    links.push_back(slideShowLink);
    links.push_back(
        {R"(..\)" + escapeLink(plan.homePageName.toUtf8()), TitleKeyPlain, "Home Page", R"(..\Bitmaps\home.gif)"});
    return links;
}

// The title the build derives, unless one was typed in its place: a renamed photo then
// still gets its new title.
QString titleMarkup(const PagePhoto &photo)
{
    const QString derived = shownTitleOf(photo.title);
    if (photo.typedText && !photo.typedText->title.isEmpty() && textOfMarkup(photo.typedText->title) != derived)
        return photo.typedText->title;
    return escapeHtml(derived);
}

// Under the photo, for printing and saving; the slide show goes on without it.
void originalLink(PageText &page, const QByteArray &originalLink)
{
    page.add(R"(<p class="content" align="center"><a href="..\Originals\)").add(originalLink);
    page.line(R"(" title="The photo as it was taken, for printing or saving">Original</a></p>)");
}

// For those who cannot see the photo: its caption, else its title. The editor keeps it so.
QString altText(const QString &captionSpan, const QString &titleMarkup)
{
    const QString captionText = plainTextOfMarkup(captionSpan);
    return escapeHtml(captionText.isEmpty() ? plainTextOfMarkup(titleMarkup) : captionText);
}

// What both pages of the photo hold alike, in the page's bytes.
struct SharedPieces {
    QByteArray source;
    QByteArray title;
    QByteArray captionSpan;
    QByteArray photoLink;
    QByteArray altText;
    // The untouched file in Originals: the photo copy itself, unless made of another kind;
    // none for a video not given one.
    QByteArray originalLink;
    ShownMedia media;
};

SharedPieces sharedPieces(const PhotoPagesJob &job, const QString &title)
{
    const PagePhoto &photo = job.photo;
    const QByteArray photoLink = escapeLink(photo.photoFile.toUtf8());
    const ShownMedia media = shownMediaOf(photo);
    QByteArray originalLink = escapeLink(photo.originalFile.toUtf8());
    if (originalLink.isEmpty() && media != ShownMedia::Video)
        originalLink = photoLink;
    return {escapeHtml(photo.source.toUtf8()),
            title.toUtf8(),
            job.captionSpan.toUtf8(),
            photoLink,
            altText(job.captionSpan, title).toUtf8(),
            originalLink,
            media};
}

void photoImage(PageText &page, const PagePhoto &photo, const SharedPieces &pieces)
{
    page.add(R"(<img id=")").add(PhotoImageId);
    page.add(R"(" src="..\Photos\)").add(pieces.photoLink).add(R"(" alt=")").add(pieces.altText).add("\"");
    reservedPhotoSize(page, photo.shownSize);
    page.add(">");
}

// What stands in the photo's cell: the photo, the video, or the Live Photo with its clip.
void shownMedia(PageText &page, const PagePhoto &photo, const SharedPieces &pieces, const PageKind &kind)
{
    switch (pieces.media) {
    case ShownMedia::Photo:
        photoImage(page, photo, pieces);
        return;
    case ShownMedia::Video:
        videoElement(page, photo, pieces.photoLink, pieces.altText, kind.refreshTarget);
        return;
    case ShownMedia::LivePhoto:
        liveOpening(page);
        photoImage(page, photo, pieces);
        liveClosing(page, photo);
        return;
    }
}

void photoTable(PageText &page, const PagePhoto &photo, const SharedPieces &pieces, const PageKind &kind)
{
    page.line(R"(<table width="100%" border="0" cellspacing="2">)");
    page.line("  <tr>");
    page.add(R"(    <td valign="top" class="caption">)").add(pieces.captionSpan).line("</td>");
    page.add(R"(    <td><p class="photo" id="photoholder" align="center">)");
    shownMedia(page, photo, pieces, kind);
    page.line(R"(</p></td>)");
    page.line("  </tr>");
    page.line("</table>");
}

// A photo's slide show moves on by the refresh; a video's by the video script once it has
// played, the refresh being for browsers without scripts.
void slideShowRefresh(PageText &page, const SharedPieces &pieces, const PageKind &kind)
{
    if (kind.refreshTarget.isEmpty())
        return;
    const bool video = pieces.media == ShownMedia::Video;
    if (video)
        page.add("<noscript>");
    page.add(R"(<meta http-equiv="refresh" content="5; URL=)").add(kind.refreshTarget).add(R"(">)");
    page.line(video ? QByteArrayView("</noscript>") : QByteArrayView());
}

QByteArray composePage(const AlbumPlan &plan, const PhotoPagesJob &job, const SharedPieces &pieces,
                       const PageKind &kind)
{
    PageText page;
    headOpening(page, plan, kind.pageType);
    page.add(R"(<meta name=")").add(SourceMeta).add(R"(" content=")").add(pieces.source).line(R"(">)");
    slideShowRefresh(page, pieces, kind);
    styleLink(page, R"(..\Styles\styles.css)");
    // The format's own fitting script knows photos only; a video's is fitted by the video script.
    if (pieces.media != ShownMedia::Video)
        fitPhotoScript(page, PhotoMargin::PhotoPage);
    viewerScriptLink(page, R"(..\)");
    videoHead(page, job.photo);
    bodyOpening(page, plan);
    bannerOpening(page, plan, R"(..\Sounds\)", soundOnInnerPages(plan));
    navCell(page, navLinks(plan, job, kind.slideShowLink));
    bannerClosing(page);
    sectionHeading(page, job.photo.section);
    page.add(R"(<p class="content" id=")").add(PhotoTitleId).add(R"(">)").add(pieces.title).line("</p>");
    photoTable(page, job.photo, pieces, kind);
    // Only the photo page is read back by a later build for its photo and text. A video's
    // poster is no original: a video links one only when it was given.
    if (kind.refreshTarget.isEmpty() && plan.originals && !pieces.originalLink.isEmpty())
        originalLink(page, pieces.originalLink);
    pageClosing(page);
    return page.bytes();
}

ComposedPage composedPage(QString path, QByteArray bytes, const PageFacts &facts)
{
    const quint64 hash = contentHashOf(bytes);
    return {std::move(path), std::move(bytes), hash, packFacts(facts)};
}

// A video's page shows it, a Live Photo's page offers its clip; a picture made into a JPEG
// links its untouched file among the originals.
void showVideoOrOriginal(const AlbumPlan &plan, const TreePlan &tree, const PlannedPhoto &photo, PagePhoto &shown)
{
    if (photo.kind == PhotoKind::Picture && plan.originals)
        shown.originalFile = originalNameOf(photo);
    if (photo.video < 0)
        return;
    const VideoFacts &video = tree.videos.at(photo.video);
    shown.videoFile = videoNameOf(photo, video);
    shown.live = !photo.liveClip.isEmpty();
    shown.videoSize = video.shownSize;
}

} // namespace

PhotoPagesJob photoPagesJob(const AlbumPlan &plan, const TreePlan &tree, const PlannedPhoto &photo, QSize shown,
                            const ExistingAlbum *existing)
{
    const QString path = tree.pathOf(photo), photoFile = photo.albumName();
    const PlannedSection &section = tree.sections.at(photo.section);
    PhotoPagesJob job{{path,
                       photoFile,
                       section.name,
                       titleFromFileName(photo.nameAsJpeg()),
                       sourceInTree(plan.photosFolder, path),
                       std::nullopt,
                       {},
                       false,
                       {},
                       {},
                       publishedSizeFor(shown, plan.photoSize)},
                      {},
                      {},
                      section.pageName,
                      {},
                      {}};
    showVideoOrOriginal(plan, tree, photo, job.photo);
    if (existing)
        job.photo.typedText = existing->textFor(job.photo.source, pageNameOf(photoFile));
    if (const PlannedPhoto *previous = tree.previousInSection(photo))
        job.previousPage = pageNameOf(previous->albumName());
    if (const PlannedPhoto *next = tree.nextInSection(photo))
        job.nextPage = pageNameOf(next->albumName());
    // The caption typed, kept as typed; else, with captions from the photos, the photo's own
    // description, as text and marked as not typed (page_facts.h). Read here, on the build's
    // thread: the photo's metadata library is not read from several threads at once.
    const std::optional<TypedText> &typed = job.photo.typedText;
    job.typedCaption = typed ? typed->caption : QString();
    if (job.typedCaption.isEmpty() && plan.captionsFromPhotos) {
        const QString own = captionOfPhoto(pathInFolder(plan.photosFolder, job.photo.source));
        if (!own.isEmpty()) {
            job.captionSpan = photoCaptionSpan(escapeHtml(own));
            return job;
        }
    }
    job.captionSpan = QLatin1String(R"(<span id=")") + CaptionId + QLatin1String(R"(">)") + job.typedCaption
        + QLatin1String("</span>");
    return job;
}

std::array<ComposedPage, 2> composePhotoPages(const AlbumPlan &plan, const PhotoPagesJob &job)
{
    const QString &photoFile = job.photo.photoFile;
    const QString pageName = pageNameOf(photoFile), showPageName = showPageNameOf(photoFile);
    const QString pagesFolder = plan.layout().folder(AlbumFolder::Pages) + QLatin1Char('/');
    const QString title = titleMarkup(job.photo);
    const SharedPieces pieces = sharedPieces(job, title);
    const QByteArray slideTarget = job.nextPage.isEmpty()
        ? QByteArray(R"(..\)" + escapeLink(plan.homePageName.toUtf8()))
        : escapeLink(showPageNameOf(job.nextPage).toUtf8());

    const PageKind photoPage{
        PhotoPageType,
        {},
        {escapeLink(showPageName.toUtf8()), TitleKeySpaced, "Start Slide Show", R"(..\Bitmaps\show.gif)"}};
    const PageKind showPage{
        SlideShowPageType,
        slideTarget,
        {escapeLink(pageName.toUtf8()), TitleKeySpaced, "Stop Slide Show", R"(..\Bitmaps\stop.gif)"}};
    // What the markers say, as a later build would read them back: only the photo page is read
    // for its photo and text.
    const PageFacts photoFacts{PhotoPageType, job.photo.source, photoFile, {job.typedCaption, title}};
    return {composedPage(pagesFolder + pageName, composePage(plan, job, pieces, photoPage), photoFacts),
            composedPage(pagesFolder + showPageName, composePage(plan, job, pieces, showPage),
                         PageFacts{SlideShowPageType, {}, {}, {}})};
}

} // namespace lumifolio
