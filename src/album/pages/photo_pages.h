#pragma once

#include "album/format/page_facts.h"
#include "album/pages/page_text.h"
#include "album/pages/walked_photo.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace lumifolio {

struct AlbumPlan;
struct WalkState;

// What a photo's page and its slide-show twin show, gathered where the walk's tables are:
// the photo, its neighbours in its section and its caption. The pages are composed from it
// on any thread.
struct PhotoPagesJob {
    WalkedPhoto photo;
    QString previousPage; // page names; empty at the section's ends
    QString nextPage;
    QString sectionPage; // the section's page name
    // The caption cell, as the page holds it, and what a build reading the page back takes
    // for typed.
    QString captionSpan;
    QString typedCaption;
};

// The photo's next position in its section, with its neighbours from the third pass's page
// names, and its caption; throws BuildFailure when its section was not met before.
PhotoPagesJob photoPagesJob(const AlbumPlan &plan, WalkState &walk, const WalkedPhoto &photo);

// The photo's page in the Pages folder, then its twin. Touches nothing shared: safe on any
// thread.
std::array<ComposedPage, 2> composePhotoPages(const AlbumPlan &plan, const PhotoPagesJob &job);

} // namespace lumifolio
