/*
 * Encodes a QImage through libheif into a HEIC or AVIF file with the colours, orientation and
 * metadata a fixture asks for. The pixels are scaled into a libheif image, which is given its
 * colour profile and then encoded into a context. EXIF and XMP are attached to the encoded image's
 * handle. The path is written only in the last step, so a failure before it leaves the path
 * untouched.
 */
#include "support/heif_writer.h"

#include "album/media/heif_file.h"

#include <QFile>
#include <QRgba64>

#include <libheif/heif.h>

#include <memory>

namespace lumifolio {

namespace {

// The picture's pixels in the planes libheif takes: interleaved RGB(A), 8 bits, or 16-bit
// words holding `bitDepth` bits.
heif_image *heifImageOf(const HeifFixture &fixture)
{
    const QImage &image = fixture.image;
    const bool alpha = image.hasAlphaChannel(), deep = fixture.bitDepth > 8;
    // Above 8 bits a channel takes a little-endian 16-bit word. The choice must match how the loop
    // below stores values.
    const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image *out = nullptr;
    if (heif_image_create(image.width(), image.height(), heif_colorspace_RGB, chroma, &out).code != heif_error_Ok)
        return nullptr;
    heif_image_add_plane(out, heif_channel_interleaved, image.width(), image.height(), fixture.bitDepth);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(out, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    // Whatever the picture's own format, it is read as 16-bit channels that are not premultiplied,
    // so one scaling serves each depth.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA64);
    const int top = (1 << fixture.bitDepth) - 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgba64 *>(rgba.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint16 values[4] = {in[x].red(), in[x].green(), in[x].blue(), in[x].alpha()};
            for (int c = 0; c < channels; ++c) {
                // Scales 0..65535 to 0..top, adding half the divisor to round to the nearest: at
                // 10 bits top is 1023, and 32768 becomes 33554431 / 65535 = 512.
                const int value = (values[c] * top + 32767) / 65535;
                // The stride counts bytes, so the row is found on the byte pointer before it is
                // taken as words.
                if (deep)
                    reinterpret_cast<quint16 *>(plane + y * stride)[x * channels + c] = quint16(value);
                else
                    plane[y * stride + x * channels + c] = uint8_t(value);
            }
        }
    }
    return out;
}

heif_orientation orientationOf(int exifOrientation)
{
    // EXIF and libheif number the eight orientations alike, so a cast is enough; a value outside
    // them, such as 0 or 9, counts as upright.
    return exifOrientation >= 1 && exifOrientation <= 8 ? heif_orientation(exifOrientation) : heif_orientation_normal;
}

} // namespace

QString writeHeif(const HeifFixture &fixture, const QString &path)
{
    const HeifContext context(heif_context_alloc());
    heif_encoder *rawEncoder = nullptr;
    const heif_compression_format format = fixture.avif ? heif_compression_AV1 : heif_compression_HEVC;
    if (heif_context_get_encoder_for_format(context.get(), format, &rawEncoder).code != heif_error_Ok)
        return QStringLiteral("libheif has no %1 encoder here").arg(fixture.avif ? "AV1" : "HEVC");
    // Takes ownership only after the check above, so each later return releases the encoder.
    const std::unique_ptr<heif_encoder, HeifReleaser<heif_encoder_release>> encoder(rawEncoder);
    heif_encoder_set_lossy_quality(encoder.get(), 90);
    const HeifImage image(heifImageOf(fixture));
    if (!image)
        return QStringLiteral("cannot make the image");
    const HeifNclx nclx(heif_nclx_color_profile_alloc());
    heif_nclx_color_profile_set_color_primaries(nclx.get(), uint16_t(fixture.primaries));
    heif_nclx_color_profile_set_transfer_characteristics(nclx.get(), uint16_t(fixture.transfer));
    heif_nclx_color_profile_set_matrix_coefficients(nclx.get(), 6);
    nclx->full_range_flag = 1;
    // The image gets one description or the other: with an ICC profile, the fixture's primaries
    // and transfer are not set on it.
    if (fixture.icc.isEmpty())
        heif_image_set_nclx_color_profile(image.get(), nclx.get());
    else
        heif_image_set_raw_color_profile(image.get(), "prof", fixture.icc.constData(), size_t(fixture.icc.size()));
    const std::unique_ptr<heif_encoding_options, HeifReleaser<heif_encoding_options_free>> options(
        heif_encoding_options_alloc());
    // The turn is passed as an option, and the pixels keep the order they have in the QImage.
    options->image_orientation = orientationOf(fixture.orientation);
    // Its colours described in a colr box, as AVIF requires and cameras write.
    options->macOS_compatibility_workaround_no_nclx_profile = fixture.colourBox ? 0 : 1;
    heif_image_handle *rawHandle = nullptr;
    const heif_error encoded =
        heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), &rawHandle);
    if (encoded.code != heif_error_Ok)
        return QString::fromUtf8(encoded.message);
    const HeifHandle handle(rawHandle);
    // Metadata needs the handle of an encoded image, so it can be added only after the encoding
    // and must be in the context before it is written.
    if (!fixture.exif.isEmpty())
        heif_context_add_exif_metadata(context.get(), handle.get(), fixture.exif.constData(), int(fixture.exif.size()));
    if (!fixture.xmp.isEmpty())
        heif_context_add_XMP_metadata(context.get(), handle.get(), fixture.xmp.constData(), int(fixture.xmp.size()));
    const heif_error written = heif_context_write_to_file(context.get(), QFile::encodeName(path).constData());
    return written.code == heif_error_Ok ? QString() : QString::fromUtf8(written.message);
}

} // namespace lumifolio
