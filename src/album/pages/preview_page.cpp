#include "album/pages/preview_page.h"

#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/pages/style_sheet.h"
#include "album/rebuild/build_context.h"
#include "model/album_settings.h"
#include "model/path_names.h"

#include <QUrl>

namespace lumifolio {

const char *const PreviewBitmaps[7] = {"next.gif",  "previous.gif", "contents.gif", "home.gif",
                                       "views.gif", "show.gif",     "photoph.gif"};
const char *const PreviewPageName = "preview.htm";

QString backgroundImageUrl(const QString &imagePath)
{
    return QStringLiteral("url(\"") + QUrl::fromLocalFile(imagePath).toString(QUrl::FullyEncoded)
        + QStringLiteral("\")");
}

PageText previewPage(const AlbumSettings &s)
{
    PageText page;
    page.line(QStringLiteral("<html>"));
    page.line(QStringLiteral("<head>"));
    charsetDeclaration(page);
    page.line(QStringLiteral("<title>Lumifolio Preview</title>"));
    page.line(QStringLiteral(R"(<meta name="author" content="">)"));
    page.line(QStringLiteral(R"(<style type="text/css">)"));
    addTextRules(page, s);
    page.add(QStringLiteral(".photo {"));
    // The image stays where it lies; the page names it by a full file address.
    if (!s.backImagePath.isEmpty())
        page.add(QStringLiteral("background-image: ") + backgroundImageUrl(s.backImagePath) + QStringLiteral("; "));
    page.line(QStringLiteral("width: 100%}"));
    page.line(QStringLiteral(".message {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 10pt; color: ")
              + s.titleForeground
              + QStringLiteral("; text-align: center; white-space: pre; margin-top: 0px; margin-right: 0px; "
                               "margin-bottom: 4px; margin-left: 2px}"));
    addLinkRules(page, s);
    page.line(QStringLiteral("</style>"));
    page.line(QStringLiteral("</head>"));
    page.line();
    page.line(QStringLiteral(R"(<body bgcolor = ")") + s.backColour + QStringLiteral(R"(">)"));
    page.line(QStringLiteral(R"(<table width="100%" border="0">)"));
    page.line(QStringLiteral("  <tr>"));
    page.line(QStringLiteral("    <td>"));
    page.line(QStringLiteral(R"(      <p class="title">Album Title</p>)"));
    page.line(QStringLiteral("    </td>"));
    page.line(QStringLiteral(R"(    <td align="right">)"));
    page.line(QStringLiteral(R"(      <a href="#" title="Previous">)"));
    page.line(QStringLiteral(R"(      <img src="previous.gif" border="0"></a>)"));
    page.line(QStringLiteral(R"(      <a href="#" title="Next">)"));
    page.line(QStringLiteral(R"(      <img src="next.gif" border="0"></a>)"));
    page.line(QStringLiteral(R"(      <a href="#" Title = "Section Contents">)"));
    page.line(QStringLiteral(R"(      <img src="contents.gif" border="0"></a>)"));
    page.line(QStringLiteral(R"(      <a href="#" Title = "Start Slide Show">)"));
    page.line(QStringLiteral(R"(      <img src="show.gif" border="0"></a>)"));
    page.line(QStringLiteral(R"(      <a href="#" title="Home Page">)"));
    page.line(QStringLiteral(R"(      <img src="home.gif" border="0"></a>)"));
    page.line(QStringLiteral("    </td>"));
    page.line(QStringLiteral("  </tr>"));
    page.line(QStringLiteral("</table>"));
    page.line(QStringLiteral(R"(<p class="section">Section</p>)"));
    page.line(QStringLiteral(R"(<p class="content"><a href="#">Content/Link (hover the mouse pointer over this line )"
                             R"(to see the selected link colour)</a></p>)"));
    page.line(QStringLiteral(R"(<br><p class="message">Click the cross in the top right corner to close this window )"
                             R"(and return to Lumifolio</p>)"));
    page.line(QStringLiteral(R"(<p class="photo" align="center"><img src="photoph.gif"></p>)"));
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
    return page;
}

void writePreviewPage(const QString &folder, const AlbumSettings &settings)
{
    BuildContext outsideBuild; // by its path, compared before it is written
    writeNewFile(outsideBuild, pathInFolder(folder, QLatin1String(PreviewPageName)), previewPage(settings));
}

} // namespace lumifolio
