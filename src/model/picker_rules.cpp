#include "model/picker_rules.h"

namespace lumifolio {

bool takenAsBackgroundImage(const QString &path)
{
    return path.endsWith(QLatin1String("gif"));
}

QString backgroundImageRequirement()
{
    return QStringLiteral("its name must end in \"gif\"");
}

} // namespace lumifolio
