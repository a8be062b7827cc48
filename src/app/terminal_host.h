#pragma once

#include "build/build_host.h"

#include <QElapsedTimer>

// Runs a build from a terminal: messages on standard error, the completion on standard
// output, progress as one line that updates in place, the question answered y/N.
class TerminalHost : public BuildHost {
public:
    TerminalHost(bool answerYes, bool quiet);

    void warn(const QString &message) override;
    void moveFocus(FormField) override {}
    bool ask(const QString &message) override;
    void inform(const QString &message) override;
    void fail(const QString &message) override;
    void setProgressVisible(bool visible) override;
    void progress(const QString &line, int photoNumber, int photoTotal) override;

private:
    void clearProgressLine();

    bool answerYes_;
    bool showProgress_;
    bool lineShown_ = false;
    QElapsedTimer sinceUpdate_;
};
