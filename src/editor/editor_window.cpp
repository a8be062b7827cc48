#include "editor/editor_window.h"

#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "dialogs/toolbar_icon.h"
#include "editor/page_markup.h"
#include "editor/page_save.h"
#include "preview/browser_page.h"

#include <QAction>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <utility>

namespace lumifolio {

namespace {

const QString PageTypeName = QStringLiteral("pagetype");
const QString PhotoPage = QStringLiteral("photopage");
const QString SaveFailed = QStringLiteral("Sorry, the file can't be saved\nto this destination.");
constexpr int TwinWaitMs = 10000;

} // namespace

// A toolbar button that the keyboard reaches too: Tab stops on it, and its access key (Alt and
// the underlined letter, which toolbar buttons do not take by themselves) and any shortcuts
// given trigger it.
QAction *EditorWindow::addCommand(const QString &name, const QIcon &picture, const QString &caption, const QString &tip,
                                  void (EditorWindow::*command)(), QList<QKeySequence> shortcuts)
{
    QAction *action = Toolbar1->addAction(picture, caption, this, command);
    action->setObjectName(name);
    action->setToolTip(tip);
    shortcuts << QKeySequence::mnemonic(caption);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    Toolbar1->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    return action;
}

EditorWindow::EditorWindow(Dialogs &dialogs, const QString &homePagePath, QString &captionBuffer,
                           const QString &iconFolder, QWidget *parent)
    : QDialog(parent), dialogs_(dialogs), captionBuffer_(captionBuffer)
{
    setObjectName(QStringLiteral("Edit"));
    setWindowTitle(QStringLiteral("Lumifolio Page Design Edit"));
    setWindowIcon(QIcon(iconFolder + QStringLiteral("/lumifolio.png")));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar1->setIconSize(QSize(32, 32));
    const auto picture = [&iconFolder](const char *file, QStyle::StandardPixmap fallback) {
        return ToolbarIcon(iconFolder, QString::fromLatin1(file), fallback);
    };
    btnSave = addCommand(QStringLiteral("btnSave"), picture("save.png", QStyle::SP_DialogSaveButton),
                         QStringLiteral("&Save"), QStringLiteral("Save"), &EditorWindow::Save, {QKeySequence::Save});
    btnCaption = addCommand(QStringLiteral("btnCaption"), picture("caption.png", QStyle::SP_FileDialogContentsView),
                            QStringLiteral("&Caption"), QStringLiteral("Edit Caption"), &EditorWindow::EditCaption, {});
    btnTitle = addCommand(QStringLiteral("btnTitle"), picture("title.png", QStyle::SP_FileDialogDetailedView),
                          QStringLiteral("&Title"), QStringLiteral("Rename page title"), &EditorWindow::EditTitle, {});
    btnClose = addCommand(QStringLiteral("btnClose"), picture("close.png", QStyle::SP_DialogCloseButton),
                          QStringLiteral("C&lose"), QString(), &EditorWindow::CloseEditor, {});

    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    page1 = new BrowserPage(WebBrowser1);
    WebBrowser1->setPage(page1);
    WebBrowser2 = new BrowserPage(this);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Toolbar1);
    column->addWidget(WebBrowser1, 1);
    FitToScreen(*this, QSize(719, 455), ScreenFit::Maximised); // 10785 x 6825 twips when restored

    page1->beforeNavigate = [this](const QUrl &url, QWebEnginePage::NavigationType) { return beforeNavigate1(url); };
    connect(page1, &BrowserPage::navigateComplete, this, &EditorWindow::navigateComplete1);
    // Only the editor's own request loads the twin: its timed move to the next slide and
    // anything else are refused, so it stays the twin of the page on display.
    WebBrowser2->beforeNavigate = [this](const QUrl &, QWebEnginePage::NavigationType type) {
        const bool allowed = TwinLoadAllowed && type == QWebEnginePage::NavigationTypeTyped;
        TwinLoadAllowed = false;
        return allowed;
    };
    connect(WebBrowser2, &BrowserPage::navigateComplete, this, [this](const QUrl &url, bool ok) {
        twinLoaded_ = true;
        if (ok)
            rememberLoaded(url.toLocalFile());
    });

