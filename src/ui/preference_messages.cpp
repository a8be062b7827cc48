/*
 * Turns the notices raised by the preferences into message boxes over the owner window, which is
 * null until setOwner is called.
 */
#include "ui/preference_messages.h"

#include "dialogs/dialogs.h"

namespace lumifolio {

void PreferenceMessages::saveFailed(const QString &title, const QString &text)
{
    dialogs_.message(owner_, {title, text, MessageIcon::Exclamation, MessageButtons::Ok});
}

void PreferenceMessages::fileNotUsed(const QString &text)
{
    warn(dialogs_, owner_, text);
}

} // namespace lumifolio
