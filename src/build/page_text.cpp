#include "build/page_text.h"

#include "build/build_failure.h"

#include <QFile>

namespace {

void writeFile(const QString &path, const PageText &page, QIODevice::OpenMode mode)
{
    QFile file(path);
    const QByteArray bytes = page.text().toUtf8();
    if (!file.open(mode) || file.write(bytes) != bytes.size() || !file.flush())
        throw BuildFailure{QStringLiteral("Could not write %1: %2").arg(path, file.errorString())};
}

} // namespace

PageText &PageText::add(const QString &piece)
{
    text_ += piece;
    return *this;
}

PageText &PageText::line(const QString &piece)
{
    text_ += piece;
    text_ += QLatin1String("\r\n");
    return *this;
}

void WriteNewFile(const QString &path, const PageText &page)
{
    writeFile(path, page, QIODevice::WriteOnly | QIODevice::Truncate);
}

void AppendToFile(const QString &path, const PageText &page)
{
    writeFile(path, page, QIODevice::WriteOnly | QIODevice::Append);
}
