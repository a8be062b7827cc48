// Writes the pages of a small album of a video and a Live Photo into a folder, composed by the
// program's own code, for check_video_pages.mjs to play in the browsers. The media (Photos/,
// Videos/) are made by the script that runs it.
//
// usage: compose_video_album ALBUM_FOLDER

#include "album/pages/photo_pages.h"
#include "album/pages/style_sheet.h"
#include "album/pages/video_script.h"
#include "album/pages/viewer_script.h"
#include "album/rebuild/build_context.h"
#include "model/album_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace lumifolio;

namespace {

AlbumPlan albumPlan(const QString &folder)
{
    AlbumPlan plan;
    plan.albumTitle = "Videos";
    plan.homePageName = "album.htm";
    plan.albumFolder = folder;
    plan.backColour = plan.contentBackground = plan.sectionBackground = "#FFFFFF";
    plan.titleForeground = plan.sectionForeground = plan.contentForeground = "#000000";
    plan.linkColour = "#0000FF";
    plan.fontFamily = "sans-serif";
    return plan;
}

PhotoPagesJob job(const QString &name, bool live, const QString &previous, const QString &next)
{
    PhotoPagesJob job;
    job.photo.photoFile = name + ".jpg";
    job.photo.section = "Trip";
    job.photo.title = name;
    job.photo.source = "Trip/" + name + (live ? ".HEIC" : ".MOV");
    job.photo.videoFile = name + ".mp4";
    job.photo.live = live;
    job.photo.videoSize = QSize(320, 240);
    job.previousPage = previous;
    job.nextPage = next;
    job.sectionPage = "Trip";
    job.captionSpan = R"(<span id="caption">A test pattern and a tone</span>)";
    return job;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: compose_video_album ALBUM_FOLDER\n";
        return 2;
    }
    const AlbumPlan plan = albumPlan(QDir(app.arguments().at(1)).absolutePath());
    for (const char *folder : {"Pages", "Styles", "Photos", "Videos"})
        QDir(plan.albumFolder).mkpath(QString::fromLatin1(folder));
    BuildContext build; // no build: files reached by their path
    writeStyleSheet(build, plan);
    writeViewerScript(build, plan);
    writeVideoScript(build, plan);
    for (const PhotoPagesJob &entry : {job("Clip", false, {}, "Live.htm"), job("Live", true, "Clip.htm", {})}) {
        for (const ComposedPage &page : composePhotoPages(plan, entry)) {
            if (!write(page.path, page.bytes)) {
                QTextStream(stderr) << "cannot write " << page.path << "\n";
                return 1;
            }
        }
    }
    return write(plan.albumFolder + "/album.htm", "<html><body>Home</body></html>\r\n") ? 0 : 1;
}
