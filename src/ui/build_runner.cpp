#include "ui/build_runner.h"

#include <QCoreApplication>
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
    // What the engine keeps at namespace scope rather than in the build's own value (the
    // stages the time left counts on) is safe on this thread: the window starts one build at a
    // time and disables the preview, the only other user of the engine, until it has ended.
    thread_.reset(QThread::create([this] { result_ = createAlbum(request_, host_); }));
    connect(thread_.get(), &QThread::finished, this, [this] { emit finished(result_); });
    thread_->start();
}

BuildRunner::~BuildRunner()
{
    if (!thread_)
        return;
    host_.stopForClosing();
    // The build may be waiting for this thread to answer a question: such a call is dropped
    // unanswered (taken as No), again and again until the build has seen that it is to stop.
    while (!thread_->wait(10))
        QCoreApplication::removePostedEvents(&host_, QEvent::MetaCall);
}

} // namespace lumifolio
