/*
 * Builds one JavaScript expression that copies the document, cleans the copy and gives back its
 * markup as a string. The caption and title are read from the live document when the script runs,
 * so a caption must be set before it: the editor does both in one script for the twin.
 */
#include "editor/page_markup.h"

#include "album/format/page_format.h"
#include "preview/browser_page.h"

namespace lumifolio {

// The order inside the script matters: --ratio is read before the style holding it is removed.
// Natural sizes come from the live photo, as the copy may not have loaded its picture; while they
// are 0, the width and height attributes stay as they are. In plainText a line break becomes a
// blank, so "Red<br>Sea" gives "Red Sea", not "RedSea". A caption keeps its mark only as a single
// text node equal to the attribute; with a line break or no child at all, text is false, which
// equals no string, and the mark goes.
QString markupToSaveScript()
{
    // A copy is cleaned, so the page on display keeps its fitted photo. The photo keeps the
    // room the build gave it, its own size, whatever the photo script made of it.
    return QStringLiteral("(function () {"
                          " var fromPhoto = '%1';"
                          " var root = document.documentElement;"
                          " function plainText(element) {"
                          "  if (!element) return '';"
                          "  var text = element.cloneNode(true);"
                          "  text.querySelectorAll('br').forEach(function (br) { br.replaceWith(' '); });"
                          "  return text.textContent.replace(/\\s+/g, ' ').trim();"
                          " }"
                          " if (!root) return null;"
                          " var copy = root.cloneNode(true);"
                          " var alt = plainText(%2) || plainText(%3);"
                          " var shown = document.getElementById('photo');"
                          " copy.querySelectorAll('img#photo').forEach(function (photo) {"
                          "  var ratio = photo.style.getPropertyValue('--ratio').trim();"
                          "  photo.removeAttribute('style');"
                          "  if (ratio) photo.setAttribute('style', '--ratio: ' + ratio);"
                          "  if (shown && shown.naturalWidth && shown.naturalHeight) {"
                          "   photo.setAttribute('width', shown.naturalWidth);"
                          "   photo.setAttribute('height', shown.naturalHeight);"
                          "  }"
                          "  photo.setAttribute('alt', alt);"
                          " });"
                          " copy.querySelectorAll('video#%4').forEach(function (video) {"
                          "  video.setAttribute('aria-label', alt);"
                          " });"
                          " copy.querySelectorAll('video#%4, video#%5').forEach(function (video) {"
                          "  video.removeAttribute('style');"
                          " });"
                          " copy.querySelectorAll('#playsound, #%5, #%6').forEach(function (shown) {"
                          "  shown.hidden = true;"
                          " });"
                          " copy.querySelectorAll('span#caption[' + fromPhoto + ']').forEach("
                          "  function (caption) {"
                          "   var text = caption.childNodes.length === 1"
                          "    && caption.firstChild.nodeType === Node.TEXT_NODE && caption.textContent;"
                          "   if (text !== caption.getAttribute(fromPhoto))"
                          "    caption.removeAttribute(fromPhoto);"
                          " });"
                          " return copy.outerHTML; })()")
        .arg(QLatin1String(PhotoCaptionAttribute), elementByNameScript(CaptionId), elementByNameScript(PhotoTitleId),
             VideoId, LiveClipId, LiveButtonId);
}

} // namespace lumifolio
