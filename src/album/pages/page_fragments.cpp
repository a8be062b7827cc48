#include "album/pages/page_fragments.h"

#include "album/format/page_format.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_text.h"
#include "album/pages/viewer_script.h"
#include "model/album_plan.h"

namespace lumifolio {

namespace {

void soundEmbed(PageText &page, const AlbumPlan &plan, QByteArrayView soundFolder)
{
    page.add(R"(      <embed src=")").add(soundFolder).add(escapeLink(plan.soundName.toUtf8()));
    page.add(R"(" hidden="true" autostart="true" height="1" width="1")");
    page.add(plan.loopSound ? QByteArrayView(R"( loop="true")") : QByteArrayView(R"( loop="false")"));
    page.line(">");
}

// Browsers of today play no hidden embed of their own accord, but they play an audio element;
// the embed becomes its fallback, which a browser that knows audio leaves alone, so the sound
// never plays twice. Where the browser holds the sound back until the viewer acts, a button
// starts it with one click.
void soundOpening(PageText &page, const AlbumPlan &plan, QByteArrayView soundFolder)
{
    page.add(R"(<audio id="sound" src=")").add(soundFolder).add(escapeLink(plan.soundName.toUtf8()));
    page.add(plan.loopSound ? QByteArrayView(R"(" autoplay loop>)") : QByteArrayView(R"(" autoplay>)"));
}

void soundClosing(PageText &page)
{
    // On the title's line: the title keeps its line breaks (white-space: pre).
    page.line(R"(      </audio><button id="playsound" type="button" hidden>&#9654; Music</button>)");
    page.add(R"(<script type="text/javascript">)"
             "\r\n"
             "(function () {\r\n"
             R"(  var sound = document.getElementById("sound");)"
             "\r\n"
             R"(  var button = document.getElementById("playsound");)"
             "\r\n"
             "  if (!sound || !sound.play) return;\r\n"
             "  button.onclick = function () { sound.play(); button.hidden = true; };\r\n"
             "  var started = sound.play();\r\n"
             "  if (started && started.catch) started.catch(function (e) {\r\n"
             R"(    if (e.name === "NotAllowedError") button.hidden = false;)"
             "\r\n"
             "  });\r\n"
             "})();\r\n"
             "</script>\r\n");
}

void navLinkLines(PageText &page, const NavLink &link)
{
    page.add(R"(      <a href=")").add(link.linkTarget).add("\"").add(link.titleKey).add("\"").add(link.linkTitle);
    page.line(R"(">)");
    // The bitmaps' own size, so the banner keeps its height while they arrive; the link's
    // title as the picture's text, which is all a screen reader has of the link.
    page.add(R"(      <img src=")").add(link.linkBitmap).add(R"(" border="0" width="32" height="32" alt=")");
    page.add(link.linkTitle).line(R"("></a>)");
}

// The same 21 lines go into every photo page, with the margin the page leaves.
QByteArray fitPhotoScriptText(int heightMargin)
{
    const QByteArray margin = QByteArray::number(heightMargin);
    PageText page;
    page.line(R"(<script language="VBScript">)");
    page.line("Sub Window_OnLoad()");
    page.line("  Dim plSWidth");
    page.line("  Dim plSHeight");
    page.line("  Dim plPWidth");
    page.line("  Dim plPHeight");
    page.line();
    page.line("  plSWidth = Window.Screen.Width");
    page.line("  plSHeight = Window.Screen.Height - photoholder.offsetTop");
    page.line("  plPWidth = photo.Width + 150");
    page.add("  plPHeight = photo.Height + ").line(margin);
    page.line();
    page.line("  If (plSWidth > plPWidth) And (plSHeight > plPHeight) Then Exit Sub");
    page.line();
    page.line("  If (plPWidth / plSWidth) >= (plPHeight / plSHeight) Then");
    page.line("    photo.Width = plSWidth - 150");
    page.line("  Else");
    page.add("    photo.Height = plSHeight - ").line(margin);
    page.line("  End If");
    page.line("End Sub");
    page.line("</script>");
    return page.bytes();
}

} // namespace

