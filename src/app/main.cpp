// lumifolio: the window.

#include "settings/registry.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/registry_messages.h"
#include "ui/tips_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumifolio"));

    SystemDialogs dialogs;
    RegistryMessages registryMessages(dialogs);
    Registry registry(Registry::DefaultStoreFolder(), &registryMessages);
    MainWindow window(dialogs, registry, QCoreApplication::applicationDirPath());
    registryMessages.setOwner(&window);

    // The tip of the day comes before the window.
    if (window.tipsAtStartup()) {
        TipsWindow tips(registry, window.ShowTips, QCoreApplication::applicationDirPath() + QStringLiteral("/tips.txt"));
        tips.exec();
    }
    window.show();
    return app.exec();
}
