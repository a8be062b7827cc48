#pragma once

#include "album/build/album_build.h"
#include "ui/window_build_host.h"

#include <QObject>

#include <memory>

class QThread;

namespace lumifolio {

class MainWindow;

// Create Album for the main window, on a thread of its own so that the window stays in use:
// it paints, Cancel and Esc act at once, and it can be asked to close. The window applies the
// result when finished() comes, on its own thread.
class BuildRunner : public QObject {
    Q_OBJECT
public:
    BuildRunner(MainWindow &window, BuildRequest request, QObject *parent = nullptr);
    // Stops a build still running and waits for it, answering nothing more it asks.
    ~BuildRunner() override;
    BuildRunner(const BuildRunner &) = delete;
    BuildRunner &operator=(const BuildRunner &) = delete;

    void start();
    // Stops the build after the file it is writing; finished() follows.
    void cancel() { host_.cancel(); }
    // As cancel(), and the build tells nothing more: the window closes once it has stopped.
    void stopForClosing() { host_.stopForClosing(); }
    std::optional<FormField> focusAfterBuild() const { return host_.focusAfterBuild(); }

signals:
    void finished(const lumifolio::BuildResult &result);

private:
    WindowBuildHost host_;
    const BuildRequest request_;
    BuildResult result_;
    std::unique_ptr<QThread> thread_;
};

} // namespace lumifolio
