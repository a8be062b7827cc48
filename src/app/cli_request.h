#pragma once

#include "model/album_request.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumifolio {

// "lumifolio-cli build" as the window would see it: the boxes filled and the fields set the
// way the pickers set them.
struct CliRequest {
    AlbumRequest album;
    bool answerYes = false;
    bool quiet = false;
    bool progressOnPipe = false;
    bool verbose = false; // names the files left out
};

// Arguments after "build". On a usage error the result is empty and usageError says why; a
// path that a picker would not have taken gives pickerRefusal instead.
struct CliParse {
    std::optional<CliRequest> request;
    QString usageError;
    QString pickerRefusal;
};
CliParse parseBuildArguments(const QStringList &arguments, const DesignChoices &defaults);

QString cliUsage();

} // namespace lumifolio
