/*
 * Writes the two HTML pages of a photo, the photo page and its slide show page, from one common
 * layout. WritePhotoPages takes the photo's position in its section, finds its neighbours in
 * PhotoTable and calls writePage twice, with a PageKind for what differs. PhotoTable must be
 * complete by then, because a page links forward to a photo whose own pages come later. The
 * photo's title, source and typed text are read from the WalkState, so the caller sets them before
 * each call.
 */
#include "album/photo_pages.h"

#include "album/existing_album.h"
#include "album/html_escape.h"
#include "album/page_fragments.h"
#include "album/page_text.h"
#include "album/photo_names.h"
#include "album/walk_state.h"
#include "model/album_settings.h"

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

// Positions count from 1, and index 0 of the row holds no photo. With three photos the row has 4
// entries: position 1 has only a next page, at index 2, and position 3 only a previous one, since
// 3 + 1 < 4 is false.
Neighbours neighboursOf(const WalkState &walk, qsizetype slot, int position)
{
    const QStringList &pages = walk.PhotoTable.at(slot);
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
        links.push_back({EscapeLink(n.previousPage), TitleKeyPlain, QStringLiteral("Previous"),
                         QStringLiteral(R"(..\Bitmaps\previous.gif)")});
    if (!n.nextPage.isEmpty())
        links.push_back(
            {EscapeLink(n.nextPage), TitleKeyPlain, QStringLiteral("Next"), QStringLiteral(R"(..\Bitmaps\next.gif)")});
    // Links are relative to the Pages folder, hence the step up before Sections. The section's
    // page name comes without its ending, which is added here after the escaping.
    links.push_back({QStringLiteral(R"(..\Sections\)") + EscapeLink(sectionPage) + QStringLiteral(".htm "),
                     TitleKeySpaced, QStringLiteral("Section Contents"), QStringLiteral(R"(..\Bitmaps\contents.gif)")});
    links.push_back(slideShowLink);
    links.push_back({QStringLiteral(R"(..\)") + EscapeLink(settings.HomePageName), TitleKeyPlain,
                     QStringLiteral("Home Page"), QStringLiteral(R"(..\Bitmaps\home.gif)")});
    return links;
}

// The title the build derives, unless one was typed in its place: a renamed photo then
// still gets its new title.
QString titleMarkup(const WalkState &walk)
{
    const QString derived = ShownTitleOf(walk.PhotoTitle);
    // The typed title is markup, so its plain text is what gets compared, and it is returned
    // without a second escaping. For a photo with the derived title Harbour, a typed "Old harbour"
    // stays, while a typed "Harbour" or an empty title gives the derived one.
    if (walk.PhotoText && !walk.PhotoText->title.isEmpty() && TextOfMarkup(walk.PhotoText->title) != derived)
        return walk.PhotoText->title;
    return EscapeHtml(derived);
}

void writePage(const AlbumSettings &settings, const WalkState &walk, const Neighbours &n, const PageKind &kind,
               const QString &sectionName, const QString &photoFile, const QString &path)
{
    const QString title = titleMarkup(walk);
    const QString caption = walk.PhotoText ? walk.PhotoText->caption : QString();
    PageText page;
    HeadOpening(page, settings, kind.pageType);
    page.line(QStringLiteral(R"(<meta name="source" content=")") + EscapeHtml(walk.PhotoSource)
              + QStringLiteral(R"(">)"));
    // The slide show moves on by this refresh, after 5 seconds. An empty target also marks the
    // photo page further down, so a slide show page must have a target even at the last photo.
    if (!kind.refreshTarget.isEmpty())
        page.line(QStringLiteral(R"(<meta http-equiv="refresh" content="5; URL=)") + kind.refreshTarget
                  + QStringLiteral(R"(">)"));
    StyleLink(page, QStringLiteral(R"(..\Styles\styles.css)"));
    FitPhotoScript(page, 260);
    BodyOpening(page, settings);
    BannerOpening(page, settings, QStringLiteral(R"(..\Sounds\)"), SoundOnInnerPages(settings));
    // SectionPageName is asked by slot rather than built from sectionName, because the page of a
    // section may carry another name than the section.
    NavCell(page, navLinks(settings, n, walk.SectionPageName(walk.RequireSection(sectionName)), kind.slideShowLink));
    BannerClosing(page);
    SectionHeading(page, sectionName);
    page.line(QStringLiteral(R"(<p class="content" id="photoname">)") + title + QStringLiteral("</p>"));
    page.line(QStringLiteral(R"(<table width="100%" border="0" cellspacing="2">)"));
    page.line(QStringLiteral("  <tr>"));
    page.line(QStringLiteral(R"(    <td valign="top" class="caption"><span id="caption">)") + caption
              + QStringLiteral("</span></td>"));
    page.line(
        QStringLiteral(R"(    <td><p class="photo" id="photoholder" align="center"><img id="photo" src="..\Photos\)")
        + EscapeLink(photoFile) + QStringLiteral(R"("></p></td>)"));
    page.line(QStringLiteral("  </tr>"));
    page.line(QStringLiteral("</table>"));
    PageClosing(page);
    // What the markers say, as a later build would read them back: only the photo page is read
    // for its photo and text.
    const bool photoPage = kind.refreshTarget.isEmpty();
    // The title and caption are recorded just as the page shows them. A slide show page records
    // its type alone, so the text has one place to be read from.
    WritePhotoPageFile(path, page,
                       photoPage ? PageFacts{kind.pageType, walk.PhotoSource, photoFile, {caption, title}}
                                 : PageFacts{kind.pageType, {}, {}, {}});
}

} // namespace

void WritePhotoPages(const AlbumSettings &settings, WalkState &walk, const QString &sectionName,
                     const QString &photoFile)
{
    const qsizetype slot = walk.RequireSection(sectionName);
    // This moves the section's counter, so it runs once for a photo and both pages share the
    // result. The counters must start the pass at 0 and the photos come in the order in which
    // PhotoTable was filled; otherwise the neighbours belong to another photo.
    const int position = walk.NextPosition(slot);
    const Neighbours n = neighboursOf(walk, slot, position);
    const QString pageName = PageNameOf(photoFile), showPageName = ShowPageNameOf(photoFile);
    // The last photo of a section leads to the home page, not on to the next section.
    // ShowPageNameOf gets a page name here but a photo file above, and the link works only if both
    // lead to the same name.
    const QString slideTarget = n.nextPage.isEmpty() ? QStringLiteral(R"(..\)") + EscapeLink(settings.HomePageName)
                                                     : EscapeLink(ShowPageNameOf(n.nextPage));
    const QString pagesFolder = settings.AlbumFolder + QStringLiteral("/Pages/");

    const PageKind photoPage{QStringLiteral("photopage"),
                             QString(),
                             {EscapeLink(showPageName), TitleKeySpaced, QStringLiteral("Start Slide Show"),
                              QStringLiteral(R"(..\Bitmaps\show.gif)")}};
    writePage(settings, walk, n, photoPage, sectionName, photoFile, pagesFolder + pageName);

    // The same neighbours serve here, so Previous and Next on a slide show page lead to photo
    // pages and thereby out of the show.
    const PageKind showPage{QStringLiteral("slideshowpage"),
                            slideTarget,
                            {EscapeLink(pageName), TitleKeySpaced, QStringLiteral("Stop Slide Show"),
                             QStringLiteral(R"(..\Bitmaps\stop.gif)")}};
    writePage(settings, walk, n, showPage, sectionName, photoFile, pagesFolder + showPageName);
}

} // namespace lumifolio
