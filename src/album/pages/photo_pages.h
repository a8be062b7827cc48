#pragma once

#include "album/format/page_facts.h"
#include "album/pages/page_photo.h"
#include "album/pages/page_text.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <array>

namespace lumifolio {

struct AlbumPlan;
struct PlannedPhoto;
struct TreePlan;
class ExistingAlbum;

// What a photo's page and its slide-show twin show: the photo, its neighbours in its section
// and its caption. The pages are composed from it on any thread.
struct PhotoPagesJob {
    PagePhoto photo;
    QString previousPage; // page names; empty at the section's ends
    QString nextPage;
    QString sectionPage; // the section's page name
    // The caption cell, as the page holds it, and what a build reading the page back takes
    // for typed.
    QString captionSpan;
    QString typedCaption;
};

// The job of a photo of the plan that shows at the size shown, with what was typed into its
// page in the album being rebuilt (existing may be null). Reads the photo's own caption when
// the album takes it.
PhotoPagesJob photoPagesJob(const AlbumPlan &plan, const TreePlan &tree, const PlannedPhoto &photo, QSize shown,
                            const ExistingAlbum *existing);

// The photo's page in the Pages folder, then its twin. Touches nothing shared: safe on any
// thread.
std::array<ComposedPage, 2> composePhotoPages(const AlbumPlan &plan, const PhotoPagesJob &job);

} // namespace lumifolio
