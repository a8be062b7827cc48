/*
 * Turns the browser engine's asynchronous script calls into calls that return a value.
 * runPageScript() starts the script, then serves events until the callback has filled the shared
 * answer; the functions below it reach it through evaluate().
 */
#include "page_script.h"

#include "preview/browser_page.h"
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

QVariant evaluate(QWebEnginePage &page, const QString &script)
{
    return runPageScript(page, script, 10000);
}

QVariant metaContent(QWebEnginePage &page, const QString &name)
{
    return evaluate(page, metaContentScript(name));
}

QVariant innerText(QWebEnginePage &page, const QString &name)
{
    return evaluate(page, innerTextScript(name));
}

bool setInnerText(QWebEnginePage &page, const QString &name, const QString &text)
{
    // A timeout gives an invalid value, which becomes false here, the same as a script that
    // answers false.
    return evaluate(page, setInnerTextScript(name, text)).toBool();
}

} // namespace lumifolio
