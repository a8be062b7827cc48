#pragma once

#include "album/build/time_left.h"
#include "album/host/build_host.h"

#include <QElapsedTimer>

namespace lumifolio {

// Runs a build from a terminal: messages on standard error, the completion on standard
// output, progress as one line that updates in place, the question answered y/N. Ctrl+C
// stops the build between files.
class TerminalHost : public BuildHost {
public:
    // quiet: no progress at all; progressOnPipe: progress also where standard error is not a
    // terminal, as a line now and then, for a log or a program that watches.
    // verbose: the files the album left out are named after the completion message.
    TerminalHost(bool answerYes, bool quiet, bool progressOnPipe, bool verbose);

    void warn(const QString &message) override;
    void moveFocus(FormField) override {}
    bool ask(const QString &message) override;
    void inform(const QString &message) override;
    void fail(const QString &message) override;
    void setProgressVisible(bool visible) override;
    void progress(const BuildProgress &progress) override;
    void stepsPlanned(const OptionalSteps &steps) override { timeLeft_.planSteps(steps); }
    void filesSkipped(const QStringList &paths) override;
    bool cancelled() override;

private:
    bool progressDue(const BuildProgress &progress);
    void clearProgressLine();

    bool answerYes_;
    bool verbose_;
    bool showProgress_;
    bool redraw_; // a terminal: the line is drawn again in place
    bool lineShown_ = false;
    QElapsedTimer sinceUpdate_;
    TimeLeft timeLeft_;
};

} // namespace lumifolio
