#include "build/known_contents.h"

#include <QHash>

namespace {

// Size and a 64-bit hash: a page that differs is told apart by its size nearly always, and
// otherwise by a hash whose chance to match by accident is far below anything that counts.
struct Digest {
    qsizetype size;
    size_t hash;
};

constexpr size_t Seed = 0x4c756d69666f6c69u;

QHash<QString, Digest> *known = nullptr;

} // namespace

KnownContentsScope::KnownContentsScope()
{
    known = new QHash<QString, Digest>();
}

KnownContentsScope::~KnownContentsScope()
{
    delete known;
    known = nullptr;
}

void RememberContent(const QString &path, const QByteArray &bytes)
{
    if (known)
        known->insert(path, Digest{bytes.size(), qHash(QByteArrayView(bytes), Seed)});
}

std::optional<bool> KnownToHold(const QString &path, const QByteArray &bytes)
{
    if (!known)
        return std::nullopt;
    const auto found = known->constFind(path);
    if (found == known->constEnd())
        return std::nullopt;
    return found->size == bytes.size() && found->hash == qHash(QByteArrayView(bytes), Seed);
}
