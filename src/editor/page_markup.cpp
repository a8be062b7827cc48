#include "editor/page_markup.h"

#include "preview/browser_page.h"

namespace lumifolio {

QVariant MarkupToSave(BrowserPage &page)
{
    // A copy is cleaned, so the page on display keeps its fitted photo.
    return page.evaluate(QStringLiteral("(function () {"
                                        " var root = document.documentElement;"
                                        " if (!root) return null;"
                                        " var copy = root.cloneNode(true);"
                                        " copy.querySelectorAll('img#photo').forEach(function (photo) {"
                                        "  photo.removeAttribute('width');"
                                        "  photo.removeAttribute('height');"
                                        " });"
                                        " copy.querySelectorAll('#playsound').forEach(function (button) {"
                                        "  button.hidden = true;"
                                        " });"
                                        " return copy.outerHTML; })()"));
}

} // namespace lumifolio