    TwinLoadAllowed = false;
    page1->Navigate(QUrl::fromLocalFile(homePagePath));
}

EditorWindow::~EditorWindow() = default;

QUrl EditorWindow::twinAddress() const
{
    return WebBrowser2->requestedUrl();
}

bool EditorWindow::beforeNavigate1(const QUrl &url)
{
    // Messages wait until the browser has had its answer: a message box inside its question would stall it.
    if (url.toString().endsWith(QLatin1String("$H.htm"))) {
        QTimer::singleShot(0, this, [this] { information(QStringLiteral("Slide Show is disabled in edit mode.")); });
        return false;
    }
    if (!unsavedEdits_)
        return true;
    // Refused for now, and asked about once; the editor loads the page itself if it may go.
    if (std::exchange(requestedAddress_, url).isEmpty())
        QTimer::singleShot(0, this, &EditorWindow::goToRequestedPage);
    return false;
}

void EditorWindow::goToRequestedPage()
{
    const QUrl address = std::exchange(requestedAddress_, QUrl());
    if (unsavedEditsSettled())
        page1->Navigate(address);
}

// True when the page on display may go: nothing to save, saved, or dropped on purpose.
bool EditorWindow::unsavedEditsSettled()
{
    if (!unsavedEdits_)
        return true;
    const QString text = QStringLiteral("Do you want to save the changes to %1?").arg(page1->url().fileName());
    switch (AskYesNoCancel(dialogs_, this, text)) {
    case MessageAnswer::Yes:
        return saveShownPage();
    case MessageAnswer::No:
        unsavedEdits_ = false;
        return true;
    default:
        return false;
    }
}

void EditorWindow::done(int result)
{
    if (unsavedEditsSettled())
        QDialog::done(result);
}

void EditorWindow::navigateComplete1(const QUrl &url, bool ok)
{
    unsavedEdits_ = false; // a page fresh from its file
    const QVariant pageType = ok ? readPageType() : QVariant();
    if (!pageType.isValid()) {
        notAnAlbumPage();
        return;
    }
    if (pageType.toString() != PhotoPage)
        return; // home, section and thumbnail pages are browsed freely
    rememberLoaded(PathsOfPhotoPage(url).PagePath);
    const QString address = url.toString(QUrl::FullyEncoded);
    twinLoaded_ = false;
    TwinLoadAllowed = true;
    WebBrowser2->Navigate(QUrl(address.chopped(4) + QStringLiteral("$H.htm"), QUrl::StrictMode));
}

void EditorWindow::notAnAlbumPage()
{
    hide();
    Warn(dialogs_, parentWidget(), QStringLiteral("You have not selected a Lumifolio album page."));
    reject();
}

void EditorWindow::information(const QString &text)
{
    dialogs_.message(this, {ApplicationTitle, text, MessageIcon::Information, MessageButtons::Ok});
}

QVariant EditorWindow::readPageType()
{
    // Right after a load the engine now and then answers a script with nothing at all; ask
    // again a few times before taking the page for one without the marker.
    QVariant pageType = page1->metaContent(PageTypeName);
    for (int attempt = 0; !pageType.isValid() && attempt < 10; ++attempt) {
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        pageType = page1->metaContent(PageTypeName);
    }
    return pageType;
}

bool EditorWindow::onPhotoPage()
{
    return page1->metaContent(PageTypeName).toString() == PhotoPage;
}

