/*
 * Starts from a default DesignChoices and replaces the font, the image and the seven colours, so
 * options and photo size keep their defaults.
 */
#include "support/designs.h"

namespace lumifolio {

DesignChoices distinctDesign(const QString &backImage)
{
    DesignChoices design;
    design.fontStyle = "Serif";
    design.backImage = backImage;
    design.backColour = 0xEEDDCC;
    design.titleForeground = 0x112233;
    design.sectionForeground = 0x445566;
    design.sectionBackground = 0x778899;
    design.linkColour = 0xAABBCC;
    design.contentForeground = 0x123456;
    design.contentBackground = 0xFEDCBA;
    return design;
}

} // namespace lumifolio
