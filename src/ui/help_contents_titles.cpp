// The titles of the help book's contents, as resources/help/lumifolio.qhp has them, for
// lupdate to find: the help window shows each through
// QCoreApplication::translate("HelpContents", title). A title added to the book is added
// here too; test_german finds one that is missing.

#include <QtGlobal>

namespace {

// QT_TRANSLATE_NOOP leaves each entry as its plain English text and only marks it for lupdate, so
// nothing is translated here and the order of entries has no effect on a lookup. A title is found
// by its context and exact spelling: "HelpContents" must stay the same as in
// TranslatedTitles::displayText(), and "6. Preview" is a different entry from "Preview". A title
// whose spelling here differs from the book's finds no translation and is shown in English.
// Nothing in this file reads the array, hence maybe_unused, which keeps the compiler from warning
// about it.
[[maybe_unused]] const char *const HelpContentsTitles[] = {
    QT_TRANSLATE_NOOP("HelpContents", "Lumifolio Help"),
    QT_TRANSLATE_NOOP("HelpContents", "Quick Tutorial"),
    QT_TRANSLATE_NOOP("HelpContents", "1. Give the album a title"),
    QT_TRANSLATE_NOOP("HelpContents", "2. Choose the photos"),
    QT_TRANSLATE_NOOP("HelpContents", "3. Choose where the album goes"),
    QT_TRANSLATE_NOOP("HelpContents", "4. Optional extras"),
    QT_TRANSLATE_NOOP("HelpContents", "5. Choose colours and a font"),
    QT_TRANSLATE_NOOP("HelpContents", "6. Preview"),
    QT_TRANSLATE_NOOP("HelpContents", "7. Create the album"),
    QT_TRANSLATE_NOOP("HelpContents", "8. Look at the album"),
    QT_TRANSLATE_NOOP("HelpContents", "9. Add captions"),
    QT_TRANSLATE_NOOP("HelpContents", "The Main Window"),
    QT_TRANSLATE_NOOP("HelpContents", "The album"),
    QT_TRANSLATE_NOOP("HelpContents", "Colours"),
    QT_TRANSLATE_NOOP("HelpContents", "Font Style"),
    QT_TRANSLATE_NOOP("HelpContents", "Sound"),
    QT_TRANSLATE_NOOP("HelpContents", "Viewers"),
    QT_TRANSLATE_NOOP("HelpContents", "The progress line"),
    QT_TRANSLATE_NOOP("HelpContents", "Menus, Toolbar and Messages"),
    QT_TRANSLATE_NOOP("HelpContents", "Menus"),
    QT_TRANSLATE_NOOP("HelpContents", "Toolbar"),
    QT_TRANSLATE_NOOP("HelpContents", "Messages"),
    QT_TRANSLATE_NOOP("HelpContents", "When photos are gone"),
    QT_TRANSLATE_NOOP("HelpContents", "Stopping a build"),
    QT_TRANSLATE_NOOP("HelpContents", "The Album Editor"),
    QT_TRANSLATE_NOOP("HelpContents", "Opening an album"),
    QT_TRANSLATE_NOOP("HelpContents", "Changing a caption"),
    QT_TRANSLATE_NOOP("HelpContents", "Changing a title"),
    QT_TRANSLATE_NOOP("HelpContents", "Saving"),
    QT_TRANSLATE_NOOP("HelpContents", "Building the album again"),
    QT_TRANSLATE_NOOP("HelpContents", "Saved Defaults"),
    QT_TRANSLATE_NOOP("HelpContents", "Save Current Settings As Default"),
    QT_TRANSLATE_NOOP("HelpContents", "Restore Original Defaults"),
    QT_TRANSLATE_NOOP("HelpContents", "Tip of the Day"),
    QT_TRANSLATE_NOOP("HelpContents", "What an Album Contains"),
    QT_TRANSLATE_NOOP("HelpContents", "Files and folders"),
    QT_TRANSLATE_NOOP("HelpContents", "Sections"),
    QT_TRANSLATE_NOOP("HelpContents", "The order of photos"),
    QT_TRANSLATE_NOOP("HelpContents", "Photo titles"),
    QT_TRANSLATE_NOOP("HelpContents", "Photos and videos from phones"),
    QT_TRANSLATE_NOOP("HelpContents", "Videos"),
    QT_TRANSLATE_NOOP("HelpContents", "Live Photos"),
    QT_TRANSLATE_NOOP("HelpContents", "The place a photo was taken"),
    QT_TRANSLATE_NOOP("HelpContents", "Photos with the same name"),
    QT_TRANSLATE_NOOP("HelpContents", "The slide show"),
    QT_TRANSLATE_NOOP("HelpContents", "Building again"),
    QT_TRANSLATE_NOOP("HelpContents", "Your files are safe"),
    QT_TRANSLATE_NOOP("HelpContents", "Memory cards and exFAT or FAT disks"),
    QT_TRANSLATE_NOOP("HelpContents", "Putting an album on a CD"),
    QT_TRANSLATE_NOOP("HelpContents", "Building from a Terminal"),
};

} // namespace
