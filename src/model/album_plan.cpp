/*
 * Turns a request into the finished values that a build reads. planAlbum copies the plain fields,
 * cuts names and the album folder out of the paths, and leaves the design to takeDesignValues. All
 * of it is work on text and numbers: no file is opened or looked for.
 */
#include "model/album_plan.h"

#include "model/picture_endings.h"

#include "model/album_request.h"
#include "model/font_style.h"
#include "model/html_colour.h"
#include "model/path_names.h"

namespace lumifolio {

namespace {

// The design as the pages write it, in the fixed order: background image, colours, font, then
// the options.
void takeDesignValues(AlbumPlan &plan, const DesignChoices &design)
{
    plan.backImagePath = design.backImage;
    plan.backImageName = nameAfterLastSeparator(design.backImage);
    // Each table row pairs a member of the design with one of the plan, so a colour or option
    // added to its table is carried over without a new line here. The photo size has no row and is
    // copied by itself.
    for (const DesignColour &colour : designColours())
        plan.*colour.setting = toHtmlColour(design.*colour.value);
    plan.fontFamily = fontFamilyFor(design.fontStyle);
    for (const DesignOption &option : designOptions())
        plan.*option.setting = design.*option.value;
    plan.photoSize = design.photoSize;
}

} // namespace

bool AlbumPlan::coverIsConverted() const
{
    return hasPictureEnding(coverPhotoPath, true);
}

AlbumPlan planAlbum(const AlbumRequest &request)
{
    AlbumPlan plan;
    plan.albumTitle = request.albumTitle;
    plan.photosFolder = request.photosFolder;
    plan.homePagePath = request.homePagePath;
    plan.homePageName = nameAfterLastSeparator(request.homePagePath);
    plan.albumFolder = folderBeforeLastSeparator(request.homePagePath);
    plan.coverPhotoPath = request.coverPhotoPath;
    plan.coverPhotoName = nameAfterLastSeparator(request.coverPhotoPath);
    // Reads coverPhotoPath, so that must be set first. Every HEIF ending starts with a dot, so
    // lastIndexOf finds one: "IMG_1.HEIC" becomes "IMG_1.jpg", while "IMG_1.png" keeps its name.
    if (plan.coverIsConverted())
        plan.coverPhotoName =
            plan.coverPhotoName.left(plan.coverPhotoName.lastIndexOf(QLatin1Char('.'))) + QLatin1String(".jpg");
    plan.soundPath = request.soundPath;
    plan.soundName = nameAfterLastSeparator(request.soundPath);
    plan.loopSound = request.loopSound;
    plan.coverPageOnly = request.coverPageOnly;
    takeDesignValues(plan, request.design);
    plan.fullBuild = request.fullBuild;
    plan.removeStale = request.removeStale;
    return plan;
}

} // namespace lumifolio
