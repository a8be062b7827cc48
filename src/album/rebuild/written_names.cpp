/*
 * Collects names as hashes: inserts only append, and the first question after them sorts the
 * vector and drops repeats before a binary search.
 */
#include "album/rebuild/written_names.h"

#include "album/files/file_system_traits.h"
#include "album/rebuild/text_key.h"

#include <algorithm>

namespace lumifolio {

namespace {

quint64 keyOf(QStringView name, const FileSystemTraits &fileSystem)
{
    return fileSystem.ignoresCase ? textKeyOf(name.toString().toCaseFolded()) : textKeyOf(name);
}

} // namespace

void WrittenNames::insert(QStringView name, const FileSystemTraits &fileSystem)
{
    keys_.push_back(keyOf(name, fileSystem));
}

void WrittenNames::sort() const
{
    // Inserts only lengthen keys_, so equal sizes mean nothing came since the last sort. As
    // contains may sort, threads asking at once need a lock.
    if (sorted_ == keys_.size())
        return;
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    sorted_ = keys_.size();
}

bool WrittenNames::contains(QStringView name, const FileSystemTraits &fileSystem) const
{
    sort();
    return std::binary_search(keys_.cbegin(), keys_.cend(), keyOf(name, fileSystem));
}

} // namespace lumifolio
