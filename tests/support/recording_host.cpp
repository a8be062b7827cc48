#include "support/recording_host.h"

bool RecordingHost::ask(const QString &message)
{
    questions << message;
    return answer;
}
