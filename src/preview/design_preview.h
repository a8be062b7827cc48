#pragma once

#include <QString>

class QWidget;

namespace lumifolio {

class Dialogs;
struct DesignChoices;

// The Preview command: writes the preview page of the design and its
// bitmaps into a private temporary folder, shows them in the preview window until the user
// closes it, and removes the folder. A failure is told through the dialogs, with the file
// and the reason, and leaves no folder behind.
void showDesignPreview(QWidget *owner, Dialogs &dialogs, const DesignChoices &design, const QString &programFolder);

} // namespace lumifolio
