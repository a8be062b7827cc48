#pragma once

namespace lumifolio {

// The JPEG markers the album's readers of JPEG files look for, by the byte after 0xff.
namespace JpegMarker {
inline constexpr unsigned char HuffmanTables = 0xc4;
inline constexpr unsigned char FirstRestart = 0xd0; // RST0; RST7 is FirstRestart + 7
inline constexpr unsigned char StartOfImage = 0xd8;
inline constexpr unsigned char EndOfImage = 0xd9;
inline constexpr unsigned char StartOfScan = 0xda;
inline constexpr unsigned char QuantisationTables = 0xdb;
inline constexpr unsigned char RestartInterval = 0xdd;
} // namespace JpegMarker

} // namespace lumifolio
