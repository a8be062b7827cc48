#pragma once

#include <QStringView>
#include <QtGlobal>

namespace lumifolio {

// The 64-bit key a name or path is found by in the rebuild's tables: XXH3 of its UTF-16, the
// same in every build, where qHash mixes in a seed of its own for each process.
quint64 textKeyOf(QStringView text);

} // namespace lumifolio
