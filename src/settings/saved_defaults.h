#pragma once

#include <QtGlobal>

namespace lumifolio {

class Preferences;
struct DesignChoices;

// The saved design, as sixteen values of the preferences, in the order a load reads them:
// "BackImage" (text), the seven colours of designColours() (numbers 0x00BBGGRR), "Font"
// (text), the five options of designOptions() (numbers, 1 for on), "PhotoSize" (number) and
// "Tips" (number, 1 to show the start-up tips).

// Start-up and File > New: each value in order is read into its place; a value that cannot be
// read is written from the built-in design and its place left as it is, except that a missing
// "Font" gives the style "Sans-serif" and a missing "Tips" gives 1. A file that cannot be used
// is told of first, a damaged one moved aside.
void loadDefaults(Preferences &preferences, DesignChoices &design, qint32 &showTips);

// Saves the design's fifteen values (all but "Tips"), each attempt made whatever became of the
// one before; whether all were saved (the user has been told of each that was not).
bool saveCurrentSettingsAsDefault(Preferences &preferences, const DesignChoices &design);

// Puts the built-in design in place and saves it; whether it was saved. The tips setting is
// left alone.
bool restoreOriginalDefaults(Preferences &preferences, DesignChoices &design);

// The command line's read-only view of the saved design: like loadDefaults, but nothing is
// written and missing values leave the design as it is. A file that cannot be used is told of.
void readSavedDesign(Preferences &preferences, DesignChoices &design);

} // namespace lumifolio
