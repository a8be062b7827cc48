#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace lumifolio {

// What a chosen cover photo or sound holds, by its leading bytes, whatever its name says: the
// build copies it into the album for every viewer to load.

// As many leading bytes as any format below needs to be known by.
constexpr qint64 KindHeadBytes = 64 * 1024;

// A JPEG, PNG, GIF, WebP, BMP, HEIC, HEIF or AVIF picture.
bool startsLikePicture(const QByteArray &head);

// A WAV, MP3 (ID3 or an MPEG frame), AAC (ADTS), Ogg, FLAC, MIDI, AIFF or M4A sound.
bool startsLikeSound(const QByteArray &head);

} // namespace lumifolio
