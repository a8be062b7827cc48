#include "support/designs.h"

namespace lumifolio {

DesignChoices DistinctDesign(const QString &backImage)
{
    DesignChoices design;
    design.FontStyle = "Serif";
    design.BackImage = backImage;
    design.BackColour = 0xEEDDCC;
    design.TitleForeground = 0x112233;
    design.SectionForeground = 0x445566;
    design.SectionBackground = 0x778899;
    design.LinkColour = 0xAABBCC;
    design.ContentForeground = 0x123456;
    design.ContentBackground = 0xFEDCBA;
    return design;
}

} // namespace lumifolio
