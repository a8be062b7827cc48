#pragma once

#include <QSize>
#include <QTransform>

struct AVStream;

namespace lumifolio {

// How a video is shown upright. Phones store what they film as the sensor saw it and say in a
// display matrix how to turn it; the album's poster frames and converted videos carry the
// turn in their pixels, since a JPEG or an encoder's output has nowhere to keep that matrix.

// The quarter turns and mirrors of the stream's display matrix, in picture coordinates (y
// down); the identity when it has none, or asks for an angle that is not a quarter turn.
QTransform uprightTurn(const AVStream *stream);

// The stream's pictures as they are stored, with non-square pixels (old camcorders) widened
// to square ones; before the turn.
QSize squarePixelSize(const AVStream *stream);

// What the stream shows: its square-pixel size, turned upright.
QSize shownSizeOf(const AVStream *stream);

// Whether the turn swaps width and height.
bool swapsSides(const QTransform &turn);

} // namespace lumifolio
