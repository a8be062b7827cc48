#include "ui/build_runner.h"

#include <QThread>

#include <utility>

namespace lumifolio {

BuildRunner::BuildRunner(MainWindow &window, BuildRequest request, QObject *parent)
    : QObject(parent), host_(window), request_(std::move(request))
{}

void BuildRunner::start()
{
    // A thread of its own rather than one of the global pool: the thumbnails and web-sized
    // copies spread over that pool, and a build holding one of its threads would slow them.
    // The build keeps its state in its own value, so the thread shares nothing with the window
    // but the host; the window still starts one build at a time, as the album's lock demands.
    thread_.reset(QThread::create([this] { result_ = createAlbum(request_, host_); }));
    connect(thread_.get(), &QThread::finished, this, [this] { emit finished(result_); });
    thread_->start();
}

BuildRunner::~BuildRunner()
{
    if (!thread_)
        return;
    // A question the build waits on is left unanswered (taken as No), and none is asked since.
    host_.stopForClosing();
    thread_->wait();
}

} // namespace lumifolio
