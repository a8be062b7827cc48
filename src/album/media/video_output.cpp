/*
 * Gives FFmpeg's muxer read, write and seek callbacks over plain descriptors, and lets the
 * finished file take the target's name once its writes and its close have succeeded. The order is
 * create, then attach for a muxer or plain writes to the descriptor, then place. The writing
 * callbacks share a Stream with the object, and the first write error kept there stops place from
 * replacing the target. If place never runs, the destructor closes and removes the temporary.
 */
#include "album/media/video_output.h"

#include "album/files/write_target.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

struct VideoOutput::Stream {
    int fd;
    int error = 0; // the first the system reported
};

namespace {

constexpr int BufferBytes = 256 * 1024;

// The system may take fewer bytes than offered, so the rest is offered again until the whole
// buffer is out; an interrupted call is simply repeated.
int writeAll(void *opaque, uint8_t *bytes, int size) // not const before FFmpeg 6
{
    auto *stream = static_cast<VideoOutput::Stream *>(opaque);
    for (int done = 0; done < size;) {
        const ssize_t n = ::write(stream->fd, bytes + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A later failure does not overwrite the first one; a write that takes nothing sets no
            // errno and counts as a full disk.
            stream->error = stream->error ? stream->error : (n == 0 ? ENOSPC : errno);
            return AVERROR(stream->error);
        }
        done += int(n);
    }
    return size;
}

int readSome(void *opaque, uint8_t *into, int size)
{
    auto *stream = static_cast<VideoOutput::Stream *>(opaque);
    ssize_t n;
    do
        n = ::read(stream->fd, into, size_t(size));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return AVERROR(errno);
    return n == 0 ? AVERROR_EOF : int(n);
}

int64_t seekTo(void *opaque, int64_t offset, int whence)
{
    auto *stream = static_cast<VideoOutput::Stream *>(opaque);
    // With this whence FFmpeg asks for the file's size and expects the position to stay where it
    // is.
    if (whence == AVSEEK_SIZE) {
        struct stat info {};
        return ::fstat(stream->fd, &info) == 0 ? int64_t(info.st_size) : AVERROR(errno);
    }
    // FFmpeg may add AVSEEK_FORCE to whence as a flag, which lseek would not understand.
    const off_t at = ::lseek(stream->fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

AVIOContext *contextFor(VideoOutput::Stream *stream, bool writing)
{
    auto *buffer = static_cast<unsigned char *>(av_malloc(BufferBytes));
    AVIOContext *io = avio_alloc_context(buffer, BufferBytes, writing ? 1 : 0, stream, writing ? nullptr : readSome,
                                         writing ? writeAll : nullptr, seekTo);
    if (!io)
        av_free(buffer);
    return io;
}

// The context and its buffer, which FFmpeg may have replaced meanwhile.
void freeContext(AVIOContext *io)
{
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// The muxer's second pass over an MP4 it has written opens the file again by its name: here
// by the temporary's, inside the album folder.
int openReading(AVFormatContext *muxer, AVIOContext **into, const char *, int flags, AVDictionary **)
{
    if ((flags & AVIO_FLAG_WRITE) != 0)
        return AVERROR(EPERM);
    // A descriptor of its own has its own offset, so reading back does not move the position the
    // muxer writes at.
    const int fd = static_cast<const VideoOutput *>(muxer->opaque)->openForReading();
    if (fd < 0)
        return AVERROR(errno);
    auto *stream = new VideoOutput::Stream{fd};
    *into = contextFor(stream, false);
    if (*into)
        return 0;
    ::close(fd);
    delete stream;
    return AVERROR(ENOMEM);
}

int closeReading(AVFormatContext *, AVIOContext *io)
{
    if (!io)
        return 0;
    auto *stream = static_cast<VideoOutput::Stream *>(io->opaque);
    freeContext(io);
    ::close(stream->fd);
    delete stream;
    return 0;
}

} // namespace

VideoOutput::VideoOutput(int folder, QByteArray name)
    : folder_(folder), name_(std::move(name)), temporary_(temporaryNameOf(name_))
{}

VideoOutput::~VideoOutput()
{
    detach();
    if (fd_ >= 0)
        ::close(fd_);
    // fd_ still holds the closed number here and serves as the sign that create succeeded; place
    // resets it to -1 and does its own removal.
    if (fd_ >= 0 && !placed_)
        ::unlinkat(folder_, temporary_.constData(), 0);
}

int VideoOutput::create()
{
    fd_ = createFreshAt(folder_, temporary_);
    return fd_ < 0 ? errno : 0;
}

int VideoOutput::attach(AVFormatContext *muxer)
{
    // Needs the descriptor from create. If the context cannot be made, the Stream stays with the
    // object until detach deletes it.
    stream_ = new Stream{fd_};
    io_ = contextFor(stream_, true);
    if (!io_)
        return AVERROR(ENOMEM);
    muxer->pb = io_;
    muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    muxer->opaque = this;
    muxer->io_open = openReading;
    muxer->io_close2 = closeReading;
    if (!record_.isEmpty())
        av_dict_set(&muxer->metadata, "comment", record_.constData(), 0);
    return 0;
}

int VideoOutput::writeError() const
{
    return stream_ ? stream_->error : 0;
}

void VideoOutput::detach()
{
    if (io_)
        freeContext(io_);
    io_ = nullptr;
    delete stream_;
    stream_ = nullptr;
}

int VideoOutput::openForReading() const
{
    return ::openat(folder_, temporary_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

int VideoOutput::place()
{
    // The last bytes, up to the 256 KiB buffer, may still be waiting. Flushing sends them through
    // writeAll, and the error must be read before detach deletes the Stream that holds it.
    if (io_)
        avio_flush(io_);
    int error = writeError();
    detach();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && error == 0)
        error = errno; // a full disk can show only now
    if (error == 0)
        error = putInPlace(folder_, temporary_, name_);
    if (error != 0)
        ::unlinkat(folder_, temporary_.constData(), 0);
    placed_ = error == 0;
    return error;
}

} // namespace lumifolio
