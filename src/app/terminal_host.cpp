#include "terminal_host.h"

#include <QTextStream>

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

void printTo(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int terminalColumns()
{
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20)
        return size.ws_col;
    return 80;
}

// Long paths are cut in the middle so that the line never wraps and can be redrawn.
QString fitted(const QString &line, int columns)
{
    if (line.size() < columns)
        return line;
    const int keep = columns - 4;
    return line.left(keep / 2) + QStringLiteral("...") + line.right(keep - keep / 2);
}

} // namespace

TerminalHost::TerminalHost(bool answerYes, bool quiet)
    : answerYes_(answerYes), showProgress_(!quiet && isatty(STDERR_FILENO))
{
}

void TerminalHost::warn(const QString &message)
{
    clearProgressLine();
    printTo(stderr, message + QLatin1Char('\n'));
}

bool TerminalHost::ask(const QString &message)
{
    if (answerYes_)
        return true;
    if (!isatty(STDIN_FILENO)) {
        printTo(stderr, message + QStringLiteral("\nNo answer can be read here, so the answer is No "
                                                 "(--yes answers Yes).\n"));
        return false;
    }
    printTo(stderr, message + QStringLiteral(" [y/N] "));
    const QString answer = QTextStream(stdin).readLine().trimmed();
    return answer.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0
        || answer.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

void TerminalHost::inform(const QString &message)
{
    clearProgressLine();
    printTo(stdout, message + QLatin1Char('\n'));
}

void TerminalHost::fail(const QString &message)
{
    clearProgressLine();
    printTo(stderr, message + QLatin1Char('\n'));
}

void TerminalHost::setProgressVisible(bool visible)
{
    if (!visible)
        clearProgressLine();
    sinceUpdate_.invalidate();
}

void TerminalHost::progress(const QString &line, int photoNumber, int photoTotal)
{
    if (!showProgress_)
        return;
    // A terminal redrawn for every photo would slow the build down: ten times a second is plenty.
    const bool last = photoNumber == photoTotal;
    if (sinceUpdate_.isValid() && sinceUpdate_.elapsed() < 100 && !last)
        return;
    sinceUpdate_.start();
    const QString count = photoTotal > 0 ? QStringLiteral("photo %1 of %2").arg(photoNumber).arg(photoTotal)
                                         : QStringLiteral("photo %1").arg(photoNumber);
    const QString text = count + QStringLiteral(": ") + line;
    printTo(stderr, QStringLiteral("\r\033[K") + fitted(text, terminalColumns()));
    lineShown_ = true;
}

void TerminalHost::clearProgressLine()
{
    if (lineShown_)
        printTo(stderr, QStringLiteral("\r\033[K"));
    lineShown_ = false;
}
