#include "album/pages/photo_page_writer.h"

#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>

namespace lumifolio {

namespace {

// Photos per batch: enough that handing a batch over costs little beside composing it.
constexpr std::size_t BatchSize = 32;
// Batches composed or composing ahead of the one being written.
constexpr std::size_t BatchesAhead = 4;

} // namespace

PhotoPageWriter::PhotoPageWriter(BuildContext &build, const AlbumPlan &plan) : build_(build), plan_(plan)
{
    // As many as there are cores: a first build's writing thread mostly waits for the system,
    // and a rebuild's has little to write.
    composers_.setMaxThreadCount(QThread::idealThreadCount());
    gathering_.reserve(BatchSize);
}

PhotoPageWriter::~PhotoPageWriter()
{
    composers_.waitForDone();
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
    while (!composing_.empty())
        writeOldest();
}

void PhotoPageWriter::startComposing()
{
    using Composing = std::packaged_task<std::vector<ComposedPage>()>;
    auto batch = std::make_shared<Composing>([&plan = plan_, jobs = std::exchange(gathering_, {})] {
        std::vector<ComposedPage> pages;
        pages.reserve(2 * jobs.size());
        for (const PhotoPagesJob &job : jobs) {
            for (ComposedPage &page : composePhotoPages(plan, job))
                pages.push_back(std::move(page));
        }
        return pages;
    });
    gathering_.reserve(BatchSize);
    composing_.push_back(batch->get_future());
    composers_.start([batch] { (*batch)(); });
}

void PhotoPageWriter::writeOldest()
{
    const std::vector<ComposedPage> pages = composing_.front().get();
    composing_.pop_front();
    for (const ComposedPage &page : pages)
        writeComposedPage(build_, page);
}

} // namespace lumifolio
