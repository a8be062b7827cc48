#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace lumifolio {

struct AlbumSettings;

// The page design as the window's controls hold it: colours as 0x00BBGGRR values, the font
// style as the text of its list, the background image as the text of its box. The member
// initialisers are the built-in design.
struct DesignChoices {
    QString BackImage;
    quint32 BackColour = 0xFFFFFF;
    quint32 TitleForeground = 0x000000;
    quint32 SectionForeground = 0xFFFFFF;
    quint32 SectionBackground = 0xC08000;
    quint32 LinkColour = 0x0000FF;
    quint32 ContentForeground = 0x800000;
    quint32 ContentBackground = 0xE0E0E0;
    QString FontStyle;
};

// The seven colours, in the order the design is taken and stored: the name the settings store
// and the command line know each by, where the window's choice holds it, where a build's
// settings take it.
struct DesignColour {
    const char *name;
    quint32 DesignChoices::*value;
    QString AlbumSettings::*setting;
};
const std::vector<DesignColour> &DesignColours();

// The names of the seven colours, as a list for people: "BackColour, TitleForeground, ...",
// the last after the word given.
QString DesignColourNames(const QString &lastJoinedBy);

// Takes the design into the settings in the fixed order: background image, colours, font.
void TakeDesignValues(AlbumSettings &settings, const DesignChoices &design);

} // namespace lumifolio
