#include "album/pages/photo_pages.h"

#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/media/photo_captions.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/pages/walk_state.h"
#include "album/pages/walked_photo.h"
#include "album/rebuild/existing_album.h"
#include "model/album_settings.h"
#include "model/path_names.h"

namespace lumifolio {

namespace {

// What tells the two pages of one photo apart.
struct PageKind {
    QString pageType;
    QString refreshTarget; // empty on the photo page
    NavLink slideShowLink;
};

struct Neighbours {
    QString previousPage;
    QString nextPage;
};

Neighbours neighboursOf(const WalkState &walk, qsizetype slot, int position)
{
    const QStringList &pages = walk.photoTable.at(slot);
    Neighbours n;
    if (position >= 2)
        n.previousPage = pages.at(position - 1);
    if (position + 1 < pages.size())
        n.nextPage = pages.at(position + 1);
    return n;
}

std::vector<NavLink> navLinks(const AlbumSettings &settings, const Neighbours &n, const QString &sectionPage,
                              const NavLink &slideShowLink)
{
    std::vector<NavLink> links;
    if (!n.previousPage.isEmpty())
        links.push_back({escapeLink(n.previousPage), TitleKeyPlain, QStringLiteral("Previous"),
                         QStringLiteral(R"(..\Bitmaps\previous.gif)")});
    if (!n.nextPage.isEmpty())
        links.push_back(
            {escapeLink(n.nextPage), TitleKeyPlain, QStringLiteral("Next"), QStringLiteral(R"(..\Bitmaps\next.gif)")});
    links.push_back({QStringLiteral(R"(..\Sections\)") + escapeLink(sectionPage) + QStringLiteral(".htm "),
                     TitleKeySpaced, QStringLiteral("Section Contents"), QStringLiteral(R"(..\Bitmaps\contents.gif)")});
    links.push_back(slideShowLink);
    links.push_back({QStringLiteral(R"(..\)") + escapeLink(settings.homePageName), TitleKeyPlain,
                     QStringLiteral("Home Page"), QStringLiteral(R"(..\Bitmaps\home.gif)")});
    return links;
}

// The title the build derives, unless one was typed in its place: a renamed photo then
// still gets its new title.
QString titleMarkup(const WalkedPhoto &photo)
{
    const QString derived = shownTitleOf(photo.title);
    if (photo.typedText && !photo.typedText->title.isEmpty() && textOfMarkup(photo.typedText->title) != derived)
        return photo.typedText->title;
    return escapeHtml(derived);
}

// What the caption cell holds: the caption typed, kept as typed; else, with captions from the
// photos, the photo's own description, as text and marked as not typed (page_facts.h).
struct CaptionCell {
    QString span;
    QString typed; // what a build reading the page back takes for typed
};

CaptionCell captionCell(const AlbumSettings &settings, const WalkedPhoto &photo)
{
    const QString typed = photo.typedText ? photo.typedText->caption : QString();
    if (typed.isEmpty() && settings.captionsFromPhotos) {
        const QString own = captionOfPhoto(pathInFolder(settings.photosFolder, photo.source));
        if (!own.isEmpty())
            return {photoCaptionSpan(escapeHtml(own)), QString()};
    }
    return {QLatin1String(R"(<span id=")") + CaptionId + QLatin1String(R"(">)") + typed + QLatin1String("</span>"),
            typed};
}

// Under the photo, for printing and saving; the slide show goes on without it.
void originalLink(PageText &page, const QString &photoFile)
{
    page.line(QStringLiteral(R"(<p class="content" align="center"><a href="..\Originals\)") + escapeLink(photoFile)
              + QStringLiteral(R"(" title="The photo as it was taken, for printing or saving">Original</a></p>)"));
}

// For those who cannot see the photo: its caption, else its title. The editor keeps it so.
QString altText(const CaptionCell &caption, const QString &titleMarkup)
{
    const QString captionText = plainTextOfMarkup(caption.span);
    return escapeHtml(captionText.isEmpty() ? plainTextOfMarkup(titleMarkup) : captionText);
}

void writePage(BuildContext &build, const AlbumSettings &settings, const WalkState &walk, const WalkedPhoto &photo,
               const Neighbours &n, const PageKind &kind, const CaptionCell &caption, const QString &path)
{
    const QString title = titleMarkup(photo);
    PageText page;
    headOpening(page, settings, kind.pageType);
    page.line(QLatin1String(R"(<meta name=")") + SourceMeta + QLatin1String(R"(" content=")") + escapeHtml(photo.source)
              + QLatin1String(R"(">)"));
    if (!kind.refreshTarget.isEmpty())
        page.line(QStringLiteral(R"(<meta http-equiv="refresh" content="5; URL=)") + kind.refreshTarget
                  + QStringLiteral(R"(">)"));
    styleLink(page, QStringLiteral(R"(..\Styles\styles.css)"));
    fitPhotoScript(page, PhotoMargin::PhotoPage);
    viewerScriptLink(page, QStringLiteral(R"(..\)"));
    bodyOpening(page, settings);
    bannerOpening(page, settings, QStringLiteral(R"(..\Sounds\)"), soundOnInnerPages(settings));
    navCell(page, navLinks(settings, n, walk.sectionPageName(walk.requireSection(photo.section)), kind.slideShowLink));
    bannerClosing(page);
    sectionHeading(page, photo.section);
    page.line(QLatin1String(R"(<p class="content" id=")") + PhotoTitleId + QLatin1String(R"(">)") + title
              + QLatin1String("</p>"));
    page.line(QStringLiteral(R"(<table width="100%" border="0" cellspacing="2">)"));
    page.line(QStringLiteral("  <tr>"));
    page.line(QStringLiteral(R"(    <td valign="top" class="caption">)") + caption.span + QStringLiteral("</td>"));
    page.line(QLatin1String(R"(    <td><p class="photo" id="photoholder" align="center"><img id=")") + PhotoImageId
              + QLatin1String(R"(" src="..\Photos\)") + escapeLink(photo.photoFile) + QStringLiteral(R"(" alt=")")
              + altText(caption, title) + QStringLiteral(R"("></p></td>)"));
    page.line(QStringLiteral("  </tr>"));
    page.line(QStringLiteral("</table>"));
    // What the markers say, as a later build would read them back: only the photo page is read
    // for its photo and text.
    const bool photoPage = kind.refreshTarget.isEmpty();
    if (photoPage && settings.originals)
        originalLink(page, photo.photoFile);
    pageClosing(page);
    writePhotoPageFile(build, path, page,
                       photoPage ? PageFacts{kind.pageType, photo.source, photo.photoFile, {caption.typed, title}}
                                 : PageFacts{kind.pageType, {}, {}, {}});
}

} // namespace

void writePhotoPages(BuildContext &build, const AlbumSettings &settings, WalkState &walk, const WalkedPhoto &photo)
{
    const qsizetype slot = walk.requireSection(photo.section);
    const int position = walk.nextPosition(slot);
    const Neighbours n = neighboursOf(walk, slot, position);
    const QString pageName = pageNameOf(photo.photoFile), showPageName = showPageNameOf(photo.photoFile);
    const QString slideTarget = n.nextPage.isEmpty() ? QStringLiteral(R"(..\)") + escapeLink(settings.homePageName)
                                                     : escapeLink(showPageNameOf(n.nextPage));
    const QString pagesFolder = settings.albumFolder + QStringLiteral("/Pages/");
    const CaptionCell caption = captionCell(settings, photo);

    // The kinds as texts made once, which every photo's pages and facts share.
    static const QString PhotoKind(PhotoPageType), ShowKind(SlideShowPageType);
    const PageKind photoPage{PhotoKind,
                             QString(),
                             {escapeLink(showPageName), TitleKeySpaced, QStringLiteral("Start Slide Show"),
                              QStringLiteral(R"(..\Bitmaps\show.gif)")}};
    writePage(build, settings, walk, photo, n, photoPage, caption, pagesFolder + pageName);

    const PageKind showPage{ShowKind,
                            slideTarget,
                            {escapeLink(pageName), TitleKeySpaced, QStringLiteral("Stop Slide Show"),
                             QStringLiteral(R"(..\Bitmaps\stop.gif)")}};
    writePage(build, settings, walk, photo, n, showPage, caption, pagesFolder + showPageName);
}

} // namespace lumifolio
