#include "settings/saved_defaults.h"

#include "model/design_choices.h"
#include "settings/preferences_keys.h"

namespace lumifolio {

namespace {

DesignChoices builtInDesign()
{
    DesignChoices design;
    design.fontStyle = QStringLiteral("Sans-serif");
    return design;
}

// Whatever number was stored, a colour stays a colour.
quint32 colourFrom(qint32 number)
{
    return quint32(number) & 0xFFFFFF;
}

// Reads saved values; with writeMissing, a value that cannot be read is written from the
// built-in design (whether that works is not looked at: the caller goes on with its own value).
class SavedValues {
public:
    SavedValues(Preferences &preferences, bool writeMissing) : preferences_(preferences), writeMissing_(writeMissing) {}

    template <typename T> std::optional<T> value(Setting<T> setting, const T &builtIn)
    {
        const std::optional<T> value = preferences_.value(setting);
        if (!value && writeMissing_)
            preferences_.set(setting, builtIn);
        return value;
    }

private:
    Preferences &preferences_;
    bool writeMissing_;
};

// The design values in their stored order; false when the font could not be read.
bool readDesign(SavedValues &saved, DesignChoices &design)
{
    const DesignChoices builtIn = builtInDesign();
    if (const auto backImage = saved.value(PreferenceKey::BackImage, builtIn.backImage))
        design.backImage = *backImage;
    for (const DesignColour &colour : designColours()) {
        if (const auto value = saved.value(Setting<qint32>{colour.name}, qint32(builtIn.*colour.value)))
            design.*colour.value = colourFrom(*value);
    }
    const std::optional<QString> font = saved.value(PreferenceKey::Font, builtIn.fontStyle);
    if (font)
        design.fontStyle = *font;
    for (const DesignOption &option : designOptions()) {
        if (const auto value = saved.value(Setting<qint32>{option.name}, builtIn.*option.value ? 1 : 0))
            design.*option.value = *value != 0;
    }
    // A size no build takes, as a file edited by hand may hold, leaves the photos as they are.
    if (const auto size = saved.value(PreferenceKey::PhotoSize, builtIn.photoSize))
        design.photoSize = isPhotoSize(*size) ? *size : OriginalPhotoSize;
    return font.has_value();
}

} // namespace

void loadDefaults(Preferences &preferences, DesignChoices &design, qint32 &showTips)
{
    preferences.checkFile(Preferences::BrokenFile::MoveAside);
    SavedValues saved(preferences, true);
    // An empty font style would leave the window's list with nothing chosen.
    if (!readDesign(saved, design))
        design.fontStyle = builtInDesign().fontStyle;
    showTips = saved.value(PreferenceKey::Tips, 1).value_or(1);
}

bool saveCurrentSettingsAsDefault(Preferences &preferences, const DesignChoices &design)
{
    bool allSaved = preferences.save(PreferenceKey::BackImage, design.backImage);
    for (const DesignColour &colour : designColours())
        allSaved = preferences.save(Setting<qint32>{colour.name}, qint32(design.*colour.value)) && allSaved;
    allSaved = preferences.save(PreferenceKey::Font, design.fontStyle) && allSaved;
    for (const DesignOption &option : designOptions())
        allSaved = preferences.save(Setting<qint32>{option.name}, design.*option.value ? 1 : 0) && allSaved;
    return preferences.save(PreferenceKey::PhotoSize, design.photoSize) && allSaved;
}

bool restoreOriginalDefaults(Preferences &preferences, DesignChoices &design)
{
    design = builtInDesign();
    return saveCurrentSettingsAsDefault(preferences, design);
}

void readSavedDesign(Preferences &preferences, DesignChoices &design)
{
    preferences.checkFile(Preferences::BrokenFile::LeaveAlone);
    SavedValues saved(preferences, false);
    readDesign(saved, design);
}

} // namespace lumifolio
