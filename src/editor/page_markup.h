#pragma once

#include <QVariant>

namespace lumifolio {

class BrowserPage;

// The markup Save writes for a document: its root element as the browser holds it, except for
// the photo's size, which the page's own fitting script set for the screen in use (0 on the
// twin, which has no screen). The build never writes one, so leaving it out also mends pages
// saved with such a size. Invalid when the document did not answer.
QVariant MarkupToSave(BrowserPage &page);

} // namespace lumifolio
