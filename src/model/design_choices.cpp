/*
 * Holds the tables that tie the stored name of a colour or option to its member in DesignChoices
 * and its member in AlbumPlan, along with the photo sizes on offer and the check of a size. Code
 * such as planAlbum walks the rows and copies through the member pointers, so it needs no list of
 * its own. Each table is built on the first call and shared by reference afterwards.
 */
#include "model/design_choices.h"

#include "model/album_plan.h"

#include <QStringList>

namespace lumifolio {

const std::vector<DesignColour> &designColours()
{
    // The two members of a row differ in type, a number and a text, so whoever copies through them
    // has to convert with toHtmlColour.
    static const std::vector<DesignColour> Colours = {
        {"BackColour", &DesignChoices::backColour, &AlbumPlan::backColour},
        {"TitleForeground", &DesignChoices::titleForeground, &AlbumPlan::titleForeground},
        {"SectionForeground", &DesignChoices::sectionForeground, &AlbumPlan::sectionForeground},
        {"SectionBackground", &DesignChoices::sectionBackground, &AlbumPlan::sectionBackground},
        {"LinkColour", &DesignChoices::linkColour, &AlbumPlan::linkColour},
        {"ContentForeground", &DesignChoices::contentForeground, &AlbumPlan::contentForeground},
        {"ContentBackground", &DesignChoices::contentBackground, &AlbumPlan::contentBackground},
    };
    return Colours;
}

const std::vector<DesignOption> &designOptions()
{
    // QT_TRANSLATE_NOOP only marks the texts for translation and leaves them in English, so the
    // table does not depend on the language in use when it is built. Rows that end without an
    // extra text have a null offHelp; Videos, the one option on by default, fills it.
    static const std::vector<DesignOption> Options = {
        {"Thumbnails", "thumbnails", QT_TRANSLATE_NOOP("DesignOption", "Make &Thumbnails"),
         QT_TRANSLATE_NOOP("DesignOption", "makes small copies of the photos that thumbnail pages load in a moment"),
         &DesignChoices::thumbnails, &AlbumPlan::thumbnails},
        {"CaptionsFromPhotos", "captions-from-photos", QT_TRANSLATE_NOOP("DesignOption", "Captions f&rom Photos"),
         QT_TRANSLATE_NOOP("DesignOption", "fills an empty caption with the photo's own (EXIF, IPTC or XMP)"),
         &DesignChoices::captionsFromPhotos, &AlbumPlan::captionsFromPhotos},
        {"Originals", "originals", QT_TRANSLATE_NOOP("DesignOption", "&Originals"),
         QT_TRANSLATE_NOOP("DesignOption", "also copies the untouched photos into Originals, linked from their pages"),
         &DesignChoices::originals, &AlbumPlan::originals},
        // The command line names the order with --order.
        {"OrderByDate", nullptr, QT_TRANSLATE_NOOP("DesignOption", "Order by &Date Taken"),
         QT_TRANSLATE_NOOP("DesignOption",
                           "orders the photos of a section by the date they were taken, then by file time and name"),
         &DesignChoices::orderByDate, &AlbumPlan::orderByDate},
        {"Videos", "videos", QT_TRANSLATE_NOOP("DesignOption", "&Videos"),
         QT_TRANSLATE_NOOP("DesignOption",
                           "puts the tree's videos in the album, each with its page; those browsers cannot play "
                           "are converted to H.264 MP4"),
         &DesignChoices::videos, &AlbumPlan::videos,
         QT_TRANSLATE_NOOP("DesignOption", "leaves the tree's videos out of the album")},
    };
    return Options;
}

const std::vector<int> &photoSizeChoices()
{
    // These are only the sizes on offer: isPhotoSize also takes others, such as 1000.
    static const std::vector<int> Sizes = {OriginalPhotoSize, 1280, 1600, 2048, 2560, 3840};
    return Sizes;
}

bool isPhotoSize(int longEdge)
{
    // Zero is tested apart because it lies below the lower bound: 0, 160 and 16384 pass, while
    // 159, 16385 and negative sizes do not.
    return longEdge == OriginalPhotoSize || (longEdge >= SmallestPhotoSize && longEdge <= LargestPhotoSize);
}

QString designColourNames(const QString &lastJoinedBy)
{
    QStringList names;
    for (const DesignColour &colour : designColours())
        names << QLatin1String(colour.name);
    // The last name is taken off before the join so that no comma precedes the joining word: given
    // "and", the text ends "ContentForeground and ContentBackground". takeLast needs a list that
    // is not empty, which the fixed table ensures.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QLatin1Char(' ') + lastJoinedBy + QLatin1Char(' ') + last;
}

} // namespace lumifolio
