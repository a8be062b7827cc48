#pragma once

#include <QString>

namespace lumifolio {

// What the file pickers take, for the window's pickers and the command line alike.

// A background image is taken only when its name ends in "gif", letter case counting.
bool takenAsBackgroundImage(const QString &path);

// What a background image that is not taken lacks, for messages.
QString backgroundImageRequirement();

} // namespace lumifolio
