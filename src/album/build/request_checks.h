#pragma once

#include "album/host/build_host.h"

#include <QString>

#include <optional>

namespace lumifolio {

struct AlbumPlan;

// Why a Create Album request is refused before anything is asked or written, and the box
// the user should look at next.
struct Refusal {
    QString message;
    FormField focus;
};

std::optional<Refusal> refusalOf(const AlbumPlan &plan);

// Where the album folder lies inside the photo tree, the path by which the scan would meet
// it; empty otherwise.
QString albumFolderInsideTree(const AlbumPlan &plan);

} // namespace lumifolio
