/*
 * Writes each notice as a line on standard error, with the title first where there is one.
 */
#include "terminal_notices.h"

#include <QTextStream>

#include <cstdio>

namespace lumifolio {

void TerminalNotices::saveFailed(const QString &title, const QString &text)
{
    QTextStream(stderr) << title << ": " << text << "\n";
}

void TerminalNotices::fileNotUsed(const QString &text)
{
    QTextStream(stderr) << text << "\n";
}

} // namespace lumifolio
