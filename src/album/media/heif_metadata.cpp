#include "album/media/heif_metadata.h"

#include <QFile>
#include <QtEndian>

#include <libheif/heif.h>

#include <memory>
#include <vector>

namespace lumifolio {

namespace {

template <auto release> struct Releaser {
    template <typename T> void operator()(T *object) const { release(object); }
};

QByteArray blockOf(const heif_image_handle *handle, heif_item_id id)
{
    QByteArray block(qsizetype(heif_image_handle_get_metadata_size(handle, id)), Qt::Uninitialized);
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
    return offset < quint32(block.size() - 4) ? block.mid(4 + qsizetype(offset)) : QByteArray();
}

} // namespace

HeifMetadata heifMetadata(const QString &path)
{
    const std::unique_ptr<heif_context, Releaser<heif_context_free>> context(heif_context_alloc());
    if (heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle *rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image_handle, Releaser<heif_image_handle_release>> handle(rawHandle);
    const int count = heif_image_handle_get_number_of_metadata_blocks(handle.get(), nullptr);
    std::vector<heif_item_id> ids(size_t(count > 0 ? count : 0));
    heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), nullptr, ids.data(), count);
    HeifMetadata metadata;
    for (const heif_item_id id : ids) {
        const QByteArray type = heif_image_handle_get_metadata_type(handle.get(), id);
        const QByteArray contentType = heif_image_handle_get_metadata_content_type(handle.get(), id);
        if (type == "Exif" && metadata.exif.isEmpty())
            metadata.exif = tiffOfExifBlock(blockOf(handle.get(), id));
        else if (type == "mime" && contentType == "application/rdf+xml" && metadata.xmp.isEmpty())
            metadata.xmp = blockOf(handle.get(), id);
    }
    return metadata;
}

} // namespace lumifolio
