#pragma once

#include "settings/preferences.h"

class QWidget;

namespace lumifolio {

class Dialogs;

// Failures to save a default, and a preferences file set aside, told in a message box as the
// preferences report them.
class PreferenceMessages : public PreferenceNotices {
public:
    explicit PreferenceMessages(Dialogs &dialogs) : dialogs_(dialogs) {}
    void setOwner(QWidget *owner) { owner_ = owner; }
    void saveFailed(const QString &title, const QString &text) override;
    void fileNotUsed(const QString &text) override;

private:
    Dialogs &dialogs_;
    QWidget *owner_ = nullptr;
};

} // namespace lumifolio
