#pragma once

#include <QByteArray>

struct AVFormatContext;
struct AVIOContext;

namespace lumifolio {

// A video being written into one of the album's folders: under the hidden temporary name of
// its target (write_target.h) until it is whole, then given the target's name in one step.
// Dropped before that, it removes what it wrote: a stopped or failed conversion leaves the
// old file, or none, under the target's name, and no half file beside it.
class VideoOutput {
public:
    VideoOutput(int folder, QByteArray name);
    ~VideoOutput();
    VideoOutput(const VideoOutput &) = delete;
    VideoOutput &operator=(const VideoOutput &) = delete;

    // Creates the temporary file; 0, or the system's error.
    int create();
    // The open temporary file, for plain writes.
    int descriptor() const { return fd_; }
    // What the file is to record of what it was made from, in its container's comment
    // (video_record.h); written by the muxer attached after.
    void setRecord(const QByteArray &record) { record_ = record; }
    // Makes the muxer write into the temporary file, and read it back for the second pass
    // that moves an MP4's index to its front. 0, or FFmpeg's error.
    int attach(AVFormatContext *muxer);
    // The first system error a write met, 0 when none did.
    int writeError() const;
    // Closes the file and puts it in the target's place; 0, or the system's error.
    int place();
    // The temporary file opened anew for reading; -1 with errno set when it cannot be.
    int openForReading() const;

    struct Stream; // an open file as FFmpeg's reader or writer sees it

private:
    void detach();

    int folder_;
    QByteArray name_;
    QByteArray temporary_;
    int fd_ = -1;
    Stream *stream_ = nullptr; // the muxer's writing into fd_
    AVIOContext *io_ = nullptr;
    bool placed_ = false;
    QByteArray record_;
};

} // namespace lumifolio
