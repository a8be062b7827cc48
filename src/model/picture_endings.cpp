/*
 * Recognises pictures by the ending of their names, from one ordered list.
 */
#include "model/picture_endings.h"

#include <algorithm>

namespace lumifolio {

namespace {

// Counts the HEIF endings at the front of the list. A new one must go before ".png" and raise this
// number, or heifOnly would stop short of it.
constexpr std::size_t HeifEndings = 4;

} // namespace

const std::array<QLatin1String, 6> &pictureEndings()
{
    static const std::array<QLatin1String, 6> Endings = {QLatin1String(".heic"), QLatin1String(".heif"),
                                                         QLatin1String(".hif"),  QLatin1String(".avif"),
                                                         QLatin1String(".png"),  QLatin1String(".webp")};
    return Endings;
}

bool hasPictureEnding(const QString &name, bool heifOnly)
{
    const auto &endings = pictureEndings();
    const auto end = heifOnly ? endings.begin() + HeifEndings : endings.end();
    // "a.HIF" matches either way, "a.png" only when heifOnly is false.
    return std::any_of(endings.begin(), end,
                       [&name](QLatin1String ending) { return name.endsWith(ending, Qt::CaseInsensitive); });
}

} // namespace lumifolio
