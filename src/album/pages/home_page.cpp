#include "album/pages/home_page.h"

#include "album/format/page_format.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/scan/tree_plan.h"
#include "model/album_settings.h"

namespace lumifolio {

void writeHomePage(BuildContext &build, const AlbumSettings &settings, const TreePlan &plan)
{
    const bool hasCover = !settings.coverPhotoName.isEmpty();
    PageText page;
    headOpening(page, settings, HomePageType);
    styleLink(page, R"(.\Styles\styles.css)");
    if (hasCover) {
        fitPhotoScript(page, PhotoMargin::HomePage);
        viewerScriptLink(page, R"(.\)");
    }
    bodyOpening(page, settings);
    bannerOpening(page, settings, R"(.\Sounds\)", !settings.soundPath.isEmpty());
    bannerClosing(page);
    page.line(R"(<p class="section">Sections</p>)");
    for (const PlannedSection &section : plan.sections) {
        page.add(R"(<p class="content"><a href=".\Sections\)").add(escapeLink(section.pageName.toUtf8()));
        page.add(PageEnding).add(R"(">)").add(escapeHtml(section.name.toUtf8())).line("</a></p>");
    }
    if (hasCover) {
        page.add(R"(<p id="photoholder" align="center"><img id=")").add(PhotoImageId).add(R"(" src=".\Photos\)");
        page.add(escapeLink(settings.coverPhotoName.toUtf8())).line(R"("></p>)");
    }
    pageClosing(page);
    writeNewFile(build, settings.homePagePath, page);
}

} // namespace lumifolio
