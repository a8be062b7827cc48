#pragma once

#include "album/format/page_facts.h"

#include <QSize>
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
    // A video's page shows the video in the photo's place, photoFile being its poster frame; a
    // Live Photo's page offers its clip. The name in the album's Videos folder; empty for a
    // still photo.
    QString videoFile;
    bool live = false; // videoFile is the photo's Live clip, not what the page shows
    QSize videoSize;   // as shown, upright; empty when not known
    // Its name in the album's Originals folder: photoFile, unless the photo is of another kind
    // than JPEG and was made into one.
    QString originalFile;
    // The size of its JPEG in the Photos folder, which the page reserves while it arrives;
    // empty when not known.
    QSize shownSize;
};

} // namespace lumifolio
