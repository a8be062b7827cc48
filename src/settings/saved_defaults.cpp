#include "settings/saved_defaults.h"

#include "model/design_choices.h"
#include "settings/registry.h"

#include <QVariant>

namespace lumifolio {

const QString DefaultsKeyPath = QStringLiteral("SOFTWARE\\Lumifolio");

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
quint32 colourFrom(const QVariant &value)
{
    return quint32(value.toLongLong()) & 0xFFFFFF;
}

// One saved value; when it cannot be read and create is set, the built-in value is written
// in its place (whether that works is not looked at: the caller goes on with its own value).
bool readSaved(Registry &registry, const QString &name, quint32 kind, const QVariant &builtIn, bool create,
               QVariant &value)
{
    if (registry.readRegValue(HkeyLocalMachine, DefaultsKeyPath, name, kind, value))
        return true;
    if (create)
        registry.createRegValue(HkeyLocalMachine, DefaultsKeyPath, kind, name, builtIn);
    return false;
}

// The design values in their stored order; false when the font could not be read.
bool readDesign(Registry &registry, DesignChoices &design, bool create)
{
    const DesignChoices builtIn = builtInDesign();
    QVariant value;
    if (readSaved(registry, BackImageName, RegSz, builtIn.backImage, create, value))
        design.backImage = trimAtNul(value.toString());
    for (const DesignColour &colour : designColours()) {
        if (readSaved(registry, QString::fromLatin1(colour.name), RegDword, builtIn.*colour.value, create, value))
            design.*colour.value = colourFrom(value);
    }
    const bool fontRead = readSaved(registry, FontName, RegSz, builtIn.fontStyle, create, value);
    if (fontRead)
        design.fontStyle = trimAtNul(value.toString());
    for (const DesignOption &option : designOptions()) {
        if (readSaved(registry, QString::fromLatin1(option.name), RegDword, int(builtIn.*option.value), create, value))
            design.*option.value = value.toInt() != 0;
    }
    // A size no build takes, as a file edited by hand may hold, leaves the photos as they are.
    if (readSaved(registry, PhotoSizeName, RegDword, builtIn.photoSize, create, value))
        design.photoSize = isPhotoSize(value.toInt()) ? value.toInt() : OriginalPhotoSize;
    return fontRead;
}

} // namespace

void loadDefaults(Registry &registry, DesignChoices &design, qint32 &showTips)
{
    // An empty font style would leave the window's list with nothing chosen.
    if (!readDesign(registry, design, true))
        design.fontStyle = builtInDesign().fontStyle;
    QVariant value;
    showTips = readSaved(registry, TipsName, RegDword, 1, true, value) ? value.toInt() : 1;
}

bool saveCurrentSettingsAsDefault(Registry &registry, const DesignChoices &design)
{
    bool allWritten = true;
    const auto write = [&registry, &allWritten](const QString &name, quint32 kind, const QVariant &data) {
        allWritten = registry.writeRegValue(HkeyLocalMachine, DefaultsKeyPath, name, kind, data) && allWritten;
    };
    write(BackImageName, RegSz, design.backImage);
    for (const DesignColour &colour : designColours())
        write(QString::fromLatin1(colour.name), RegDword, design.*colour.value);
    write(FontName, RegSz, design.fontStyle);
    for (const DesignOption &option : designOptions())
        write(QString::fromLatin1(option.name), RegDword, int(design.*option.value));
    write(PhotoSizeName, RegDword, design.photoSize);
    return allWritten;
}

bool restoreOriginalDefaults(Registry &registry, DesignChoices &design)
{
    design = builtInDesign();
    return saveCurrentSettingsAsDefault(registry, design);
}

void readSavedDesign(Registry &registry, DesignChoices &design)
{
    readDesign(registry, design, false);
}

} // namespace lumifolio
