/*
 * Looks up the container's "comment" tag without decoding any stream.
 */
#include "album/media/video_record.h"

#include "album/media/av_handles.h"

#include <QFile>

namespace lumifolio {

QByteArray recordOfVideo(const QString &path)
{
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    const InputHandle input(opened);
    const AVDictionaryEntry *comment = av_dict_get(input->metadata, "comment", nullptr, 0);
    // The bytes are copied out, since the dictionary entry belongs to the input.
    return comment ? QByteArray(comment->value) : QByteArray();
}

} // namespace lumifolio
