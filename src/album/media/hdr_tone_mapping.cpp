#include "album/media/hdr_tone_mapping.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumifolio {

namespace {

// Diffuse white of HDR pictures, in nits (ITU-R BT.2408): it becomes SDR white.
constexpr double ReferenceWhite = 203.0;
// Light below this share of SDR white is kept as it is; above, it rolls off towards the peak.
constexpr double Knee = 0.75;
// Luminance weights of the BT.2020 primaries HDR is graded in; near enough for P3.
constexpr double WeightRed = 0.2627, WeightGreen = 0.6780, WeightBlue = 0.0593;

// SMPTE ST 2084: a value to nits.
double pqToNits(double value)
{
    constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128, c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32,
                     c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(value, 1 / m2);
    return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

// ARIB STD-B67 (HLG): a value to scene light, 0..1.
double hlgToScene(double value)
{
    constexpr double a = 0.17883277, b = 1 - 4 * a, c = 0.55991073;
    return value <= 0.5 ? value * value / 3 : (std::exp((value - c) / a) + b) / 12;
}

// Each 16-bit value's light as a share of diffuse white. For HLG the light is the scene's; its
// display's gamma (on a 1000-nit screen) is applied per pixel, by its luminance.
std::vector<float> lightTable(PictureColour::Transfer transfer)
{
    std::vector<float> table(65536);
    for (size_t v = 0; v < table.size(); ++v) {
        const double value = double(v) / 65535;
        table[v] = float(transfer == PictureColour::Pq ? pqToNits(value) / ReferenceWhite : hlgToScene(value));
    }
    return table;
}

// Extended Reinhard above the knee: slope 1 at the knee, the peak to 1.
double rolledOff(double luminance, double peak)
{
    if (luminance <= Knee || peak <= 1)
        return luminance;
    const double over = (luminance - Knee) / (1 - Knee), overPeak = (peak - Knee) / (1 - Knee);
    return Knee + (1 - Knee) * over * (1 + over / (overPeak * overPeak)) / (1 + over);
}

struct Light {
    double red, green, blue;
    double luminance() const { return WeightRed * red + WeightGreen * green + WeightBlue * blue; }
};

quint16 toUnit16(double share)
{
    return quint16(std::lround(std::clamp(share, 0.0, 1.0) * 65535));
}

} // namespace

QImage toneMappedToSdr(const QImage &hdr, PictureColour::Transfer transfer, const QColorSpace &linearSpace)
{
    const QImage source = hdr.convertToFormat(QImage::Format_RGBX64);
    const std::vector<float> table = lightTable(transfer);
    // Worked out again in the second pass rather than kept: a full-size picture's light would
    // take gigabytes.
    const auto lightAt = [&](QRgba64 value) {
        Light light{table[value.red()], table[value.green()], table[value.blue()]};
        if (transfer == PictureColour::Hlg) { // the OOTF of BT.2100 for a 1000-nit screen
            const double scale = 1000 / ReferenceWhite * std::pow(std::max(light.luminance(), 1e-6), 0.2);
            light = {light.red * scale, light.green * scale, light.blue * scale};
        }
        return light;
    };
    double peak = 0;
    for (int y = 0; y < source.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgba64 *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            peak = std::max(peak, lightAt(row[x]).luminance());
    }
    QImage mapped(source.size(), QImage::Format_RGBX64);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgba64 *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgba64 *>(mapped.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const Light light = lightAt(in[x]);
            const double luminance = light.luminance();
            const double scale = luminance > 0 ? rolledOff(luminance, peak) / luminance : 0;
            out[x] = QRgba64::fromRgba64(toUnit16(light.red * scale), toUnit16(light.green * scale),
                                         toUnit16(light.blue * scale), 65535);
        }
    }
    mapped.setColorSpace(linearSpace);
    return mapped;
}

} // namespace lumifolio
