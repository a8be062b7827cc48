#include "album/media/video_probe.h"

#include <QStringList>

namespace lumifolio {

// By its name alone, as the scan asks of every file: no video library is loaded for it.
bool isVideoFile(const QString &name)
{
    static const QStringList extensions{QStringLiteral(".mp4"),  QStringLiteral(".m4v"), QStringLiteral(".mov"),
                                        QStringLiteral(".webm"), QStringLiteral(".3gp"), QStringLiteral(".mkv"),
                                        QStringLiteral(".avi")};
    for (const QString &extension : extensions)
        if (name.endsWith(extension, Qt::CaseInsensitive) && name.size() > extension.size())
            return true;
    return false;
}

} // namespace lumifolio
