/*
 * Makes and inspects media files by running command-line tools, each through one helper that waits
 * for the tool and returns its output. A null text from that helper means failure, and the
 * functions built on it turn this into an empty path, false or an empty text. The makers create
 * the target's folder first.
 */
#include "support/phone_files.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace lumifolio {

namespace {

// Runs the tool with its arguments, never through a shell; its output, or a null text.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Error output joins the normal output, so the warning below can print the tool's complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The wait also fails when the program cannot start, or when it runs for more than two minutes
    // (120000 ms).
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(' ') << "failed:" << process.readAll();
        return QString();
    }
    // The added space keeps the text from being null when a tool succeeds without printing, since
    // callers test isNull().
    return QString::fromUtf8(process.readAll()) + QLatin1Char(' ');
}

} // namespace

QString makeHeic(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(255 * x / width, 255 * y / height, 128));
    }
    // heif-enc reads its picture from a file, so a PNG passes through a folder that is removed on
    // return.
    QTemporaryDir work;
    const QString png = work.filePath("picture.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(png) || run("heif-enc", {"-q", "60", png, "-o", path}).isNull())
        return QString();
    return path;
}

QString makeVideo(const QString &path, double seconds, int width, int height, const QStringList &codecArgs,
                  const QStringList &extraArgs)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString duration = QString::number(seconds);
    QStringList arguments = {"-y",
                             "-loglevel",
                             "error",
                             "-f",
                             "lavfi",
                             "-i",
                             QString("testsrc2=d=%1:s=%2x%3:r=25").arg(duration).arg(width).arg(height),
                             "-f",
                             "lavfi",
                             "-i",
                             QString("sine=d=%1:f=440").arg(duration)};
    // ffmpeg applies options to the file named after them, so these must follow both inputs and
    // precede the output path.
    arguments << codecArgs << extraArgs << path;
    return run("ffmpeg", arguments).isNull() ? QString() : path;
}

bool turnVideoForShowing(const QString &path)
{
    return !run("exiftool", {"-q", "-overwrite_original", "-Rotation=90", path}).isNull();
}

QStringList h264Args()
{
    return {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};
}

QStringList hevcArgs()
{
    return {"-c:v",   "libx265", "-preset",  "ultrafast", "-x265-params", "log-level=error",
            "-tag:v", "hvc1",    "-pix_fmt", "yuv420p",   "-c:a",         "aac"};
}

QString locationTags(const QString &path)
{
    const QString found = run(
        "exiftool",
        {"-q", "-q", "-s", "-ee", "-G", "-a", "-gps:all", "-location:all", "-GPSCoordinates", "-*:*ISO6709*", path});
    // Trimming removes the space run() adds, so a file without tags gives an empty text. A failed
    // run gives one too, with a warning logged.
    return found.trimmed();
}

} // namespace lumifolio
