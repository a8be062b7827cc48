#include "album/media/image_reduction.h"

#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lumifolio {

namespace {

// Weights in fixed point: 14 bits keep a sum of 255s with Lanczos' negative lobes well inside
// 32 bits and lose nothing visible against 8-bit samples.
constexpr int WeightBits = 14;
constexpr int32_t WeightOne = 1 << WeightBits;
constexpr int32_t Half = WeightOne / 2;
constexpr double Lobes = 3.0;

double lanczos3(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= Lobes)
        return 0.0;
    const double px = M_PI * x;
    return Lobes * std::sin(px) * std::sin(px / Lobes) / (px * px);
}

// For each pixel of a line resampled from `from` pixels to `to`: the first pixel it reads and
// the weights of `count` pixels from there. The weights of each sum to exactly one, so a flat
// colour stays exactly flat; beyond the picture's edges its outer pixels repeat. The count is
// even, a last weight of 0 added where needed, so that the weights go in pairs (see below).
struct Taps {
    int count = 0;
    QVector<int> first;
    QVector<int16_t> weights; // `count` for each pixel, one after the other
};

// Rounded to fixed point, with what rounding lost given to the largest weight.
void quantise(const QVector<double> &exact, double sum, int16_t *weights)
{
    int32_t total = 0;
    int largest = 0;
    for (int k = 0; k < exact.size(); ++k) {
        weights[k] = int16_t(std::lround(exact[k] / sum * WeightOne));
        total += weights[k];
        if (weights[k] > weights[largest])
            largest = k;
    }
    weights[largest] = int16_t(weights[largest] + WeightOne - total);
}

Taps tapsFor(int from, int to)
{
    Taps taps;
    taps.first.resize(to);
    if (from == to) { // the axis is kept: each pixel is the one in its place
        taps.count = 2;
        taps.weights.resize(qsizetype(to) * taps.count);
        for (int o = 0; o < to; ++o) {
            taps.first[o] = o;
            taps.weights[2 * o] = int16_t(WeightOne);
        }
        return taps;
    }
    const double scale = double(from) / to;
    const double stretch = std::max(scale, 1.0); // a reduction widens the filter over the source
    const double support = Lobes * stretch;
    const int reach = std::min(from, int(std::floor(2 * support)) + 1);
    taps.count = reach + reach % 2;
    taps.weights.resize(qsizetype(to) * taps.count);
    QVector<double> exact(taps.count);
    for (int o = 0; o < to; ++o) {
        const double centre = (o + 0.5) * scale - 0.5;
        const int lowest = int(std::ceil(centre - support));
        const int highest = int(std::floor(centre + support));
        const int first = std::clamp(lowest, 0, from - reach);
        exact.fill(0.0);
        double sum = 0;
        for (int j = lowest; j <= highest; ++j) {
            const double weight = lanczos3((j - centre) / stretch);
            exact[std::clamp(j, 0, from - 1) - first] += weight;
            sum += weight;
        }
        quantise(exact, sum, taps.weights.data() + qsizetype(o) * taps.count);
        taps.first[o] = first;
    }
    return taps;
}

inline uint8_t clampedSample(int32_t sum)
{
    return uint8_t(std::clamp(sum >> WeightBits, 0, 255));
}

// Two neighbouring weights as one 32-bit lane, the first in its low half, as _mm_madd_epi16
// pairs them with two 16-bit samples.
inline int32_t weightPair(const int16_t *weights)
{
    int32_t pair;
    std::memcpy(&pair, weights, sizeof pair);
    return pair;
}

// The source rows one row of the result reads, in the order of its weights. Where the weights
// were made even, the one added (weight 0) reads the last row again rather than beyond it.
QVarLengthArray<const uint8_t *, 64> rowsRead(const QImage &source, const Taps &taps, int y)
{
    QVarLengthArray<const uint8_t *, 64> rows(taps.count);
    for (int k = 0; k < taps.count; ++k)
        rows[k] = source.constScanLine(std::min(taps.first[y] + k, source.height() - 1));
    return rows;
}

// Bytes [start, end) of a row of the result of the pass in height.
void columnBytes(const QVarLengthArray<const uint8_t *, 64> &rows, const int16_t *weights, int start, int end,
                 uint8_t *into)
{
    for (int i = start; i < end; ++i) {
        int32_t sum = Half;
        for (int k = 0; k < rows.size(); ++k)
            sum += weights[k] * rows[k][i];
        into[i] = clampedSample(sum);
    }
}

