#pragma once

#include <functional>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace lumifolio {

// Sends the packet (null: the end of the stream) to the decoder and hands each frame it has
// ready to use, which returns 0 to go on. A damaged packet is passed over: the frames around
// it still decode. 0; what use returned when it was not 0; or FFmpeg's error.
int decodePacket(AVCodecContext *decoder, const AVPacket *packet, AVFrame *frame,
                 const std::function<int(AVFrame *)> &use);

} // namespace lumifolio
