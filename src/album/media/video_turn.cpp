#include "album/media/video_turn.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <cmath>

namespace lumifolio {

namespace {

// -1, 0 or 1 when the 16.16 fixed-point value is one of those, else 2.
int unitOf(int32_t fixed)
{
    const double value = fixed / 65536.0;
    const double rounded = std::round(value);
    return std::abs(value - rounded) < 0.01 && std::abs(rounded) <= 1 ? int(rounded) : 2;
}

} // namespace

QTransform uprightTurn(const AVStream *stream)
{
    size_t size = 0;
    const auto *matrix =
        reinterpret_cast<const int32_t *>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size));
    if (!matrix || size < 9 * sizeof(int32_t))
        return {};
    // x' = a x + c y, y' = b x + d y (libavutil/display.h): a turn or a mirror has one unit in
    // each row and column.
    const int a = unitOf(matrix[0]), b = unitOf(matrix[1]), c = unitOf(matrix[3]), d = unitOf(matrix[4]);
    const bool straight = std::abs(a) == 1 && std::abs(d) == 1 && b == 0 && c == 0;
    const bool across = std::abs(b) == 1 && std::abs(c) == 1 && a == 0 && d == 0;
    if (!straight && !across)
        return {};
    return QTransform(a, b, c, d, 0, 0);
}

QSize squarePixelSize(const AVStream *stream)
{
    const AVCodecParameters *codec = stream->codecpar;
    AVRational aspect = stream->sample_aspect_ratio.num > 0 ? stream->sample_aspect_ratio : codec->sample_aspect_ratio;
    if (aspect.num <= 0 || aspect.den <= 0)
        aspect = {1, 1};
    const int width = int(std::lround(codec->width * av_q2d(aspect)));
    return {width, codec->height};
}

bool swapsSides(const QTransform &turn)
{
    return turn.m11() == 0;
}

QSize shownSizeOf(const AVStream *stream)
{
    const QSize stored = squarePixelSize(stream);
    return swapsSides(uprightTurn(stream)) ? stored.transposed() : stored;
}

} // namespace lumifolio
