#pragma once

#include "build/build_host.h"

#include <QElapsedTimer>

class MainWindow;

// A build run from the main window: messages in message boxes, the focus to the box named,
// the progress line in "Processing:" with a bar beside it. While the build runs the window
// keeps painting, but takes no input, so no other command can start.
class WindowBuildHost : public BuildHost {
public:
    explicit WindowBuildHost(MainWindow &window) : window_(window) {}

    void warn(const QString &message) override;
    void moveFocus(FormField field) override;
    bool ask(const QString &message) override;
    void inform(const QString &message) override;
    void fail(const QString &message) override;
    void setProgressVisible(bool visible) override;
    void progress(const QString &line, int photoNumber, int photoTotal) override;
    void albumCreated() override;
    bool removeStale(int count) override;

private:
    MainWindow &window_;
    QElapsedTimer sincePaint_;
};
