#pragma once

#include "settings/preferences.h"

namespace lumifolio {

// What the preferences tell the command line goes to standard error; the build goes on.
class TerminalNotices : public PreferenceNotices {
public:
    void saveFailed(const QString &title, const QString &text) override;
    void fileNotUsed(const QString &text) override;
};

} // namespace lumifolio
