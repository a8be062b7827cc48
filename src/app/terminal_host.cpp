#include "terminal_host.h"

#include "stop_signals.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lumifolio {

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

TerminalHost::TerminalHost(bool answerYes, bool quiet, bool progressOnPipe, bool verbose)
    : answerYes_(answerYes), verbose_(verbose), showProgress_(!quiet && (progressOnPipe || isatty(STDERR_FILENO))),
      redraw_(isatty(STDERR_FILENO))
{}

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
        printTo(stderr,
                message
                    + QCoreApplication::translate("CommandLine",
                                                  "\nNo answer can be read here, so the answer is No "
                                                  "(--yes answers Yes).\n"));
        return false;
    }
    printTo(stderr, message + QCoreApplication::translate("CommandLine", " [y/N] "));
    const QString answer = QTextStream(stdin).readLine().trimmed();
    // The English answers count in every language, as scripts may give them.
    const QString yes[] = {QStringLiteral("y"), QStringLiteral("yes"), QCoreApplication::translate("CommandLine", "y"),
                           QCoreApplication::translate("CommandLine", "yes")};
    return std::any_of(std::begin(yes), std::end(yes),
                       [&answer](const QString &word) { return answer.compare(word, Qt::CaseInsensitive) == 0; });
}

void TerminalHost::inform(const QString &message)
{
    clearProgressLine();
    printTo(stdout, message + QLatin1Char('\n'));
}

void TerminalHost::filesSkipped(const QStringList &paths)
{
    if (!verbose_)
        return;
    for (const QString &path : paths)
        printTo(stdout, QCoreApplication::translate("CommandLine", "Not included: %1\n").arg(path));
}

void TerminalHost::fail(const QString &message)
{
    clearProgressLine();
    printTo(stderr, message + QLatin1Char('\n'));
}

void TerminalHost::setProgressVisible(bool visible)
{
    // Only from here on: before, nothing has been written and the question may be waiting
    // for its answer, so Ctrl+C ends the program at once as usual.
    if (visible)
        catchStopSignals();
    else
        clearProgressLine();
    sinceUpdate_.invalidate();
}

bool TerminalHost::cancelled()
{
    return stopSignalled();
}

void TerminalHost::progress(const BuildProgress &progress)
{
    if (!showProgress_)
        return;
    timeLeft_.progressMet(progress);
    if (!progressDue(progress))
        return;
    QString text = stageText(progress);
    const QString left = timeLeft_.text();
    if (!left.isEmpty())
        text += QStringLiteral(", ") + left;
    text += QStringLiteral(": ") + progress.item;
    if (redraw_) {
        printTo(stderr, QStringLiteral("\r\033[K") + fitted(text, terminalColumns()));
        lineShown_ = true;
    } else {
        printTo(stderr, text + QLatin1Char('\n'));
    }
}

// A terminal redrawn for every photo would slow the build down: ten times a second is plenty,
// and a log needs a line a second. Where each step begins and ends is always shown.
bool TerminalHost::progressDue(const BuildProgress &progress)
{
    if (sinceUpdate_.isValid() && sinceUpdate_.elapsed() < (redraw_ ? 100 : 1000) && !startsOrEndsStep(progress))
        return false;
    sinceUpdate_.start();
    return true;
}

void TerminalHost::clearProgressLine()
{
    if (lineShown_)
        printTo(stderr, QStringLiteral("\r\033[K"));
    lineShown_ = false;
}

} // namespace lumifolio
