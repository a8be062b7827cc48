#include "support/recording_host.h"

namespace lumifolio {

bool RecordingHost::ask(const QString &message)
{
    questions << message;
    return answer;
}

} // namespace lumifolio
