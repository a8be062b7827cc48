#pragma once

#include <QString>

#include <functional>

namespace lumifolio {

// The folder named for a new album may not exist yet. It is made, with the folders above it,
// when the user agrees: ask puts a Yes/No question and gives true for Yes; warn tells why the
// folder could not be made. True when the folder exists at the end.
bool makeMissingFolder(const QString &folder, const std::function<bool(const QString &)> &ask,
                       const std::function<void(const QString &)> &warn);

} // namespace lumifolio
