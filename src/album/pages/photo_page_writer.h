#pragma once

#include "album/pages/page_text.h"
#include "album/pages/photo_pages.h"

#include "album/rebuild/work_in_order.h"

#include <vector>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;

// Writes the photos' pages in the order the plan gives them, and composes them meanwhile on the
// build's pool: the build's thread writes pages, mostly the system's work, while the next photos'
// pages are composed, so that a build on two cores does both at once. The pages are the same,
// byte for byte and in the same order, as if each were composed and written in turn. A few
// batches wait at most, whatever the album's size.
class PhotoPageWriter {
public:
    PhotoPageWriter(BuildContext &build, const AlbumPlan &plan);
    // Waits for the composing under way; pages not written by then are not written.
    ~PhotoPageWriter() = default;
    PhotoPageWriter(const PhotoPageWriter &) = delete;
    PhotoPageWriter &operator=(const PhotoPageWriter &) = delete;

    // Throws BuildFailure when a page of an earlier photo cannot be written.
    void add(PhotoPagesJob job);
    // Writes every page that waits.
    void finish();

private:
    void startComposing();
    void writeOldest();

    BuildContext &build_;
    const AlbumPlan &plan_;
    std::vector<PhotoPagesJob> gathering_;
    WorkInOrder<std::vector<ComposedPage>> composing_;
};

} // namespace lumifolio
