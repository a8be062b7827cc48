#include "program_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumifolio {

namespace {

// A translator lives as long as the application, which owns it.
bool install(const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

bool installTranslations(const QString &programFolder)
{
    const QString folder = programFolder + QStringLiteral("/translations");
    // The English plural forms ("1 photo", "2 photos") first: a translation installed after
    // them comes before them, and a language without one reads proper English.
    auto *plurals = new QTranslator(QCoreApplication::instance());
    if (!plurals->load(QStringLiteral("lumifolio_en"), folder) || !QCoreApplication::installTranslator(plurals))
        delete plurals;
    if (QLocale::system().language() == QLocale::English)
        return false;
    const bool own = install(QStringLiteral("lumifolio"), folder);
    // Qt's own only with ours: a dialog half in German, half in English reads worse than English.
    if (own)
        install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return own;
}

} // namespace lumifolio
