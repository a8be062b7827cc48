#pragma once

#include <QByteArray>

namespace lumifolio {

// How a photo's file is laid out, by its leading bytes, whatever its name says: phones name a
// HEIC ".jpg" when they share it, and a JPEG keeps ".heic" after an edit.
enum class PictureFormat {
    Jpeg,
    Heif,  // HEIC, HEIF, AVIF: an ISO BMFF file of an image brand
    Video, // MP4, MOV, 3GP, M4V (ISO BMFF of other brands), WebM and Matroska, AVI
    Other  // for Qt's readers to tell (PNG, WebP, ...), or no picture
};

// As many leading bytes as pictureFormatOf needs.
constexpr int PictureFormatHeadBytes = 64;

PictureFormat pictureFormatOf(const QByteArray &head);

} // namespace lumifolio
