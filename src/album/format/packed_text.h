#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lumifolio {

// Text packed one after another in a block, for holding many names and fields compactly: each
// as its length in UTF-8 bytes, seven bits to a byte, and the bytes. unpackText reads the text
// at `at` and moves `at` past it; past the block's end, or where a length runs past it, it
// gives empty text and moves `at` to the end.
void packText(QByteArray &into, const QString &text);
QString unpackText(const QByteArray &from, qsizetype &at);
// The same text as the UTF-8 bytes in the block, for comparing without decoding.
QByteArrayView unpackBytes(const QByteArray &from, qsizetype &at);

} // namespace lumifolio
