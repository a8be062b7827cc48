#pragma once

#include <QString>

namespace lumifolio {

// A script whose value is the markup Save writes for a document (BrowserPage::evaluate): its
// root element as the browser holds it, except for what the page's own scripts changed on
// display: the photo's size, which the fitting script set for the window in use (0 on the twin,
// which has no window), and the music button, shown where the browser held the sound back. The
// build writes neither, so leaving them out also mends pages saved with them. A caption that no
// longer holds just the photo's own description loses the mark of one (album/page_facts.h): it
// was typed. The photo's alt text (a video's label) follows its caption, else its title, as the
// build writes it. A video keeps the size it was built with, and a Live Photo shows its photo,
// the button that plays its clip hidden until the page's script shows it.
// Null when the document has no root.
QString markupToSaveScript();

} // namespace lumifolio
