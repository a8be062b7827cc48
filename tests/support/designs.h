#pragma once

#include "model/design_choices.h"

namespace lumifolio {

// A Serif design with every colour different, so that a colour written in another's place
// shows, and the background image given.
DesignChoices distinctDesign(const QString &backImage);

} // namespace lumifolio
