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
    design.FontStyle = QStringLiteral("Sans-serif");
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
    if (registry.ReadRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, name, kind, value))
        return true;
    if (create)
        registry.CreateRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, kind, name, builtIn);
    return false;
}

// The design values in their stored order; false when the font could not be read.
bool readDesign(Registry &registry, DesignChoices &design, bool create)
{
    const DesignChoices builtIn = builtInDesign();
    QVariant value;
    if (readSaved(registry, BackImageName, REG_SZ, builtIn.BackImage, create, value))
        design.BackImage = TrimAtNul(value.toString());
    for (const DesignColour &colour : DesignColours()) {
        if (readSaved(registry, QString::fromLatin1(colour.name), REG_DWORD, builtIn.*colour.value, create, value))
            design.*colour.value = colourFrom(value);
    }
    const bool fontRead = readSaved(registry, FontName, REG_SZ, builtIn.FontStyle, create, value);
    if (fontRead)
        design.FontStyle = TrimAtNul(value.toString());
    for (const DesignOption &option : DesignOptions()) {
        if (readSaved(registry, QString::fromLatin1(option.name), REG_DWORD, int(builtIn.*option.value), create, value))
            design.*option.value = value.toInt() != 0;
    }
    // A size no build takes, as a file edited by hand may hold, leaves the photos as they are.
    if (readSaved(registry, PhotoSizeName, REG_DWORD, builtIn.PhotoSize, create, value))
        design.PhotoSize = IsPhotoSize(value.toInt()) ? value.toInt() : OriginalPhotoSize;
    return fontRead;
}

} // namespace

void LoadDefaults(Registry &registry, DesignChoices &design, qint32 &showTips)
{
    // An empty font style would leave the window's list with nothing chosen.
    if (!readDesign(registry, design, true))
        design.FontStyle = builtInDesign().FontStyle;
    QVariant value;
    showTips = readSaved(registry, TipsName, REG_DWORD, 1, true, value) ? value.toInt() : 1;
}

bool SaveCurrentSettingsAsDefault(Registry &registry, const DesignChoices &design)
{
    bool allWritten = true;
    const auto write = [&registry, &allWritten](const QString &name, quint32 kind, const QVariant &data) {
        allWritten = registry.WriteRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, name, kind, data) && allWritten;
    };
    write(BackImageName, REG_SZ, design.BackImage);
    for (const DesignColour &colour : DesignColours())
        write(QString::fromLatin1(colour.name), REG_DWORD, design.*colour.value);
    write(FontName, REG_SZ, design.FontStyle);
    for (const DesignOption &option : DesignOptions())
        write(QString::fromLatin1(option.name), REG_DWORD, int(design.*option.value));
    write(PhotoSizeName, REG_DWORD, design.PhotoSize);
    return allWritten;
}

bool RestoreOriginalDefaults(Registry &registry, DesignChoices &design)
{
    design = builtInDesign();
    return SaveCurrentSettingsAsDefault(registry, design);
}

void ReadSavedDesign(Registry &registry, DesignChoices &design)
{
    readDesign(registry, design, false);
}

} // namespace lumifolio
