#pragma once

struct AVFrame;
struct SwsContext;

namespace lumifolio {

// Makes the scaler read the frame's colours by the matrix and range the frame declares
// (BT.601, BT.709, BT.2020, full or limited), and write
// them as sRGB pixels (toRgb) or as BT.709 limited-range YUV, what browsers assume of an
// untagged H.264 video.
void useFrameMatrix(SwsContext *scaler, const AVFrame *frame, bool toRgb);

// Whether the frame's colours are already as the encoder writes them: BT.709, limited range.
bool isBt709Limited(const AVFrame *frame);

} // namespace lumifolio
