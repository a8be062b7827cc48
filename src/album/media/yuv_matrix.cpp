#include "album/media/yuv_matrix.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace lumifolio {

void useFrameMatrix(SwsContext *scaler, const AVFrame *frame, bool toRgb)
{
    // swscale's SWS_CS_* numbers are those of AVColorSpace. A video that does not say is read
    // as players read it: HD as BT.709, smaller as BT.601. An HD one then goes to the encoder
    // as it is, and swscale only copies it.
    const int source = frame->colorspace != AVCOL_SPC_UNSPECIFIED ? int(frame->colorspace)
        : frame->height >= 720                                    ? SWS_CS_ITU709
                                                                  : SWS_CS_ITU601;
    const int sourceFull = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    sws_setColorspaceDetails(scaler, sws_getCoefficients(source), sourceFull, sws_getCoefficients(SWS_CS_ITU709),
                             toRgb ? 1 : 0, 0, 1 << 16, 1 << 16);
}

} // namespace lumifolio
