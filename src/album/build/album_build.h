#pragma once

#include "album/files/file_system_traits.h"
#include "model/album_plan.h"
#include "model/album_request.h"

#include <QString>

#include <optional>

namespace lumifolio {

class BuildHost;

enum class BuildOutcome { Refused, Declined, Completed, Failed, Cancelled };

// Everything a build is asked with, taken as it was when Create Album was pressed: the window
// may go on while the build runs elsewhere.
struct BuildRequest {
    AlbumRequest album;
    QString programFolder; // where the navigation bitmaps are taken from
    // What the album's disk keeps of its files, when known beforehand (a test stands in for an
    // exFAT card so); learned from the disk otherwise.
    std::optional<FileSystemTraits> albumDisk = std::nullopt;
};

struct BuildResult {
    BuildOutcome outcome = BuildOutcome::Refused;
    // What the build worked out from the request: the album folder, among others. None when
    // it never began (Refused, Declined).
    std::optional<AlbumPlan> plan;
};

// The Create Album command: checks the request, asks before building into a folder that
// holds files, then lays out the album, copies the bitmaps and chosen files, writes the
// stylesheet and, from one scan of the photo tree, writes every page. The first copy or
// write that fails stops the build. Whoever asked applies the result: the build writes into
// nothing of theirs, so it may run on any thread.
BuildResult createAlbum(const BuildRequest &request, BuildHost &host);

} // namespace lumifolio
