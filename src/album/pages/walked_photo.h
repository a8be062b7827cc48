#pragma once

#include "album/format/page_facts.h"

#include <QString>

#include <optional>

namespace lumifolio {

// A photo as the walk comes to it, for the entries and pages that show it.
struct WalkedPhoto {
    QString path;      // in the tree
    QString photoFile; // its name in the album
    QString section;   // the name of its folder, the section that shows it
    QString title;     // as derived from its file name (titleFromFileName)
    // For its own pages: its path inside the photos folder, and what was typed into its page
    // in the album being rebuilt.
    QString source;
    std::optional<TypedText> typedText;
};

} // namespace lumifolio
