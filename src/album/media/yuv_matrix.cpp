#include "album/media/yuv_matrix.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace lumifolio {

namespace {

// swscale's SWS_CS_* numbers are those of AVColorSpace. A video that does not say is read as
// players read it: HD as BT.709, smaller as BT.601.
int matrixOf(const AVFrame *frame)
{
    if (frame->colorspace != AVCOL_SPC_UNSPECIFIED)
        return int(frame->colorspace);
    return frame->height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

} // namespace

void useFrameMatrix(SwsContext *scaler, const AVFrame *frame, bool toRgb)
{
    const int sourceFull = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    sws_setColorspaceDetails(scaler, sws_getCoefficients(matrixOf(frame)), sourceFull,
                             sws_getCoefficients(SWS_CS_ITU709), toRgb ? 1 : 0, 0, 1 << 16, 1 << 16);
}

bool isBt709Limited(const AVFrame *frame)
{
    return matrixOf(frame) == SWS_CS_ITU709 && frame->color_range != AVCOL_RANGE_JPEG;
}

} // namespace lumifolio
