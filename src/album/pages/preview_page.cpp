/*
 * Composes a sample page showing the plan's fonts, colours and background image, and writes it
 * into a folder under a fixed name. The style rules stand in the page itself, the text and link
 * rules coming from shared helpers that take the same plan. The pictures are named without a
 * folder, so they have to lie beside the page for the browser to find them.
 */
#include "album/pages/preview_page.h"

#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/pages/style_sheet.h"
#include "album/rebuild/build_context.h"
#include "model/album_plan.h"
#include "model/path_names.h"

#include <QUrl>

namespace lumifolio {

// previewPage() spells out its picture names itself, so a bitmap renamed here has to be renamed
// there too.
const char *const PreviewBitmaps[7] = {"next.gif",  "previous.gif", "contents.gif", "home.gif",
                                       "views.gif", "show.gif",     "photoph.gif"};
const char *const PreviewPageName = "preview.htm";

QString backgroundImageUrl(const QString &imagePath)
{
    // Full encoding turns a space in the path into %20 and a double quote into %22, so the path
    // cannot end the quoted url() early.
    return QStringLiteral("url(\"") + QUrl::fromLocalFile(imagePath).toString(QUrl::FullyEncoded)
        + QStringLiteral("\")");
}

PageText previewPage(const AlbumPlan &s)
{
    PageText page;
    page.line("<html>");
    page.line("<head>");
    charsetDeclaration(page);
    page.line("<title>Lumifolio Preview</title>");
    page.line(R"(<meta name="author" content="">)");
    page.line(R"(<style type="text/css">)");
    addTextRules(page, s);
    // The rule stays open across the condition and is closed with the width below, so it is
    // complete with or without a background image.
    page.add(".photo {");
    // The image stays where it lies; the page names it by a full file address.
    if (!s.backImagePath.isEmpty())
        page.add(QStringLiteral("background-image: ") + backgroundImageUrl(s.backImagePath) + QStringLiteral("; "));
    page.line("width: 100%}");
    // Font and colour follow the plan while the size stays at 10pt; white-space: pre keeps the
    // message from wrapping in a narrow window.
    page.line(QStringLiteral(".message {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 10pt; color: ")
              + s.titleForeground
              + QStringLiteral("; text-align: center; white-space: pre; margin-top: 0px; margin-right: 0px; "
                               "margin-bottom: 4px; margin-left: 2px}"));
    addLinkRules(page, s);
    page.line("</style>");
    page.line("</head>");
    page.line();
    // The colour goes on the body and so fills the whole page, while the image above belongs to
    // the photo paragraph.
    page.add(R"(<body bgcolor = ")").add(s.backColour).line(R"(">)");
    page.line(R"(<table width="100%" border="0">)");
    page.line("  <tr>");
    page.line("    <td>");
    page.line(R"(      <p class="title">Album Title</p>)");
    page.line("    </td>");
    page.line(R"(    <td align="right">)");
    // The links lead to # so that a click stays on the preview. The tooltips and the two spellings
    // of the title attribute match those of the photo page's navigation links.
    page.line(R"(      <a href="#" title="Previous">)");
    page.line(R"(      <img src="previous.gif" border="0"></a>)");
    page.line(R"(      <a href="#" title="Next">)");
    page.line(R"(      <img src="next.gif" border="0"></a>)");
    page.line(R"(      <a href="#" Title = "Section Contents">)");
    page.line(R"(      <img src="contents.gif" border="0"></a>)");
    page.line(R"(      <a href="#" Title = "Start Slide Show">)");
    page.line(R"(      <img src="show.gif" border="0"></a>)");
    page.line(R"(      <a href="#" title="Home Page">)");
    page.line(R"(      <img src="home.gif" border="0"></a>)");
    page.line("    </td>");
    page.line("  </tr>");
    page.line("</table>");
    page.line(R"(<p class="section">Section</p>)");
    page.line(QStringLiteral(R"(<p class="content"><a href="#">Content/Link (hover the mouse pointer over this line )"
                             R"(to see the selected link colour)</a></p>)"));
    page.line(QStringLiteral(R"(<br><p class="message">Click the cross in the top right corner to close this window )"
                             R"(and return to Lumifolio</p>)"));
    // The class photo gives this paragraph the background image, which shows around the sample
    // picture.
    page.line(R"(<p class="photo" align="center"><img src="photoph.gif"></p>)");
    page.line("</body>");
    page.line("</html>");
    return page;
}

void writePreviewPage(const QString &folder, const AlbumPlan &plan)
{
    BuildContext outsideBuild; // by its path, compared before it is written
    writeNewFile(outsideBuild, pathInFolder(folder, QLatin1String(PreviewPageName)), previewPage(plan));
}

} // namespace lumifolio
