/*
 * Builds the album's home page in memory, from the head through the banner, the section links and
 * the optional cover photo, and writes it out in one go at the end. The settings supply the cover,
 * sound and target path, the walk's section table the links.
 */
#include "album/home_page.h"

#include "album/html_escape.h"
#include "album/page_fragments.h"
#include "album/page_text.h"
#include "album/walk_state.h"
#include "model/album_settings.h"

namespace lumifolio {

void WriteHomePage(const AlbumSettings &settings, const WalkState &walk)
{
    const bool hasCover = !settings.CoverPhotoName.isEmpty();
    PageText page;
    HeadOpening(page, settings, QStringLiteral("homepage"));
    StyleLink(page, QStringLiteral(R"(.\Styles\styles.css)"));
    if (hasCover) {
        FitPhotoScript(page, 160);
        ViewerScriptLink(page, QStringLiteral(R"(.\)"));
    }
    BodyOpening(page, settings);
    BannerOpening(page, settings, QStringLiteral(R"(.\Sounds\)"), !settings.SoundPath.isEmpty());
    BannerClosing(page);
    page.line(QStringLiteral(R"(<p class="section">Sections</p>)"));
    // Slot 0 gets no link; the list starts at slot 1.
    for (qsizetype slot = 1; slot < walk.SectionTable.size(); ++slot) {
        const QString &name = walk.SectionTable[slot];
        // The link takes the section's page name and the visible text its table name, each with
        // the escaping its place needs.
        page.line(QStringLiteral(R"(<p class="content"><a href=".\Sections\)") + EscapeLink(walk.SectionPageName(slot))
                  + QStringLiteral(R"(.htm">)") + EscapeHtml(name) + QStringLiteral("</a></p>"));
    }
    if (hasCover)
        page.line(QStringLiteral(R"(<p id="photoholder" align="center"><img id="photo" src=".\Photos\)")
                  + EscapeLink(settings.CoverPhotoName) + QStringLiteral(R"("></p>)"));
    PageClosing(page);
    WriteNewFile(settings.HomePagePath, page);
}

} // namespace lumifolio
