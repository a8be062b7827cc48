/*
 * Collects the EXIF and XMP blocks attached to a HEIF-family file's primary image. heifMetadata
 * lists the block ids, tells the blocks apart by type, and fetches those it wants through blockOf;
 * EXIF also loses its leading offset in tiffOfExifBlock.
 */
#include "album/media/heif_metadata.h"

#include "album/media/heif_file.h"

#include <QtEndian>

#include <vector>

namespace lumifolio {

namespace {

QByteArray blockOf(const heif_image_handle *handle, heif_item_id id)
{
    QByteArray block(qsizetype(heif_image_handle_get_metadata_size(handle, id)), Qt::Uninitialized);
    // The buffer starts uninitialised, so a failed read must return an empty array instead.
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    return block;
}

// A HEIF's EXIF block starts with the offset of the TIFF header after those four bytes.
QByteArray tiffOfExifBlock(const QByteArray &block)
{
    if (block.size() < 4)
        return {};
    const quint32 offset = qFromBigEndian<quint32>(block.constData());
    // With an offset of 6, as when "Exif" and two zero bytes come first, the TIFF starts at byte
    // 10. An offset at or past the end gives nothing.
    return offset < quint32(block.size() - 4) ? block.mid(4 + qsizetype(offset)) : QByteArray();
}

} // namespace

HeifMetadata heifMetadata(const QString &path)
{
    const HeifPrimary primary = openHeifPrimary(path);
    const heif_image_handle *handle = primary.handle.get();
    if (!handle)
        return {};
    const int count = heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
    std::vector<heif_item_id> ids(size_t(count > 0 ? count : 0));
    heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), count);
    HeifMetadata metadata;
    for (const heif_item_id id : ids) {
        const QByteArray type = heif_image_handle_get_metadata_type(handle, id);
        const QByteArray contentType = heif_image_handle_get_metadata_content_type(handle, id);
        // The first block that yields bytes wins; an empty result lets a later one try.
        if (type == "Exif" && metadata.exif.isEmpty())
            metadata.exif = tiffOfExifBlock(blockOf(handle, id));
        else if (type == "mime" && contentType == "application/rdf+xml" && metadata.xmp.isEmpty())
            metadata.xmp = blockOf(handle, id);
    }
    return metadata;
}

} // namespace lumifolio
