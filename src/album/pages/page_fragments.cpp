#include "album/pages/page_fragments.h"

#include "album/format/page_format.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_text.h"
#include "album/pages/viewer_script.h"
#include "model/album_settings.h"

namespace lumifolio {

const QString TitleKeyPlain = QStringLiteral(" title=");
const QString TitleKeySpaced = QStringLiteral(" Title = ");

namespace {

void soundEmbed(PageText &page, const AlbumSettings &settings, const QString &soundFolder)
{
    page.add(QStringLiteral(R"(      <embed src=")") + soundFolder + escapeLink(settings.soundName)
             + QStringLiteral(R"(" hidden="true" autostart="true" height="1" width="1")"));
    page.add(settings.loopSound ? QStringLiteral(R"( loop="true")") : QStringLiteral(R"( loop="false")"));
    page.line(QStringLiteral(">"));
}

// Browsers of today play no hidden embed of their own accord, but they play an audio element;
// the embed becomes its fallback, which a browser that knows audio leaves alone, so the sound
// never plays twice. Where the browser holds the sound back until the viewer acts, a button
// starts it with one click.
void soundOpening(PageText &page, const AlbumSettings &settings, const QString &soundFolder)
{
    page.add(QStringLiteral(R"(<audio id="sound" src=")") + soundFolder + escapeLink(settings.soundName)
             + (settings.loopSound ? QStringLiteral(R"(" autoplay loop>)") : QStringLiteral(R"(" autoplay>)")));
}

void soundClosing(PageText &page)
{
    // On the title's line: the title keeps its line breaks (white-space: pre).
    page.line(QStringLiteral(R"(      </audio><button id="playsound" type="button" hidden>&#9654; Music</button>)"));
    static const QString Script = [] {
        PageText text;
        text.line(QStringLiteral(R"(<script type="text/javascript">)"));
        text.line(QStringLiteral("(function () {"));
        text.line(QStringLiteral(R"(  var sound = document.getElementById("sound");)"));
        text.line(QStringLiteral(R"(  var button = document.getElementById("playsound");)"));
        text.line(QStringLiteral("  if (!sound || !sound.play) return;"));
        text.line(QStringLiteral("  button.onclick = function () { sound.play(); button.hidden = true; };"));
        text.line(QStringLiteral("  var started = sound.play();"));
        text.line(QStringLiteral("  if (started && started.catch) started.catch(function (e) {"));
        text.line(QStringLiteral(R"(    if (e.name === "NotAllowedError") button.hidden = false;)"));
        text.line(QStringLiteral("  });"));
        text.line(QStringLiteral("})();"));
        text.line(QStringLiteral("</script>"));
        return text.text();
    }();
    page.add(Script);
}

void navLinkLines(PageText &page, const NavLink &link)
{
    page.line(QStringLiteral(R"(      <a href=")") + link.linkTarget + QLatin1Char('"') + link.titleKey
              + QLatin1Char('"') + link.linkTitle + QStringLiteral(R"(">)"));
    page.line(QStringLiteral(R"(      <img src=")") + link.linkBitmap + QStringLiteral(R"(" border="0"></a>)"));
}

QString fitPhotoScriptText(int heightMargin)
{
    PageText page;
    const QString margin = QString::number(heightMargin);
    page.line(QStringLiteral(R"(<script language="VBScript">)"));
    page.line(QStringLiteral("Sub Window_OnLoad()"));
    page.line(QStringLiteral("  Dim plSWidth"));
    page.line(QStringLiteral("  Dim plSHeight"));
    page.line(QStringLiteral("  Dim plPWidth"));
    page.line(QStringLiteral("  Dim plPHeight"));
    page.line();
    page.line(QStringLiteral("  plSWidth = Window.Screen.Width"));
    page.line(QStringLiteral("  plSHeight = Window.Screen.Height - photoholder.offsetTop"));
    page.line(QStringLiteral("  plPWidth = photo.Width + 150"));
    page.line(QStringLiteral("  plPHeight = photo.Height + ") + margin);
    page.line();
    page.line(QStringLiteral("  If (plSWidth > plPWidth) And (plSHeight > plPHeight) Then Exit Sub"));
    page.line();
    page.line(QStringLiteral("  If (plPWidth / plSWidth) >= (plPHeight / plSHeight) Then"));
    page.line(QStringLiteral("    photo.Width = plSWidth - 150"));
    page.line(QStringLiteral("  Else"));
    page.line(QStringLiteral("    photo.Height = plSHeight - ") + margin);
    page.line(QStringLiteral("  End If"));
    page.line(QStringLiteral("End Sub"));
    page.line(QStringLiteral("</script>"));
    return page.text();
}

} // namespace

void charsetDeclaration(PageText &page)
{
    page.line(QStringLiteral(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)"));
}

void headOpening(PageText &page, const AlbumSettings &settings, const QString &pageType)
{
    page.line(QStringLiteral("<html>"));
    page.line(QStringLiteral("<head>"));
    charsetDeclaration(page);
    // Phones lay a page without this out 980 pixels wide and shrink it to a third.
    page.line(QStringLiteral(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)"));
    page.add(QStringLiteral("<title>") + settings.albumTitle);
    page.line(QStringLiteral("</title>"));
    page.line(QStringLiteral(R"(<meta name="author" content="">)"));
    page.line(QLatin1String(R"(<meta name=")") + PageTypeMeta + QLatin1String(R"(" content=")") + pageType
              + QLatin1String(R"(">)"));
}

void styleLink(PageText &page, const QString &stylePath)
{
    page.line(QStringLiteral(R"(<link href=")") + stylePath + QStringLiteral(R"(" rel="stylesheet" type="text/css">)"));
}

void fitPhotoScript(PageText &page, PhotoMargin margin)
{
    // The same 21 lines go into every photo page: composed once for each margin, by whichever
    // thread comes first.
    static const QString HomePage = fitPhotoScriptText(int(PhotoMargin::HomePage));
    static const QString PhotoPage = fitPhotoScriptText(int(PhotoMargin::PhotoPage));
    page.add(margin == PhotoMargin::HomePage ? HomePage : PhotoPage);
}

void viewerScriptLink(PageText &page, const QString &albumFolderLink)
{
    // Deferred: the page shows at once, and the script runs as soon as it is whole.
    page.line(QStringLiteral(R"(<script src=")") + albumFolderLink + QStringLiteral(R"(Styles\)")
              + QLatin1String(ViewerScriptName) + QStringLiteral(R"(" defer></script>)"));
}

void bodyOpening(PageText &page, const AlbumSettings &settings)
{
    page.line(QStringLiteral("</head>"));
    page.line();
    page.line(QStringLiteral(R"(<body bgcolor = ")") + settings.backColour + QStringLiteral(R"(">)"));
}

void bannerOpening(PageText &page, const AlbumSettings &settings, const QString &soundFolder, bool soundWanted)
{
    page.line(QStringLiteral(R"(<table width="100%" border="0">)"));
    page.line(QStringLiteral("  <tr>"));
    page.line(QStringLiteral("    <td>"));
    page.add(QStringLiteral(R"(      <p class="title">)") + settings.albumTitle);
    if (soundWanted) {
        soundOpening(page, settings, soundFolder);
        soundEmbed(page, settings, soundFolder);
        soundClosing(page);
    }
    page.line(QStringLiteral("      </p>"));
    page.line(QStringLiteral("    </td>"));
}

void navCell(PageText &page, const std::vector<NavLink> &links)
{
    page.line(QStringLiteral(R"(    <td align="right">)"));
    for (const NavLink &link : links)
        navLinkLines(page, link);
    page.line(QStringLiteral("    </td>"));
}

void bannerClosing(PageText &page)
{
    page.line(QStringLiteral("  </tr>"));
    page.line(QStringLiteral("</table>"));
}

void sectionHeading(PageText &page, const QString &sectionName)
{
    page.line(QStringLiteral(R"(<p class="section">)") + escapeHtml(sectionName) + QStringLiteral("</p>"));
}

void pageClosing(PageText &page)
{
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
}

bool soundOnInnerPages(const AlbumSettings &settings)
{
    return !settings.soundPath.isEmpty() && !settings.coverPageOnly;
}

} // namespace lumifolio
