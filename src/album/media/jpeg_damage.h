#pragma once

class QIODevice;

namespace lumifolio {

// Whether the picture data of a JPEG is damaged: the file ends before its end-of-image marker,
// bytes stray between its segments, or a restart marker is out of its place. Qt's reader decodes
// such a photo as far as it can and fills the rest, telling of it only in a warning for the
// terminal. Read from the device's current position; false for what is no JPEG.
bool jpegDataIsDamaged(QIODevice &jpeg);

// Turns off the warnings of Qt's JPEG reader, for every thread: the build names damaged photos
// itself (jpegDataIsDamaged), in its report rather than on the terminal.
void quietJpegReader();

} // namespace lumifolio
