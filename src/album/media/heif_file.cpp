/*
 * Opens a file with libheif and returns its context with the primary image's handle, which stays
 * null when either step fails.
 */
#include "album/media/heif_file.h"

#include <QFile>

namespace lumifolio {

HeifPrimary openHeifPrimary(const QString &path)
{
    HeifPrimary primary{HeifContext(heif_context_alloc()), nullptr};
    if (heif_context_read_from_file(primary.context.get(), QFile::encodeName(path).constData(), nullptr).code
        != heif_error_Ok)
        return primary;
    // Owned by primary only once libheif reports success.
    heif_image_handle *handle = nullptr;
    if (heif_context_get_primary_image_handle(primary.context.get(), &handle).code == heif_error_Ok)
        primary.handle.reset(handle);
    return primary;
}

} // namespace lumifolio
