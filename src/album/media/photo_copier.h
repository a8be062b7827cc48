#pragma once

#include "album/rebuild/work_in_order.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace lumifolio {

struct BuildContext;

// Copies photos of the tree into the album (copyPhotoOfTree) on the build's pool, one after
// another in the order given, while the photo stage goes on writing pages: both are mostly the
// system's work, which two cores then do at once. The copies go in batches: one piece of work
// per copy would cost a thread's wake-up for each of many small photos. A copy that fails stops
// the copying, and its failure is thrown on the build's thread by a later call. Of the build, a
// copy reads only what stays as it is while the stage lasts (the album's open folders and disk,
// the write mode and the folders found empty at the start) and the records of copies, which
// guard themselves. While the stage waits for copies, it asks stopRequested every tenth of a
// second: copies of large photos to a slow card can take minutes.
class PhotoCopier {
public:
    PhotoCopier(const BuildContext &build, std::function<bool()> stopRequested);
    // Copies not begun are not made; the one under way is finished first.
    ~PhotoCopier();
    PhotoCopier(const PhotoCopier &) = delete;
    PhotoCopier &operator=(const PhotoCopier &) = delete;

    // Waits while many copies wait already. Throws the failure of an earlier copy, or
    // BuildCancelled when a stop is requested meanwhile.
    void copy(const QString &photoPath, const QString &target);
    // Waits for every copy to be made; throws the failure of any, or BuildCancelled.
    void finish();

private:
    struct Copy {
        QString photoPath;
        QString target;
    };

    void startCopying();

    const BuildContext &build_;
    const std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<Copy> gathering_;
    WorkInOrder<void> copying_;
};

} // namespace lumifolio
