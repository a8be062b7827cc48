/*
 * Tests a background image by its name and words the requirement for messages, so the two must
 * change together.
 */
#include "model/picker_rules.h"

#include <QCoreApplication>

namespace lumifolio {

bool takenAsBackgroundImage(const QString &path)
{
    return path.endsWith(QLatin1String("gif"));
}

QString backgroundImageRequirement()
{
    return QCoreApplication::translate("PickerRules", "its name must end in \"gif\"");
}

} // namespace lumifolio
