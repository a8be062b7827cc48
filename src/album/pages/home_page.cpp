#include "album/pages/home_page.h"

#include "album/format/page_format.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/pages/walk_state.h"
#include "model/album_plan.h"

namespace lumifolio {

void writeHomePage(BuildContext &build, const AlbumPlan &plan, const WalkState &walk)
{
    const bool hasCover = !plan.coverPhotoName.isEmpty();
    PageText page;
    headOpening(page, plan, HomePageType);
    styleLink(page, R"(.\Styles\styles.css)");
    if (hasCover) {
        fitPhotoScript(page, PhotoMargin::HomePage);
        viewerScriptLink(page, R"(.\)");
    }
    bodyOpening(page, plan);
    bannerOpening(page, plan, R"(.\Sounds\)", !plan.soundPath.isEmpty());
    bannerClosing(page);
    page.line(R"(<p class="section">Sections</p>)");
    for (qsizetype slot = 1; slot < walk.sectionTable.size(); ++slot) {
        page.add(R"(<p class="content"><a href=".\Sections\)").add(escapeLink(walk.sectionPageName(slot).toUtf8()));
        page.add(PageEnding).add(R"(">)").add(escapeHtml(walk.sectionTable[slot].toUtf8())).line("</a></p>");
    }
    if (hasCover) {
        page.add(R"(<p id="photoholder" align="center"><img id=")").add(PhotoImageId).add(R"(" src=".\Photos\)");
        page.add(escapeLink(plan.coverPhotoName.toUtf8())).line(R"("></p>)");
    }
    pageClosing(page);
    writeNewFile(build, plan.homePagePath, page);
}

} // namespace lumifolio
