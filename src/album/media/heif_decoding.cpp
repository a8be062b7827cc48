/*
 * Decodes the primary image of a HEIF-family file into a QImage and works out what its colour
 * values mean, without converting them: PQ and HLG samples come out still encoded, only labelled
 * as such. decodeHeif asks libheif for interleaved RGB laid out by the picture's depth and alpha,
 * and reads the colour while it still owns the decoded image. It then either lends the 8-bit
 * pixels to the QImage or spreads deeper ones into a new one. heifShownSize stops at the opened
 * handle and decodes no pixels.
 */
#include "album/media/heif_decoding.h"

#include "album/media/heif_file.h"

#include <QPointF>
#include <QRgba64>
#include <QtEndian>

#include <memory>
#include <utility>

namespace lumifolio {

namespace {

using Options = std::unique_ptr<heif_decoding_options, HeifReleaser<heif_decoding_options_free>>;

// The SDR curves of H.273 that Qt knows, or one close to it; BT.709's camera curve is shown
// as sRGB, as browsers show such pictures.
QColorSpace::TransferFunction sdrTransfer(heif_transfer_characteristics transfer, float &gamma)
{
    // Only the Gamma curves need a value; the others leave it at 0.
    gamma = 0;
    switch (transfer) {
    case heif_transfer_characteristic_linear:
        return QColorSpace::TransferFunction::Linear;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        gamma = 2.2f;
        return QColorSpace::TransferFunction::Gamma;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        gamma = 2.8f;
        return QColorSpace::TransferFunction::Gamma;
    default:
        return QColorSpace::TransferFunction::SRgb;
    }
}

// Settles PQ, HLG or SDR first, since that decides which curve the colour space gets.
PictureColour colourOfNclx(const heif_color_profile_nclx &nclx)
{
    PictureColour colour;
    if (nclx.transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2100_0_PQ)
        colour.transfer = PictureColour::Pq;
    if (nclx.transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2100_0_HLG)
        colour.transfer = PictureColour::Hlg;
    float gamma = 0;
    // PQ and HLG get a linear space: it describes the light toneMappedToSdr produces, not the
    // encoded samples in the image.
    const QColorSpace::TransferFunction curve = colour.transfer == PictureColour::Sdr
        ? sdrTransfer(nclx.transfer_characteristics, gamma)
        : QColorSpace::TransferFunction::Linear;
    // Unspecified primaries count as BT.709's, which sRGB shares, so a PQ picture without stated
    // primaries gets linear sRGB.
    const bool srgbPrimaries = nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5
        || nclx.color_primaries == heif_color_primaries_unspecified;
    if (srgbPrimaries && curve == QColorSpace::TransferFunction::SRgb)
        return colour; // sRGB itself: nothing to convert
    // Other primaries come from the chromaticities in the nclx: Display P3 with the sRGB curve,
    // say, gets its own white, red, green and blue points with SRgb and a gamma of 0.
    colour.space = srgbPrimaries
        ? QColorSpace(QColorSpace::Primaries::SRgb, curve, gamma)
        : QColorSpace(QPointF(nclx.color_primary_white_x, nclx.color_primary_white_y),
                      QPointF(nclx.color_primary_red_x, nclx.color_primary_red_y),
                      QPointF(nclx.color_primary_green_x, nclx.color_primary_green_y),
                      QPointF(nclx.color_primary_blue_x, nclx.color_primary_blue_y), curve, gamma);
    return colour;
}

// What the picture says of its colours: an ICC profile, or H.273 code points (nclx) in a box of
// its own or else in its coded data; sRGB when it says nothing.
PictureColour colourOf(const heif_image_handle *handle, const heif_image *decoded)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        // A profile that fails to read does not end the search: the nclx below gets its turn.
        if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
            return {PictureColour::Sdr, QColorSpace::fromIccProfile(icc)};
    }
    heif_color_profile_nclx *raw = nullptr;
    // The decoded image is asked only when the handle yields no nclx. Whichever call succeeds
    // allocates the profile, which HeifNclx then frees.
    if (heif_image_handle_get_nclx_color_profile(handle, &raw).code != heif_error_Ok
        && heif_image_get_nclx_color_profile(decoded, &raw).code != heif_error_Ok)
        return {};
    const HeifNclx nclx(raw);
    return colourOfNclx(*nclx);
}

void releaseImage(void *decoded)
{
    heif_image_release(static_cast<heif_image *>(decoded));
}

// The decoded 8-bit plane as it is, without a copy at full size: the QImage takes the decoded
// image over and releases it with its pixels.
QImage imageOver(HeifImage decoded, bool alpha)
{
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(decoded.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0)
        return {};
    // release() gives the image up to the QImage, which calls releaseImage once the last copy
    // sharing the pixels is gone; on the early return above, decoded still frees it. The stride is
    // passed because rows may be padded.
    return QImage(plane, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, releaseImage,
                  decoded.release());
}

// Deeper values (little endian, `bits` of 16 used) spread over 16 bits, in a QImage of its own.
QImage deepImageOf(const heif_image *decoded, bool alpha)
{
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0)
        return {};
    const int bits = heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved);
    // The highest value of the range maps to 65535: for 10 bits the factor is 65535 / 1023, about
    // 64.06, so 1023 becomes 65535 and 512 becomes 32800.
    const double spread = 65535.0 / double((1 << bits) - 1);
    const int channels = alpha ? 4 : 3;
    QImage image(width, height, alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const quint16 *>(plane + size_t(y) * size_t(stride));
        auto *out = reinterpret_cast<QRgba64 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += channels) {
            const auto value = [&](int c) { return quint16(qMin(65535.0, qFromLittleEndian(in[c]) * spread + 0.5)); };
            out[x] = QRgba64::fromRgba64(value(0), value(1), value(2), alpha ? value(3) : 65535);
        }
    }
    return image;
}

} // namespace

QSize heifShownSize(const QString &path)
{
    const HeifPrimary primary = openHeifPrimary(path);
    if (!primary.handle)
        return {};
    return {heif_image_handle_get_width(primary.handle.get()), heif_image_handle_get_height(primary.handle.get())};
}

HeifPicture decodeHeif(const QString &path)
{
    const HeifPrimary primary = openHeifPrimary(path);
    const heif_image_handle *handle = primary.handle.get();
    if (!handle)
        return {};
    // The build already decodes one photo per core: more threads per photo only contend.
    heif_context_set_max_decoding_threads(primary.context.get(), 1);
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle) > 8;
    // The layout asked for here must match the readers below: a 10-bit picture without alpha comes
    // as little-endian RRGGBB, six bytes a pixel, which deepImageOf steps through as three 16-bit
    // samples.
    const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    const Options options(heif_decoding_options_alloc());
    heif_image *rawImage = nullptr;
    if (heif_decode_image(handle, &rawImage, heif_colorspace_RGB, chroma, options.get()).code != heif_error_Ok)
        return {};
    HeifImage decoded(rawImage);
    HeifPicture picture;
    // Colour and warnings are read before the pixels are handed on: on the 8-bit path imageOver
    // takes decoded over and leaves it null here.
    picture.colour = colourOf(handle, decoded.get());
    // With room for no entries, libheif just returns how many warnings there are.
    picture.damaged = heif_image_get_decoding_warnings(decoded.get(), 0, nullptr, 0) > 0;
    picture.image = deep ? deepImageOf(decoded.get(), alpha) : imageOver(std::move(decoded), alpha);
    return picture;
}

} // namespace lumifolio
