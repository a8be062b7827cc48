#pragma once

#include <QImage>
#include <QSize>
#include <QVector>

namespace lumifolio {

// One decoded picture made into each of its copies' sizes (reducedTo). Each copy is resampled
// from the smallest picture at hand that is at least twice its size on both sides, a larger
// copy or else the decoded picture, so a thumbnail costs a few taps of a web copy rather than
// many of the photo. Which picture a size comes from depends on the sizes alone, never on
// which of them are asked for: a copy made alone is the same, pixel for pixel, as one made
// with the others.
class ReductionChain {
public:
    ReductionChain(QImage decoded, QVector<QSize> sizes);

    // The picture at sizes[index], made on the first asking (and the larger ones it comes from).
    QImage sized(int index);

private:
    int sourceOf(int index) const; // an index into the sizes, or -1 for the decoded picture

    QImage m_decoded;
    QVector<QSize> m_sizes;
    QVector<QImage> m_made;
};

} // namespace lumifolio