void charsetDeclaration(PageText &page)
{
    page.line(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)");
}

void headOpening(PageText &page, const AlbumPlan &plan, QLatin1String pageType)
{
    // The language of the page's own texts (the navigation's titles), for screen readers.
    page.line(R"(<html lang="en">)");
    page.line("<head>");
    charsetDeclaration(page);
    // Phones lay a page without this out 980 pixels wide and shrink it to a third.
    page.line(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)");
    page.add("<title>").add(plan.albumTitle);
    page.line("</title>");
    page.line(R"(<meta name="author" content="">)");
    page.add(R"(<meta name=")").add(PageTypeMeta).add(R"(" content=")").add(pageType).line(R"(">)");
}

void styleLink(PageText &page, QByteArrayView stylePath)
{
    page.add(R"(<link href=")").add(stylePath).line(R"(" rel="stylesheet" type="text/css">)");
}

void fitPhotoScript(PageText &page, PhotoMargin margin)
{
    // Composed once for each margin, by whichever thread comes first.
    static const QByteArray HomePage = fitPhotoScriptText(int(PhotoMargin::HomePage));
    static const QByteArray PhotoPage = fitPhotoScriptText(int(PhotoMargin::PhotoPage));
    page.add(margin == PhotoMargin::HomePage ? HomePage : PhotoPage);
}

void viewerScriptLink(PageText &page, QByteArrayView albumFolderLink)
{
    // Deferred: the page shows at once, and the script runs as soon as it is whole.
    page.add(R"(<script src=")").add(albumFolderLink).add(R"(Styles\)").add(QByteArrayView(ViewerScriptName));
    page.line(R"(" defer></script>)");
}

void bodyOpening(PageText &page, const AlbumPlan &plan)
{
    page.line("</head>");
    page.line();
    page.add(R"(<body bgcolor = ")").add(plan.backColour).line(R"(">)");
}

void bannerOpening(PageText &page, const AlbumPlan &plan, QByteArrayView soundFolder, bool soundWanted)
{
    page.line(R"(<table width="100%" border="0" role="banner">)");
    page.line("  <tr>");
    page.line("    <td>");
    page.add(R"(      <p class="title">)").add(plan.albumTitle);
    if (soundWanted) {
        soundOpening(page, plan, soundFolder);
        soundEmbed(page, plan, soundFolder);
        soundClosing(page);
    }
    page.line("      </p>");
    page.line("    </td>");
}

void navCell(PageText &page, const std::vector<NavLink> &links)
{
    page.line(R"(    <td align="right" role="navigation">)");
    for (const NavLink &link : links)
        navLinkLines(page, link);
    page.line("    </td>");
}

// What follows the banner is the page's own content, one landmark for screen readers.
void bannerClosing(PageText &page)
{
    page.line("  </tr>");
    page.line("</table>");
    page.line("<main>");
}

void sectionHeading(PageText &page, const QString &sectionName)
{
    page.add(R"(<p class="section" role="heading" aria-level="1">)").add(escapeHtml(sectionName.toUtf8())).line("</p>");
}

void pageClosing(PageText &page)
{
    page.line("</main>");
    page.line("</body>");
    page.line("</html>");
}

void reservedSize(PageText &page, QSize size)
{
    if (size.isEmpty())
        return;
    page.add(R"( width=")").add(QByteArray::number(size.width()));
    page.add(R"(" height=")").add(QByteArray::number(size.height())).add("\"");
}

void reservedPhotoSize(PageText &page, QSize size)
{
    reservedSize(page, size);
    if (!size.isEmpty())
        page.add(R"( style="--ratio: )")
            .add(QByteArray::number(double(size.width()) / size.height(), 'g', 6))
            .add("\"");
}

QByteArray windowFitWidth(QByteArrayView ratio)
{
    // 110 pixels: the banner's buttons and title, the section and the photo's name, at the
    // format's font sizes.
    return "min(100%, calc((100vh - 110px) * " + ratio.toByteArray() + "))";
}

bool soundOnInnerPages(const AlbumPlan &plan)
{
    return !plan.soundPath.isEmpty() && !plan.coverPageOnly;
}

} // namespace lumifolio
