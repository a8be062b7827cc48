/*
 * Groups photo jobs into batches of 32, composes each batch on the pool and writes the results on
 * the calling thread, oldest batch first. add() starts a batch once it is full, then writes until
 * at most four remain. finish() has to follow the last add(), or a part-filled batch is never
 * composed.
 */
#include "album/pages/photo_page_writer.h"

#include "album/rebuild/build_context.h"

#include <utility>

namespace lumifolio {

namespace {

// Photos per batch: enough that handing a batch over costs little beside composing it.
constexpr std::size_t BatchSize = 32;
// Batches composed or composing ahead of the one being written.
constexpr std::size_t BatchesAhead = 4;

} // namespace

PhotoPageWriter::PhotoPageWriter(BuildContext &build, const AlbumPlan &plan)
    : build_(build), plan_(plan), composing_(build.pool)
{
    gathering_.reserve(BatchSize);
}

void PhotoPageWriter::add(PhotoPagesJob job)
{
    gathering_.push_back(std::move(job));
    if (gathering_.size() < BatchSize)
        return;
    startComposing();
    while (composing_.size() > BatchesAhead)
        writeOldest();
}

void PhotoPageWriter::finish()
{
    if (!gathering_.empty())
        startComposing();
    while (!composing_.isEmpty())
        writeOldest();
}

void PhotoPageWriter::startComposing()
{
    // The task owns its jobs, and gathering_ is left empty for the next batch; the plan is held by
    // reference and must outlive the task.
    composing_.start([&plan = plan_, jobs = std::exchange(gathering_, {})] {
        std::vector<ComposedPage> pages;
        // Two pages per photo: 32 jobs give 64.
        pages.reserve(2 * jobs.size());
        for (const PhotoPagesJob &job : jobs) {
            for (ComposedPage &page : composePhotoPages(plan, job))
                pages.push_back(std::move(page));
        }
        return pages;
    });
    gathering_.reserve(BatchSize);
}

void PhotoPageWriter::writeOldest()
{
    const std::vector<ComposedPage> pages = composing_.takeOldest();
    for (const ComposedPage &page : pages)
        writeComposedPage(build_, page);
}

} // namespace lumifolio
