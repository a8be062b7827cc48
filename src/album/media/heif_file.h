#pragma once

#include <QString>

#include <libheif/heif.h>

#include <memory>

namespace lumifolio {

// libheif's objects, each released by its own function when it goes.
template <auto release> struct HeifReleaser {
    template <typename T> void operator()(T *object) const { release(object); }
};
using HeifContext = std::unique_ptr<heif_context, HeifReleaser<heif_context_free>>;
using HeifHandle = std::unique_ptr<heif_image_handle, HeifReleaser<heif_image_handle_release>>;
using HeifImage = std::unique_ptr<heif_image, HeifReleaser<heif_image_release>>;
using HeifNclx = std::unique_ptr<heif_color_profile_nclx, HeifReleaser<heif_nclx_color_profile_free>>;

// The primary image of a HEIC, HEIF or AVIF file, and the file as libheif read it (released
// after the image).
struct HeifPrimary {
    HeifContext context;
    HeifHandle handle; // null when the file cannot be read
};

HeifPrimary openHeifPrimary(const QString &path);

} // namespace lumifolio
