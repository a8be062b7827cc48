// lumifolio: the window.

#include "dialogs/dialogs.h"
#include "file_size_signal.h"
#include "program_translations.h"
#include "runtime_folder.h"
#include "settings/preferences.h"
#include "ui/main_window.h"
#include "ui/preference_messages.h"

#include <QApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    using namespace lumifolio;
    ignoreFileSizeSignal();
    setRuntimeFolderQuietly();
    // The browser engine refuses to start as root with its sandbox on; run as root (as after
    // "sudo ./run.sh") it shows only the user's own album pages, so it goes without.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // wanted by the browser engine
    // The browser engine describes its set-up (graphics, sandbox) each time it starts: that is
    // for finding faults, not for every start. --verbose, or QT_LOGGING_RULES, shows it.
    if (std::none_of(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--verbose") == 0; }))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumifolio"));
    installTranslations(QCoreApplication::applicationDirPath());

    SystemDialogs dialogs;
    PreferenceMessages preferenceMessages(dialogs);
    Preferences preferences(Preferences::defaultFolder(), &preferenceMessages);
    MainWindow window(dialogs, preferences, QCoreApplication::applicationDirPath());
    preferenceMessages.setOwner(&window);

    window.showAtStartup();
    return app.exec();
}
