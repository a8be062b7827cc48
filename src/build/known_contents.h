#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What files of the album held when this build read them, before writing anything: a rebuild
// reads every old photo page for its captions, and need not read it again to see whether its
// new text is the same. Known only inside a scope, for one build.
class KnownContentsScope {
public:
    KnownContentsScope();
    ~KnownContentsScope();
    KnownContentsScope(const KnownContentsScope &) = delete;
    KnownContentsScope &operator=(const KnownContentsScope &) = delete;
};

// Remembers the whole content of a file just read; nothing outside a scope.
void RememberContent(const QString &path, const QByteArray &bytes);

// Whether the file held exactly these bytes when it was read; empty when it was not read.
std::optional<bool> KnownToHold(const QString &path, const QByteArray &bytes);
