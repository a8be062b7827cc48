#include "editor/editor_window.h"

#include "album/format/page_format.h"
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

const char *const SaveFailed =
    QT_TRANSLATE_NOOP("lumifolio::EditorWindow", "Sorry, the file can't be saved\nto this destination.");
constexpr int TwinWaitMs = 10000;

} // namespace

// A toolbar button that the keyboard reaches too: Tab stops on it, and its access key (Alt and
// the underlined letter, which toolbar buttons do not take by themselves) and any shortcuts
// given trigger it.
QAction *EditorWindow::addCommand(const QString &name, const QIcon &picture, const QString &caption, const QString &tip,
                                  void (EditorWindow::*command)(), QList<QKeySequence> shortcuts)
{
    QAction *action = toolbar_->addAction(picture, caption, this, command);
    action->setObjectName(name);
    action->setToolTip(tip);
    shortcuts << QKeySequence::mnemonic(caption);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    toolbar_->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    return action;
}

EditorWindow::EditorWindow(Dialogs &dialogs, const QString &homePagePath, QString &captionBuffer,
                           const QString &iconFolder, QWidget *parent)
    : QDialog(parent), dialogs_(dialogs), captionBuffer_(captionBuffer)
{
    setObjectName(QStringLiteral("editorWindow"));
    setWindowTitle(tr("Lumifolio Page Design Edit"));
    setWindowIcon(QIcon(iconFolder + QStringLiteral("/lumifolio.png")));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(32, 32));
    const auto picture = [&iconFolder](const char *file, QStyle::StandardPixmap fallback) {
        return toolbarIcon(iconFolder, QString::fromLatin1(file), fallback);
    };
    saveAction_ = addCommand(QStringLiteral("saveAction"), picture("save.png", QStyle::SP_DialogSaveButton),
                             tr("&Save"), tr("Save"), &EditorWindow::save, {QKeySequence::Save});
    captionAction_ =
        addCommand(QStringLiteral("captionAction"), picture("caption.png", QStyle::SP_FileDialogContentsView),
                   tr("&Caption"), tr("Edit Caption"), &EditorWindow::editCaption, {});
    titleAction_ = addCommand(QStringLiteral("titleAction"), picture("title.png", QStyle::SP_FileDialogDetailedView),
                              tr("&Title"), tr("Rename page title"), &EditorWindow::editTitle, {});
    closeAction_ = addCommand(QStringLiteral("closeAction"), picture("close.png", QStyle::SP_DialogCloseButton),
                              tr("C&lose"), QString(), &EditorWindow::closeEditor, {});

    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("view"));
    shownPage = new BrowserPage(view_);
    view_->setPage(shownPage);
    twinPage = new BrowserPage(this);
    twinPage->setObjectName(QStringLiteral("twinPage"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addWidget(view_, 1);
    fitToScreen(*this, QSize(719, 455), ScreenFit::Maximised); // 10785 x 6825 twips when restored

    shownPage->beforeNavigate = [this](const QUrl &url, QWebEnginePage::NavigationType) {
        return onNavigationRequested(url);
    };
    connect(shownPage, &BrowserPage::navigateComplete, this, &EditorWindow::onLoadFinished);
    // Only the editor's own request loads the twin: its timed move to the next slide and
    // anything else are refused, so it stays the twin of the page on display.
    twinPage->beforeNavigate = [this](const QUrl &, QWebEnginePage::NavigationType type) {
        const bool allowed = twinLoadAllowed && type == QWebEnginePage::NavigationTypeTyped;
        twinLoadAllowed = false;
        return allowed;
    };
    connect(twinPage, &BrowserPage::navigateComplete, this, [this](const QUrl &url, bool ok) {
        twinLoaded_ = true;
        if (ok)
            rememberLoaded(url.toLocalFile());
    });

    twinLoadAllowed = false;
    shownPage->navigate(QUrl::fromLocalFile(homePagePath));
}

EditorWindow::~EditorWindow() = default;

QUrl EditorWindow::twinAddress() const
{
    return twinPage->requestedUrl();
}

bool EditorWindow::onNavigationRequested(const QUrl &url)
{
    // Messages wait until the browser has had its answer: a message box inside its question would stall it.
    if (url.toString().endsWith(ShowPageEnding)) {
        QTimer::singleShot(0, this, [this] { information(tr("Slide Show is disabled in edit mode.")); });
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
        shownPage->navigate(address);
}

// True when the page on display may go: nothing to save, saved, or dropped on purpose.
bool EditorWindow::unsavedEditsSettled()
{
    if (!unsavedEdits_)
        return true;
    const QString text = tr("Do you want to save the changes to %1?").arg(shownPage->url().fileName());
    switch (askYesNoCancel(dialogs_, this, text)) {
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

void EditorWindow::onLoadFinished(const QUrl &url, bool ok)
{
    unsavedEdits_ = false; // a page fresh from its file
    const QVariant pageType = ok ? readPageType() : QVariant();
    if (!pageType.isValid()) {
        notAnAlbumPage();
        return;
    }
    if (pageType.toString() != PhotoPageType)
        return; // home, section and thumbnail pages are browsed freely
    rememberLoaded(pathsOfPhotoPage(url).pagePath);
    const QString address = url.toString(QUrl::FullyEncoded);
    twinLoaded_ = false;
    twinLoadAllowed = true;
    twinPage->navigate(QUrl(address.chopped(4) + ShowPageEnding, QUrl::StrictMode));
}

void EditorWindow::notAnAlbumPage()
{
    hide();
    warn(dialogs_, parentWidget(), tr("You have not selected a Lumifolio album page."));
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
    QVariant pageType = shownPage->metaContent(PageTypeMeta);
    for (int attempt = 0; !pageType.isValid() && attempt < 10; ++attempt) {
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        pageType = shownPage->metaContent(PageTypeMeta);
    }
    return pageType;
}

bool EditorWindow::onPhotoPage()
{
    return shownPage->metaContent(PageTypeMeta).toString() == PhotoPageType;
}

bool EditorWindow::waitForTwin()
{
    // The twin is asked for as soon as its page is on display; a quick click can come first.
    if (twinLoaded_)
        return true;
    QEventLoop loop;
    connect(twinPage, &BrowserPage::navigateComplete, &loop, &QEventLoop::quit);
    QTimer::singleShot(TwinWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return twinLoaded_;
}

void EditorWindow::editCaption()
{
    if (!onPhotoPage()) {
        information(tr("You can only change the caption on a photo page."));
        return;
    }
    const QString shown = shownPage->innerText(CaptionId).toString();
    captionBuffer_ = shown;
    if (const std::optional<QString> edited = dialogs_.editCaption(this, captionBuffer_))
        captionBuffer_ = *edited;
    shownPage->setInnerText(CaptionId, captionBuffer_);
    if (captionBuffer_ != shown)
        unsavedEdits_ = true;
}

void EditorWindow::editTitle()
{
    if (!onPhotoPage()) {
        information(tr("You can only change the title on a photo page."));
        return;
    }
    const QString current = shownPage->innerText(PhotoTitleId).toString();
    const QString title = dialogs_.inputText(this, tr("Photgraph Title"), ApplicationTitle, current);
    if (title.isEmpty() || title == current)
        return;
    unsavedEdits_ = true;
    shownPage->setInnerText(PhotoTitleId, title);
    if (waitForTwin())
        twinPage->setInnerText(PhotoTitleId, title);
}

void EditorWindow::save()
{
    if (onPhotoPage())
        saveShownPage();
}

// True when saved; a failure is told, a declined replacement is not.
bool EditorWindow::saveShownPage()
{
    const SaveOutcome outcome = savePhotoPage(pathsOfPhotoPage(shownPage->url()));
    if (outcome == SaveOutcome::Failed)
        warn(dialogs_, this, tr(SaveFailed));
    if (outcome != SaveOutcome::Saved)
        return false;
    unsavedEdits_ = false;
    return true;
}

EditorWindow::SaveOutcome EditorWindow::savePhotoPage(const PhotoPagePaths &paths)
{
    if (paths.pagePath.isEmpty() || !waitForTwin())
        return SaveOutcome::Failed;
    captionBuffer_ = shownPage->innerText(CaptionId).toString();
    if (!twinPage->setInnerText(CaptionId, captionBuffer_))
        return SaveOutcome::Failed; // a missing twin has no caption: write neither file
    const QVariant page = markupToSave(*shownPage), twin = markupToSave(*twinPage);
    if (!page.isValid() || !twin.isValid())
        return SaveOutcome::Failed;
    if (!replaceAllowed(paths))
        return SaveOutcome::Declined;
    // The page first, then its twin; each either written whole or left as it was.
    return writePage(paths.pagePath, page) && writePage(paths.twinPath, twin) ? SaveOutcome::Saved
                                                                              : SaveOutcome::Failed;
}

bool EditorWindow::replaceAllowed(const PhotoPagePaths &paths)
{
    // One question for the pair: a rebuild changes both files.
    for (const QString &path : {paths.pagePath, paths.twinPath}) {
        const auto loaded = loadedStamps_.constFind(path);
        if (loaded == loadedStamps_.cend() || *loaded == FileStamp::of(path))
            continue;
        const QString text =
            tr("The page %1 has changed on disk since it was opened.\nReplace it with the page shown here?")
                .arg(QFileInfo(path).fileName());
        return dialogs_.message(this, {ApplicationTitle, text, MessageIcon::Question, MessageButtons::YesNo})
            == MessageAnswer::Yes;
    }
    return true;
}

bool EditorWindow::writePage(const QString &path, const QVariant &markup)
{
    if (!writePageAtomically(path, markup.toString()))
        return false;
    rememberLoaded(path); // the file now holds what the editor shows
    return true;
}

void EditorWindow::rememberLoaded(const QString &path)
{
    loadedStamps_.insert(path, FileStamp::of(path));
}

void EditorWindow::closeEditor()
{
    accept();
}

} // namespace lumifolio
