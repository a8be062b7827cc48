#pragma once

#include "album/format/page_facts.h"

#include <QString>

#include <optional>

namespace lumifolio {

// A photo as its own pages show it.
struct PagePhoto {
    QString path;      // in the tree
    QString photoFile; // its name in the album
    QString section;   // the name of its folder, the section that shows it
    QString title;     // as derived from its file name (titleFromFileName)
    // Its path inside the photos folder, and what was typed into its page in the album being
    // rebuilt.
    QString source;
    std::optional<TypedText> typedText;
};

} // namespace lumifolio