#ifdef __SSE2__
// 16 bytes at a time: the bytes of two source rows interleaved into 16-bit lanes meet their
// two weights in one multiply-add; the packs at the end clamp to 0-255.
int columnBytesSse2(const QVarLengthArray<const uint8_t *, 64> &rows, const int16_t *weights, int rowBytes,
                    uint8_t *into)
{
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= rowBytes; i += 16) {
        __m128i sums[4] = {_mm_set1_epi32(Half), _mm_set1_epi32(Half), _mm_set1_epi32(Half), _mm_set1_epi32(Half)};
        for (int k = 0; k < rows.size(); k += 2) {
            const __m128i pair = _mm_set1_epi32(weightPair(weights + k));
            const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k] + i));
            const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k + 1] + i));
            const __m128i low = _mm_unpacklo_epi8(upper, lower);
            const __m128i high = _mm_unpackhi_epi8(upper, lower);
            sums[0] = _mm_add_epi32(sums[0], _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), pair));
            sums[1] = _mm_add_epi32(sums[1], _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), pair));
            sums[2] = _mm_add_epi32(sums[2], _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), pair));
            sums[3] = _mm_add_epi32(sums[3], _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), pair));
        }
        for (__m128i &sum : sums)
            sum = _mm_srai_epi32(sum, WeightBits);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]), _mm_packs_epi32(sums[2], sums[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(into + i), bytes);
    }
    return i;
}
#endif

// Row y of the picture resampled in height only, byte for byte (any layout of samples).
void columnPass(const QImage &source, const Taps &taps, int y, uint8_t *into)
{
    const auto rows = rowsRead(source, taps, y);
    const int16_t *weights = taps.weights.constData() + qsizetype(y) * taps.count;
    const int rowBytes = source.width() * (source.depth() / 8);
    int done = 0;
#ifdef __SSE2__
    done = columnBytesSse2(rows, weights, rowBytes, into);
#endif
    columnBytes(rows, weights, done, rowBytes, into);
}

// A row resampled in width, each of its pixels `Channels` bytes. The row holds one pixel more
// than the picture's width, for the weight added to make the count even.
template <int Channels> void rowPass(const uint8_t *from, const Taps &taps, uint8_t *into, int width)
{
    for (int o = 0; o < width; ++o) {
        const uint8_t *pixel = from + taps.first[o] * Channels;
        const int16_t *weights = taps.weights.constData() + qsizetype(o) * taps.count;
        int32_t sums[Channels];
        std::fill_n(sums, Channels, Half);
        for (int k = 0; k < taps.count; ++k, pixel += Channels)
            for (int c = 0; c < Channels; ++c)
                sums[c] += weights[k] * pixel[c];
        for (int c = 0; c < Channels; ++c)
            into[o * Channels + c] = clampedSample(sums[c]);
    }
}

#ifdef __SSE2__
// Four channels a pixel, two pixels at a time: their samples paired channel by channel into
// 16-bit lanes meet the two weights in one multiply-add.
template <> void rowPass<4>(const uint8_t *from, const Taps &taps, uint8_t *into, int width)
{
    const __m128i zero = _mm_setzero_si128();
    for (int o = 0; o < width; ++o) {
        const uint8_t *pixel = from + taps.first[o] * 4;
        const int16_t *weights = taps.weights.constData() + qsizetype(o) * taps.count;
        __m128i sum = _mm_set1_epi32(Half);
        for (int k = 0; k < taps.count; k += 2, pixel += 8) {
            const __m128i two = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(pixel)), zero);
            const __m128i paired = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(paired, _mm_set1_epi32(weightPair(weights + k))));
        }
        sum = _mm_srai_epi32(sum, WeightBits);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sum, sum), zero);
        const int32_t samples = _mm_cvtsi128_si32(bytes);
        std::memcpy(into + o * 4, &samples, 4);
    }
}
#endif

// The picture in a format whose bytes can be filtered as they are: one byte a channel, and
// where there is a fourth, it is opaque.
QImage inFilterableFormat(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
        return image;
    default:
        return image.convertToFormat(QImage::Format_RGB32);
    }
}

} // namespace

QImage reducedTo(const QImage &image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    const QImage source = inFilterableFormat(image);
    const int channels = source.depth() / 8;
    const Taps columns = tapsFor(source.height(), size.height());
    const Taps rows = tapsFor(source.width(), size.width());
    QImage reduced(size, source.format());
    if (reduced.isNull())
        return {};
    QVector<uint8_t> line(qsizetype(source.width() + 1) * channels);
    for (int y = 0; y < size.height(); ++y) {
        columnPass(source, columns, y, line.data());
        uint8_t *into = reduced.scanLine(y);
        if (channels == 1)
            rowPass<1>(line.constData(), rows, into, size.width());
        else if (channels == 3)
            rowPass<3>(line.constData(), rows, into, size.width());
        else
            rowPass<4>(line.constData(), rows, into, size.width());
    }
    return reduced;
}

} // namespace lumifolio
