#include "support/recording_host.h"

namespace lumifolio {

bool RecordingHost::ask(const QString &message)
{
    questions << message;
    return answer;
}

void RecordingHost::progress(const BuildProgress &at)
{
    QString line;
    switch (at.step) {
    case BuildStep::Survey:
        line = QStringLiteral("Checking: ");
        break;
    case BuildStep::Thumbnails:
        line = QStringLiteral("Thumbnail: ");
        break;
    case BuildStep::WebCopies:
        line = QStringLiteral("Web copy: ");
        break;
    case BuildStep::SectionPages:
        line = QStringLiteral("Section pages: ");
        break;
    default:
        line = QStringLiteral("Pass: %1 ").arg(int(at.step) - (at.step > BuildStep::Thumbnails ? 2 : 0));
    }
    progress(line + at.item, at.number, at.total);
}

void RecordingHost::progress(const QString &line, int, int)
{
    progressLines << line;
}

} // namespace lumifolio
