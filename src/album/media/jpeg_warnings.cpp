/*
 * One process-wide message handler sorts messages by a thread-local pointer: the guard's
 * constructor points it at the caller's flag, the handler sets that flag, and the destructor
 * clears the pointer.
 */
#include "album/media/jpeg_warnings.h"

#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <cstring>
#include <mutex>

namespace lumifolio {

namespace {

constexpr char JpegCategory[] = "qt.gui.imageio.jpeg";
thread_local bool *damageSeen = nullptr;
std::atomic<QtMessageHandler> passedOn{nullptr};

void takeJpegWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The type is not checked: a message of this category counts as damage whatever its severity.
    if (damageSeen && context.category && std::strcmp(context.category, JpegCategory) == 0) {
        *damageSeen = true;
        return;
    }
    QtMessageHandler next = nullptr;
    while (!(next = passedOn.load())) // only between the handler's installing and the line after
        QThread::yieldCurrentThread();
    next(type, context, message);
}

} // namespace

JpegWarningsTaken::JpegWarningsTaken(bool &damaged)
{
    static std::once_flag installed;
    std::call_once(installed, [] { passedOn = qInstallMessageHandler(takeJpegWarnings); });
    damageSeen = &damaged;
}

JpegWarningsTaken::~JpegWarningsTaken()
{
    // Clears rather than restores, so guards on one thread must not overlap.
    damageSeen = nullptr;
}

} // namespace lumifolio
