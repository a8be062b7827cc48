/*
 * Gets the text for an error number from Qt.
 */
#include "model/system_reason.h"

namespace lumifolio {

QString systemReason(int error)
{
    return qt_error_string(error);
}

} // namespace lumifolio
