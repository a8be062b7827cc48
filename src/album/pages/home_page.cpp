/*
 * Composes the home page in one PageText and writes it in a single call at the end. The fragments
 * must follow the order of the HTML: bannerClosing ends the table that bannerOpening began and
 * opens the main element, which pageClosing ends.
 */
#include "album/pages/home_page.h"

#include "album/format/page_facts.h"
#include "album/format/page_format.h"
#include "album/media/copy_fit.h"
#include "album/media/shown_size.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/scan/tree_plan.h"
#include "model/album_plan.h"

namespace lumifolio {

namespace {

// The cover is named by the album's title for those who cannot see it, and keeps its room
// while it arrives.
void coverPhoto(PageText &page, const AlbumPlan &plan)
{
    page.add(R"(<p id="photoholder" align="center"><img id=")").add(PhotoImageId).add(R"(" src=".\Photos\)");
    page.add(escapeLink(plan.coverPhotoName.toUtf8())).add(R"(" alt=")");
    // The title may hold markup, which has no place in an attribute, so it is reduced to plain
    // text before escaping.
    page.add(escapeHtml(plainTextOfMarkup(plan.albumTitle)).toUtf8()).add("\"");
    // Adds attributes to the still open img tag; an empty size adds none.
    reservedPhotoSize(page, publishedSizeFor(shownSizeOf(plan.coverPhotoPath), plan.photoSize));
    page.line("></p>");
}

} // namespace

void writeHomePage(BuildContext &build, const AlbumPlan &plan, const TreePlan &tree)
{
    const bool hasCover = !plan.coverPhotoName.isEmpty();
    PageText page;
    headOpening(page, plan, HomePageType);
    styleLink(page, R"(.\Styles\styles.css)");
    // The fitting script refers to the photoholder element, which is written only with a cover.
    if (hasCover) {
        fitPhotoScript(page, PhotoMargin::HomePage);
        viewerScriptLink(page, R"(.\)");
    }
    bodyOpening(page, plan);
    // coverPageOnly is not asked here, as it silences only the inner pages.
    bannerOpening(page, plan, R"(.\Sounds\)", !plan.soundPath.isEmpty());
    bannerClosing(page);
    sectionHeading(page, QStringLiteral("Sections"));
    for (const PlannedSection &section : tree.sections) {
        page.add(R"(<p class="content"><a href=".\Sections\)").add(escapeLink(section.pageName.toUtf8()));
        page.add(PageEnding).add(R"(">)").add(escapeHtml(section.name.toUtf8())).line("</a></p>");
    }
    if (hasCover)
        coverPhoto(page, plan);
    pageClosing(page);
    writeNewFile(build, plan.homePagePath, page);
}

} // namespace lumifolio
