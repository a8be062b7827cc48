/*
 * Resamples one decoded picture to a list of sizes, working down recursively through intermediate
 * sizes and keeping each result for later calls.
 */
#include "album/media/reduction_chain.h"

#include "album/media/image_reduction.h"

#include <utility>

namespace lumifolio {

namespace {

bool atLeastTwice(QSize larger, QSize smaller)
{
    return larger.width() >= 2 * smaller.width() && larger.height() >= 2 * smaller.height();
}

qint64 area(QSize size)
{
    return qint64(size.width()) * size.height();
}

} // namespace

ReductionChain::ReductionChain(QImage decoded, QVector<QSize> sizes)
    : m_decoded(std::move(decoded)), m_sizes(std::move(sizes)), m_made(m_sizes.size())
{}

int ReductionChain::sourceOf(int index) const
{
    const QSize size = m_sizes[index];
    int source = -1;
    for (int other = 0; other < m_sizes.size(); ++other) {
        const QSize candidate = m_sizes[other];
        // With 1600x1200, 186x140 and 93x70 from a larger decode, 93x70 comes from 186x140. A
        // candidate as large as the decoded picture gains nothing and is passed over.
        if (atLeastTwice(candidate, size) && area(candidate) < area(m_decoded.size())
            && (source < 0 || area(candidate) < area(m_sizes[source])))
            source = other;
    }
    return source;
}

QImage ReductionChain::sized(int index)
{
    QImage &made = m_made[index];
    if (!made.isNull())
        return made;
    const QSize size = m_sizes[index];
    if (size == m_decoded.size())
        return made = m_decoded;
    const int source = sourceOf(index);
    // The recursion ends because each source is at least twice as large on both sides; m_made is
    // never resized, so the reference stays valid meanwhile.
    made = reducedTo(source < 0 ? m_decoded : sized(source), size);
    return made;
}

} // namespace lumifolio
