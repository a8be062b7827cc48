#include "ui/preference_messages.h"

#include "dialogs/dialogs.h"

namespace lumifolio {

void PreferenceMessages::saveFailed(const QString &title, const QString &text)
{
    dialogs_.message(owner_, {title, text, MessageIcon::Exclamation, MessageButtons::Ok});
}

} // namespace lumifolio
