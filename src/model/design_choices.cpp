#include "model/design_choices.h"

#include "model/album_settings.h"
#include "model/font_style.h"
#include "model/html_colour.h"
#include "model/path_names.h"

const std::vector<DesignColour> &DesignColours()
{
    static const std::vector<DesignColour> colours = {
        {"BackColour", &DesignChoices::BackColour},
        {"TitleForeground", &DesignChoices::TitleForeground},
        {"SectionForeground", &DesignChoices::SectionForeground},
        {"SectionBackground", &DesignChoices::SectionBackground},
        {"LinkColour", &DesignChoices::LinkColour},
        {"ContentForeground", &DesignChoices::ContentForeground},
        {"ContentBackground", &DesignChoices::ContentBackground},
    };
    return colours;
}

void TakeDesignValues(AlbumSettings &settings, const DesignChoices &design)
{
    settings.BackImagePath = design.BackImage;
    settings.BackImageName = NameAfterLastSeparator(design.BackImage);
    settings.BackColour = ToHtmlColour(design.BackColour);
    settings.TitleForeground = ToHtmlColour(design.TitleForeground);
    settings.SectionForeground = ToHtmlColour(design.SectionForeground);
    settings.SectionBackground = ToHtmlColour(design.SectionBackground);
    settings.LinkColour = ToHtmlColour(design.LinkColour);
    settings.ContentForeground = ToHtmlColour(design.ContentForeground);
    settings.ContentBackground = ToHtmlColour(design.ContentBackground);
    settings.FontFamily = FontFamilyFor(design.FontStyle);
}
