#pragma once

#include <QString>
#include <QVariant>

class QWebEnginePage;

namespace lumifolio {

// Runs a script in the page and waits for its answer, serving events meanwhile; an invalid
// value when none came in time.
QVariant runPageScript(QWebEnginePage &page, const QString &script, int timeoutMs);

// The browser page's answers as a test waits for them (10 s at most), with the program's own scripts.
QVariant evaluate(QWebEnginePage &page, const QString &script);
QVariant metaContent(QWebEnginePage &page, const QString &name);
QVariant innerText(QWebEnginePage &page, const QString &name);
bool setInnerText(QWebEnginePage &page, const QString &name, const QString &text);

} // namespace lumifolio
