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
        {"Originals", "originals", "&Originals",
         "also copies the untouched photos into Originals, linked from their pages", &DesignChoices::Originals,
         &AlbumSettings::Originals},
        // The command line names the order with --order.
        {"OrderByDate", nullptr, "Order by &Date Taken",
         "orders the photos of a section by the date they were taken, then by file time and name",
         &DesignChoices::OrderByDate, &AlbumSettings::OrderByDate},
    };
    return options;
}

const std::vector<int> &PhotoSizeChoices()
{
    static const std::vector<int> sizes = {OriginalPhotoSize, 1280, 1600, 2048, 2560, 3840};
    return sizes;
}

bool IsPhotoSize(int longEdge)
{
    return longEdge == OriginalPhotoSize || (longEdge >= SmallestPhotoSize && longEdge <= LargestPhotoSize);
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
    settings.PhotoSize = design.PhotoSize;
}

} // namespace lumifolio
