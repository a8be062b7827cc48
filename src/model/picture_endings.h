#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

namespace lumifolio {

// The endings, in lower case, of the names of the pictures other than JPEGs that an album
// takes: HEIF's first (HEIC, HEIF, AVIF), which browsers do not show, then PNG and WebP.
const std::array<QLatin1String, 6> &pictureEndings();

// Whether the name ends as one of them, in any letter case; heifOnly asks for HEIF's alone.
bool hasPictureEnding(const QString &name, bool heifOnly = false);

} // namespace lumifolio
