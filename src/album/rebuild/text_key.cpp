/*
 * Hashes the string's own UTF-16 units, two bytes each, unconverted.
 */
#include "album/rebuild/text_key.h"

#include <xxhash.h>

namespace lumifolio {

quint64 textKeyOf(QStringView text)
{
    return XXH3_64bits(text.utf16(), size_t(text.size()) * sizeof(char16_t));
}

} // namespace lumifolio
