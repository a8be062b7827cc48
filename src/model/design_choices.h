#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace lumifolio {

struct AlbumPlan;

// The page design as the window's controls hold it: colours as 0x00BBGGRR values, the font
// style as the text of its list, the background image as the text of its box. The member
// initialisers are the built-in design.
struct DesignChoices {
    QString backImage;
    quint32 backColour = 0xFFFFFF;
    quint32 titleForeground = 0x000000;
    quint32 sectionForeground = 0xFFFFFF;
    quint32 sectionBackground = 0xC08000;
    quint32 linkColour = 0x0000FF;
    quint32 contentForeground = 0x800000;
    quint32 contentBackground = 0xE0E0E0;
    QString fontStyle;
    // Options of the program's own, off in the built-in design so that pages stay as they were;
    // videos are on, an album of JPEG photos being the same either way.
    bool thumbnails = false;         // thumbnail pages show small copies made for them
    bool captionsFromPhotos = false; // an empty caption takes the photo's own description
    bool originals = false;          // the untouched photos go along, linked from their pages
    bool orderByDate = false;        // a section's photos in the order they were taken
    int photoSize = 0;               // long edge of the photos' copies; 0 keeps the originals
    bool videos = true;              // the tree's videos get pages of their own
};

// The seven colours, in the order the design is taken and stored: the name the plan store
// and the command line know each by, where the window's choice holds it, where a build's
// plan take it.
struct DesignColour {
    const char *name;
    quint32 DesignChoices::*value;
    QString AlbumPlan::*setting;
};
const std::vector<DesignColour> &designColours();

// The on/off options, in the order they are stored after the font: the name the plan store
// knows each by, the command-line option (its "no-" form turns it off; null where the command
// line names the choice with a value), the window's check box and what the option does, for the
// check box's tooltip and the command line's usage. An option on in the built-in design also
// says what its "no-" form does, the switch its users want. Those texts are in English: shown,
// they go through QCoreApplication::translate("DesignOption", ...).
struct DesignOption {
    const char *name;
    const char *option;
    const char *caption;
    const char *help;
    bool DesignChoices::*value;
    bool AlbumPlan::*setting;
    const char *offHelp = nullptr;

    bool onByDefault() const { return DesignChoices().*value; }
};
const std::vector<DesignOption> &designOptions();

// The long edge of the photos' copies: 0 copies the photos as they are; else a size in
// pixels within these bounds. The window offers the choices below.
constexpr int OriginalPhotoSize = 0;
constexpr int SmallestPhotoSize = 160;
constexpr int LargestPhotoSize = 16384;
const std::vector<int> &photoSizeChoices();
bool isPhotoSize(int longEdge);

// The names of the seven colours, as a list for people: "BackColour, TitleForeground, ...",
// the last after the word given.
QString designColourNames(const QString &lastJoinedBy);

} // namespace lumifolio
