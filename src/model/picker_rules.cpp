#include "model/picker_rules.h"

namespace lumifolio {

bool TakenAsBackgroundImage(const QString &path)
{
    return path.endsWith(QLatin1String("gif"));
}

QString BackgroundImageRequirement()
{
    return QStringLiteral("its name must end in \"gif\"");
}

} // namespace lumifolio
