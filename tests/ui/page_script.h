#pragma once

#include <QString>
#include <QVariant>

class QWebEnginePage;

namespace lumifolio {

// Runs a script in the page and waits for its answer, serving events meanwhile; an invalid
// value when none came in time.
QVariant runPageScript(QWebEnginePage &page, const QString &script, int timeoutMs);

} // namespace lumifolio
