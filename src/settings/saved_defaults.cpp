#include "settings/saved_defaults.h"

#include "model/design_choices.h"
#include "settings/preferences.h"

namespace lumifolio {

namespace {

const QString BackImageName = QStringLiteral("BackImage");
const QString FontName = QStringLiteral("Font");
const QString TipsName = QStringLiteral("Tips");
const QString PhotoSizeName = QStringLiteral("PhotoSize");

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

    std::optional<QString> text(const QString &name, const QString &builtIn)
    {
        const std::optional<QString> value = preferences_.text(name);
        if (!value && writeMissing_)
            preferences_.setText(name, builtIn);
        return value;
    }

    std::optional<qint32> number(const QString &name, qint32 builtIn)
    {
        const std::optional<qint32> value = preferences_.number(name);
        if (!value && writeMissing_)
            preferences_.setNumber(name, builtIn);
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
    if (const auto backImage = saved.text(BackImageName, builtIn.backImage))
        design.backImage = *backImage;
    for (const DesignColour &colour : designColours()) {
        if (const auto value = saved.number(QString::fromLatin1(colour.name), qint32(builtIn.*colour.value)))
            design.*colour.value = colourFrom(*value);
    }
    const std::optional<QString> font = saved.text(FontName, builtIn.fontStyle);
    if (font)
        design.fontStyle = *font;
    for (const DesignOption &option : designOptions()) {
        if (const auto value = saved.number(QString::fromLatin1(option.name), builtIn.*option.value ? 1 : 0))
            design.*option.value = *value != 0;
    }
    // A size no build takes, as a file edited by hand may hold, leaves the photos as they are.
    if (const auto size = saved.number(PhotoSizeName, builtIn.photoSize))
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
    showTips = saved.number(TipsName, 1).value_or(1);
}

bool saveCurrentSettingsAsDefault(Preferences &preferences, const DesignChoices &design)
{
    bool allSaved = preferences.saveText(BackImageName, design.backImage);
    for (const DesignColour &colour : designColours())
        allSaved = preferences.saveNumber(QString::fromLatin1(colour.name), qint32(design.*colour.value)) && allSaved;
    allSaved = preferences.saveText(FontName, design.fontStyle) && allSaved;
    for (const DesignOption &option : designOptions())
        allSaved = preferences.saveNumber(QString::fromLatin1(option.name), design.*option.value ? 1 : 0) && allSaved;
    return preferences.saveNumber(PhotoSizeName, design.photoSize) && allSaved;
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
