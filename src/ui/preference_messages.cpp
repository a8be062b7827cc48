#include "ui/registry_messages.h"

#include "dialogs/dialogs.h"

namespace lumifolio {

void RegistryMessages::registryWarning(const QString &title, const QString &text)
{
    dialogs_.message(owner_, {title, text, MessageIcon::Exclamation, MessageButtons::Ok});
}

} // namespace lumifolio
