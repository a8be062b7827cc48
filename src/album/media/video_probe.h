#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace lumifolio {

struct VideoFacts {
    QSize shownSize;
    double seconds = 0;
    bool playsInBrowsers = false;
    bool carriesLocation = false;
    QString reason;
};

std::optional<VideoFacts> probeVideo(const QString &path, QString *reason);
bool isVideoFile(const QString &name);

} // namespace lumifolio
