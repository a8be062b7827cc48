#include "model/design_choices.h"

#include "model/album_settings.h"
#include "model/font_style.h"
#include "model/html_colour.h"
#include "model/path_names.h"

#include <QStringList>

namespace lumifolio {

const std::vector<DesignColour> &DesignColours()
{
    static const std::vector<DesignColour> colours = {
        {"BackColour", &DesignChoices::BackColour, &AlbumSettings::BackColour},
        {"TitleForeground", &DesignChoices::TitleForeground, &AlbumSettings::TitleForeground},
        {"SectionForeground", &DesignChoices::SectionForeground, &AlbumSettings::SectionForeground},
        {"SectionBackground", &DesignChoices::SectionBackground, &AlbumSettings::SectionBackground},
        {"LinkColour", &DesignChoices::LinkColour, &AlbumSettings::LinkColour},
        {"ContentForeground", &DesignChoices::ContentForeground, &AlbumSettings::ContentForeground},
        {"ContentBackground", &DesignChoices::ContentBackground, &AlbumSettings::ContentBackground},
    };
    return colours;
}

const std::vector<DesignOption> &DesignOptions()
{
    static const std::vector<DesignOption> options = {
        {"Thumbnails", "thumbnails", "Make &Thumbnails",
         "makes small copies of the photos that thumbnail pages load in a moment", &DesignChoices::Thumbnails,
         &AlbumSettings::Thumbnails},
        {"CaptionsFromPhotos", "captions-from-photos", "Captions from P&hotos",
         "fills an empty caption with the photo's own (EXIF, IPTC or XMP)", &DesignChoices::CaptionsFromPhotos,
         &AlbumSettings::CaptionsFromPhotos},
    };
    return options;
}

QString DesignColourNames(const QString &lastJoinedBy)
{
    QStringList names;
    for (const DesignColour &colour : DesignColours())
        names << QLatin1String(colour.name);
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QLatin1Char(' ') + lastJoinedBy + QLatin1Char(' ') + last;
}

void TakeDesignValues(AlbumSettings &settings, const DesignChoices &design)
{
    settings.BackImagePath = design.BackImage;
    settings.BackImageName = NameAfterLastSeparator(design.BackImage);
    for (const DesignColour &colour : DesignColours())
        settings.*colour.setting = ToHtmlColour(design.*colour.value);
    settings.FontFamily = FontFamilyFor(design.FontStyle);
    for (const DesignOption &option : DesignOptions())
        settings.*option.setting = design.*option.value;
}

} // namespace lumifolio
