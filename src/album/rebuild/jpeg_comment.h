#pragma once

#include <QByteArray>

namespace lumifolio {

// The comment a build puts into a JPEG it makes, just after the start of image and its JFIF
// segment, where it is found by reading no more than the file's start.

// Enough of a JPEG's start to hold the comment (JFIF segment, then the comment).
constexpr qsizetype CommentHeadBytes = 192;

// The JPEG with the comment put in its place; the bytes as they are when they are no JPEG.
QByteArray withComment(QByteArray jpeg, const QByteArray &text);

// The comment in the start of a JPEG; empty when there is none in its place.
QByteArray commentIn(const QByteArray &head);

} // namespace lumifolio
