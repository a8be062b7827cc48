/*
 * Runs one send-and-drain round of an FFmpeg decoder: a packet goes in, then frames come out until
 * it wants more input or has ended.
 */
#include "album/media/frame_decoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace lumifolio {

int decodePacket(AVCodecContext *decoder, const AVPacket *packet, AVFrame *frame,
                 const std::function<int(AVFrame *)> &use)
{
    const int sent = avcodec_send_packet(decoder, packet);
    // Damaged data or an ended stream still goes on to the loop, which collects frames the decoder
    // already holds.
    if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF)
        return sent;
    while (true) {
        const int received = avcodec_receive_frame(decoder, frame);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return 0;
        if (received == AVERROR_INVALIDDATA)
            continue;
        if (received < 0)
            return received;
        const int used = use(frame);
        // Released before the result is looked at, so stopping early leaves no frame data held.
        av_frame_unref(frame);
        if (used != 0)
            return used;
    }
}

} // namespace lumifolio
