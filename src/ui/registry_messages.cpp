/*
 * Shows a registry warning as an exclamation box with a single OK button.
 */
#include "ui/registry_messages.h"

#include "ui/dialogs.h"

void RegistryMessages::registryWarning(const QString &title, const QString &text)
{
    dialogs_.message(owner_, {title, text, MessageIcon::Exclamation, MessageButtons::Ok});
}
