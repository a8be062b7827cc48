#pragma once

#include "album/build/time_left.h"
#include "album/host/build_host.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace lumifolio {

class MainWindow;

// A build run from the main window: messages in message boxes, the focus to the box named,
// the stage with its count, the photo, a bar, the time left and Cancel in the progress row.
// While the build runs, until this host goes, the window keeps painting and takes input, but
// only Cancel (or Esc) is enabled, so no other command can start.
class WindowBuildHost : public BuildHost {
public:
    explicit WindowBuildHost(MainWindow &window);
    ~WindowBuildHost() override;
    WindowBuildHost(const WindowBuildHost &) = delete;
    WindowBuildHost &operator=(const WindowBuildHost &) = delete;

    void warn(const QString &message) override;
    void moveFocus(FormField field) override;
    bool ask(const QString &message) override;
    void inform(const QString &message) override;
    void fail(const QString &message) override;
    void setProgressVisible(bool visible) override;
    void progress(const BuildProgress &progress) override;
    void albumCreated() override;
    bool removeStale(int count) override;
    bool cancelled() override { return cancelRequested_; }

private:
    MainWindow &window_;
    QElapsedTimer sincePaint_;
    TimeLeft timeLeft_;
    bool cancelRequested_ = false;
    QMetaObject::Connection cancelClicked_;
};

} // namespace lumifolio
