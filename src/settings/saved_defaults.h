#pragma once

#include <QString>
#include <QtGlobal>

namespace lumifolio {

class Registry;
struct DesignChoices;

// The saved design lives under HKEY_LOCAL_MACHINE in this key, as ten values: "BackImage"
// (text), the seven colours of designColours() (numbers 0x00BBGGRR), "Font" (text) and "Tips"
// (number, 1 to show the start-up tips).
extern const QString DefaultsKeyPath; // "SOFTWARE\\Lumifolio"

// Start-up and File > New: each value in order is read into its place (texts cut at a NUL);
// a value that cannot be read is written from the built-in design and its place left as it
// is, except that a missing "Font" gives the style "Sans-serif" and a missing "Tips" gives 1.
void loadDefaults(Registry &registry, DesignChoices &design, qint32 &showTips);

// Writes the design's values, each attempt made whatever became of the one before; whether all
// were written (the registry has told the user of each that was not). "Tips" is not written.
bool saveCurrentSettingsAsDefault(Registry &registry, const DesignChoices &design);

// Puts the built-in design in place and saves it; whether it was saved. The tips setting is
// left alone.
bool restoreOriginalDefaults(Registry &registry, DesignChoices &design);

// The command line's read-only view of the saved design: like loadDefaults, but nothing is
// written and missing values leave the design as it is.
void readSavedDesign(Registry &registry, DesignChoices &design);

} // namespace lumifolio
