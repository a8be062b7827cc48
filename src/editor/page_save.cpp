#include "editor/page_save.h"

#include <QSaveFile>

PhotoPagePaths PathsOfPhotoPage(const QUrl &address)
{
    if (!address.isLocalFile())
        return {};
    const QString page = address.toLocalFile();
    return {page, page.chopped(4) + QStringLiteral("$H.htm")};
}

bool WritePageAtomically(const QString &path, const QString &markup)
{
    QSaveFile file(path);
    const QByteArray bytes = (markup + QStringLiteral("\r\n")).toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