bool EditorWindow::waitForTwin()
{
    // The twin is asked for as soon as its page is on display; a quick click can come first.
    if (twinLoaded_)
        return true;
    QEventLoop loop;
    connect(WebBrowser2, &BrowserPage::navigateComplete, &loop, &QEventLoop::quit);
    QTimer::singleShot(TwinWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return twinLoaded_;
}

void EditorWindow::EditCaption()
{
    if (!onPhotoPage()) {
        information(QStringLiteral("You can only change the caption on a photo page."));
        return;
    }
    const QString shown = page1->innerText(QStringLiteral("Caption")).toString();
    captionBuffer_ = shown;
    if (const std::optional<QString> edited = dialogs_.editCaption(this, captionBuffer_))
        captionBuffer_ = *edited;
    page1->setInnerText(QStringLiteral("Caption"), captionBuffer_);
    if (captionBuffer_ != shown)
        unsavedEdits_ = true;
}

void EditorWindow::EditTitle()
{
    if (!onPhotoPage()) {
        information(QStringLiteral("You can only change the title on a photo page."));
        return;
    }
    const QString current = page1->innerText(QStringLiteral("photoname")).toString();
    const QString title = dialogs_.inputText(this, QStringLiteral("Photgraph Title"), ApplicationTitle, current);
    if (title.isEmpty() || title == current)
        return;
    unsavedEdits_ = true;
    page1->setInnerText(QStringLiteral("photoname"), title);
    if (waitForTwin())
        WebBrowser2->setInnerText(QStringLiteral("photoname"), title);
}

void EditorWindow::Save()
{
    if (onPhotoPage())
        saveShownPage();
}

// True when saved; a failure is told, a declined replacement is not.
bool EditorWindow::saveShownPage()
{
    const SaveOutcome outcome = savePhotoPage(PathsOfPhotoPage(page1->url()));
    if (outcome == SaveOutcome::Failed)
        Warn(dialogs_, this, SaveFailed);
    if (outcome != SaveOutcome::Saved)
        return false;
    unsavedEdits_ = false;
    return true;
}

EditorWindow::SaveOutcome EditorWindow::savePhotoPage(const PhotoPagePaths &paths)
{
    if (paths.PagePath.isEmpty() || !waitForTwin())
        return SaveOutcome::Failed;
    captionBuffer_ = page1->innerText(QStringLiteral("Caption")).toString();
    if (!WebBrowser2->setInnerText(QStringLiteral("Caption"), captionBuffer_))
        return SaveOutcome::Failed; // a missing twin has no caption: write neither file
    const QVariant page = MarkupToSave(*page1), twin = MarkupToSave(*WebBrowser2);
    if (!page.isValid() || !twin.isValid())
        return SaveOutcome::Failed;
    if (!replaceAllowed(paths))
        return SaveOutcome::Declined;
    // The page first, then its twin; each either written whole or left as it was.
    return writePage(paths.PagePath, page) && writePage(paths.TwinPath, twin) ? SaveOutcome::Saved
                                                                              : SaveOutcome::Failed;
}

bool EditorWindow::replaceAllowed(const PhotoPagePaths &paths)
{
    // One question for the pair: a rebuild changes both files.
    for (const QString &path : {paths.PagePath, paths.TwinPath}) {
        const auto loaded = loadedStamps_.constFind(path);
        if (loaded == loadedStamps_.cend() || *loaded == FileStamp::of(path))
            continue;
        const QString text = QStringLiteral("The page ") + QFileInfo(path).fileName()
            + QStringLiteral(" has changed on disk since it was opened.\nReplace it with the page shown here?");
        return dialogs_.message(this, {ApplicationTitle, text, MessageIcon::Question, MessageButtons::YesNo})
            == MessageAnswer::Yes;
    }
    return true;
}

bool EditorWindow::writePage(const QString &path, const QVariant &markup)
{
    if (!WritePageAtomically(path, markup.toString()))
        return false;
    rememberLoaded(path); // the file now holds what the editor shows
    return true;
}

void EditorWindow::rememberLoaded(const QString &path)
{
    loadedStamps_.insert(path, FileStamp::of(path));
}

void EditorWindow::CloseEditor()
{
    accept();
}

} // namespace lumifolio
