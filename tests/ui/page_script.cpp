#include "page_script.h"

#include "support/wait.h"

#include <QWebEnginePage>

#include <memory>

namespace lumifolio {

QVariant runPageScript(QWebEnginePage &page, const QString &script, int timeoutMs)
{
    // Shared, because the answer may still come after the wait has given up.
    struct Answer {
        bool done = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    page.runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    if (!waitUntil([&] { return answer->done; }, timeoutMs))
        return QVariant();
    return answer->value;
}

} // namespace lumifolio
