#pragma once

#include "settings/registry.h"

class QWidget;

namespace lumifolio {

class Dialogs;

// Failures to save a default, told in a message box as the store reports them.
class RegistryMessages : public RegistryNotices {
public:
    explicit RegistryMessages(Dialogs &dialogs) : dialogs_(dialogs) {}
    void setOwner(QWidget *owner) { owner_ = owner; }
    void registryWarning(const QString &title, const QString &text) override;

private:
    Dialogs &dialogs_;
    QWidget *owner_ = nullptr;
};

} // namespace lumifolio
