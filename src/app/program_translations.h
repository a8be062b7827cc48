#pragma once

#include <QString>

namespace lumifolio {

// Installs the translations for the user's language, as QLocale::system() reads it from
// LC_ALL, LC_MESSAGES and LANG: the program's own from <programFolder>/translations, and Qt's
// (the standard buttons, the file dialogs) from Qt's folder where it is installed. English, or
// a language without a translation, installs only the English plural forms of the texts that
// count. Call once, after the application object. Returns whether the program's own translation
// for the user's language was installed.
bool installTranslations(const QString &programFolder);

} // namespace lumifolio
