/*
 * Finds a planned photo's neighbours, paths and names in the album, and gives sections their page
 * names. The plan's lists refer to each other by index: a photo holds those of its folder, section
 * and video, and a section lists its photos' indexes in the order shown. Entries must therefore
 * keep their places once others refer to them.
 */
#include "album/scan/tree_plan.h"

#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "model/path_names.h"

namespace lumifolio {

namespace {

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start begins a hidden file's name, not an extension.
    return dot > 0 ? fileName.mid(dot) : QString();
}

} // namespace

QString TreePlan::pathOf(const PlannedPhoto &photo) const
{
    return pathInFolder(folders.at(photo.folder).path, photo.fileName);
}

const PlannedPhoto *TreePlan::previousInSection(const PlannedPhoto &photo) const
{
    if (photo.indexInSection == 0)
        return nullptr;
    return &photos.at(sections.at(photo.section).photos.at(photo.indexInSection - 1));
}

const PlannedPhoto *TreePlan::nextInSection(const PlannedPhoto &photo) const
{
    const QVector<qint32> &inSection = sections.at(photo.section).photos;
    if (photo.indexInSection + 1 >= inSection.size())
        return nullptr;
    return &photos.at(inSection.at(photo.indexInSection + 1));
}

qint32 TreePlan::sectionNamed(const QString &name)
{
    const auto found = sectionsByName_.constFind(name);
    if (found != sectionsByName_.constEnd())
        return *found;
    const auto section = qint32(sections.size());
    sections.append({name, freeSectionPageName(name), {}});
    sectionsByName_.insert(name, section);
    return section;
}

// A section takes two names at once, so both must be free: after Trip has taken "trip" and
// "triptn", a section TripTN is refused its own name.
QString TreePlan::freeSectionPageName(const QString &name)
{
    const auto isFree = [&](const QString &candidate) {
        const QString list = candidate.toCaseFolded(), thumbnails = list + QLatin1String("tn");
        return fitsFileName(candidate, ThumbnailPageEnding) && !takenSectionPages_.contains(list)
            && !takenSectionPages_.contains(thumbnails);
    };
    QString pageName = name;
    // Each try numbers the section's original name, not the last candidate, so numbers do not pile
    // up.
    for (int n = 2; !isFree(pageName); ++n)
        pageName = numberedName(name, n, ThumbnailPageEnding);
    takenSectionPages_.insert(pageName.toCaseFolded());
    takenSectionPages_.insert(pageName.toCaseFolded() + QLatin1String("tn"));
    return pageName;
}

QString PlannedPhoto::nameAsJpeg() const
{
    if (kind == PhotoKind::Jpeg)
        return fileName;
    return fileName.chopped(extensionOf(fileName).size()) + QLatin1String(".jpg");
}

QString TreePlan::videoPathOf(const PlannedPhoto &photo) const
{
    if (photo.video < 0)
        return QString();
    return photo.liveClip.isEmpty() ? pathOf(photo) : pathInFolder(folders.at(photo.folder).path, photo.liveClip);
}

QString videoNameOf(const PlannedPhoto &photo, const VideoFacts &video)
{
    // The album name ends in ".jpg" in either letter case, so four characters are its extension.
    return photo.albumName().chopped(4) + albumVideoExtension(video);
}

QString originalNameOf(const PlannedPhoto &photo)
{
    return photo.albumName().chopped(4) + extensionOf(photo.fileName).toLower();
}

QString titleFromFileName(const QString &fileName)
{
    qsizetype start = 0;
    // The dot sorts below "9" too: "0042.jpg" leaves only "jpg", too short for a title, while
    // "2019-05 Beach.jpg" gives "Beach".
    while (start < fileName.size() && fileName.at(start).unicode() <= '9')
        ++start;
    const QString rest = fileName.mid(start);
    const QString title = rest.size() > 4 ? rest.chopped(4) : QString();
    return title.isEmpty() ? QStringLiteral("No title") : title;
}

QString sourceInTree(const QString &photosFolder, const QString &photoPath)
{
    // A folder path ending in "/", such as the root, has its separator counted already.
    const qsizetype skip = photosFolder.endsWith(QLatin1Char('/')) ? photosFolder.size() : photosFolder.size() + 1;
    return photoPath.mid(skip);
}

} // namespace lumifolio
