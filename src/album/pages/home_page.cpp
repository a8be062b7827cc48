#include "album/pages/home_page.h"

#include "album/format/page_format.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/pages/walk_state.h"
#include "model/album_settings.h"

namespace lumifolio {

void writeHomePage(BuildContext &build, const AlbumSettings &settings, const WalkState &walk)
{
    const bool hasCover = !settings.coverPhotoName.isEmpty();
    PageText page;
    headOpening(page, settings, QString(HomePageType));
    styleLink(page, QStringLiteral(R"(.\Styles\styles.css)"));
    if (hasCover) {
        fitPhotoScript(page, PhotoMargin::HomePage);
        viewerScriptLink(page, QStringLiteral(R"(.\)"));
    }
    bodyOpening(page, settings);
    bannerOpening(page, settings, QStringLiteral(R"(.\Sounds\)"), !settings.soundPath.isEmpty());
    bannerClosing(page);
    page.line(QStringLiteral(R"(<p class="section">Sections</p>)"));
    for (qsizetype slot = 1; slot < walk.sectionTable.size(); ++slot) {
        const QString &name = walk.sectionTable[slot];
        page.line(QStringLiteral(R"(<p class="content"><a href=".\Sections\)") + escapeLink(walk.sectionPageName(slot))
                  + PageEnding + QLatin1String(R"(">)") + escapeHtml(name) + QStringLiteral("</a></p>"));
    }
    if (hasCover)
        page.line(QLatin1String(R"(<p id="photoholder" align="center"><img id=")") + PhotoImageId
                  + QLatin1String(R"(" src=".\Photos\)") + escapeLink(settings.coverPhotoName)
                  + QStringLiteral(R"("></p>)"));
    pageClosing(page);
    writeNewFile(build, settings.homePagePath, page);
}

} // namespace lumifolio
