#include "editor/editor_window.h"

#include "album/format/page_format.h"
#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "dialogs/toolbar_icon.h"
#include "editor/page_markup.h"
#include "editor/page_save.h"
#include "preview/browser_page.h"
#include "ui_editor_window.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>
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
// given trigger it. The picture comes from the program's folder, so it is set here, not in the form.
void EditorWindow::connectCommand(QAction *action, const QIcon &picture, void (EditorWindow::*command)(),
                                  QList<QKeySequence> shortcuts)
{
    action->setIcon(picture);
    connect(action, &QAction::triggered, this, command);
    shortcuts << QKeySequence::mnemonic(action->text());
    action->setShortcuts(shortcuts);
    ui_->toolbar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
}

EditorWindow::EditorWindow(Dialogs &dialogs, const QString &homePagePath, const QString &iconFolder, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::EditorWindow>()), dialogs_(dialogs)
{
    ui_->setupUi(this);
    setWindowIcon(QIcon(iconFolder + QStringLiteral("/lumifolio.png")));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    const auto picture = [&iconFolder](const char *file, QStyle::StandardPixmap fallback) {
        return toolbarIcon(iconFolder, QString::fromLatin1(file), fallback);
    };
    connectCommand(ui_->saveAction, picture("save.png", QStyle::SP_DialogSaveButton), &EditorWindow::save,
                   {QKeySequence::Save});
    connectCommand(ui_->captionAction, picture("caption.png", QStyle::SP_FileDialogContentsView),
                   &EditorWindow::editCaption, {});
    connectCommand(ui_->titleAction, picture("title.png", QStyle::SP_FileDialogDetailedView), &EditorWindow::editTitle,
                   {});
    connectCommand(ui_->closeAction, picture("close.png", QStyle::SP_DialogCloseButton), &EditorWindow::closeEditor,
                   {});

    QWebEngineView *view = ui_->view;
    shownPage = new BrowserPage(view);
    view->setPage(shownPage);
    twinPage = new BrowserPage(this);
    twinPage->setObjectName(QStringLiteral("twinPage"));

    fitToScreen(*this, QSize(719, 455), ScreenFit::Maximised); // its size when restored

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
        twinWaitOver(true);
    });
    // Another page on display: until its marker is read, no command takes it for the one before.
    connect(shownPage, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (url.adjusted(QUrl::RemoveFragment) != loadedAddress_.adjusted(QUrl::RemoveFragment))
            pageType_.clear();
    });
    twinWait_ = new QTimer(this);
    twinWait_->setSingleShot(true);
    twinWait_->setInterval(TwinWaitMs);
    connect(twinWait_, &QTimer::timeout, this, [this] { twinWaitOver(false); });

    twinLoadAllowed = false;
    shownPage->navigate(QUrl::fromLocalFile(homePagePath));
}

EditorWindow::~EditorWindow() = default;

QUrl EditorWindow::twinAddress() const
{
    return twinPage->requestedUrl();
}

void EditorWindow::queue(Command command)
{
    commands_.append(std::move(command));
    if (!commandRunning_)
        runNextCommand();
}

void EditorWindow::runNextCommand()
{
    commandRunning_ = !commands_.isEmpty();
    if (commandRunning_)
        commands_.takeFirst()([this] { runNextCommand(); });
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
    queue([this](const Done &done) {
        settleUnsavedEdits([this, done](bool mayGo) {
            const QUrl address = std::exchange(requestedAddress_, QUrl());
            if (mayGo)
                shownPage->navigate(address);
            done();
        });
    });
}

void EditorWindow::settleUnsavedEdits(const std::function<void(bool mayGo)> &then)
{
    if (!unsavedEdits_) {
        then(true);
        return;
    }
    const QString text = tr("Do you want to save the changes to %1?").arg(shownPage->url().fileName());
    switch (askYesNoCancel(dialogs_, this, text)) {
    case MessageAnswer::Yes:
        saveShownPage(then);
        return;
    case MessageAnswer::No:
        unsavedEdits_ = false;
        then(true);
        return;
    default:
        then(false);
    }
}

void EditorWindow::done(int result)
{
    queue([this, result](const Done &done) {
        settleUnsavedEdits([this, result, done](bool mayGo) {
            if (mayGo)
                QDialog::done(result);
            done();
        });
    });
}

void EditorWindow::onLoadFinished(const QUrl &url, bool ok)
{
    unsavedEdits_ = false; // a page fresh from its file
    pageType_.clear();
    ++loadCount_;
    if (!ok) {
        notAnAlbumPage();
        return;
    }
    readPageType(url, loadCount_, 0);
}

void EditorWindow::readPageType(const QUrl &url, int load, int attempt)
{
    shownPage->evaluate(metaContentScript(PageTypeMeta), [this, url, load, attempt](const QVariant &pageType) {
        if (load != loadCount_)
            return; // another page has come since
        // Right after a load the engine now and then answers a script with nothing at all; ask
        // again a few times before taking the page for one without the marker.
        if (!pageType.isValid() && attempt < 10) {
            QTimer::singleShot(50, this, [this, url, load, attempt] {
                if (load == loadCount_)
                    readPageType(url, load, attempt + 1);
            });
            return;
        }
        pageTypeRead(url, pageType);
    });
}

void EditorWindow::pageTypeRead(const QUrl &url, const QVariant &pageType)
{
    if (!pageType.isValid()) {
        notAnAlbumPage();
        return;
    }
    loadedAddress_ = url;
    pageType_ = pageType.toString();
    if (pageType_ != PhotoPageType)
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

bool EditorWindow::onPhotoPage() const
{
    return pageType_ == PhotoPageType;
}

void EditorWindow::whenTwinLoaded(const std::function<void(bool loaded)> &then)
{
    // The twin is asked for as soon as its page is on display; a quick click can come first.
    if (twinLoaded_) {
        then(true);
        return;
    }
    twinWaiting_.append(then);
    if (!twinWait_->isActive())
        twinWait_->start();
}

void EditorWindow::twinWaitOver(bool loaded)
{
    twinWait_->stop();
    for (const auto &then : std::exchange(twinWaiting_, {}))
        then(loaded);
}

void EditorWindow::editCaption()
{
    queue([this](const Done &done) { editCaptionOfPage(done); });
}

void EditorWindow::editCaptionOfPage(const Done &done)
{
    if (!onPhotoPage()) {
        information(tr("You can only change the caption on a photo page."));
        done();
        return;
    }
    shownPage->evaluate(innerTextScript(CaptionId), [this, done](const QVariant &answer) {
        const QString shown = answer.toString();
        const QString caption = dialogs_.editCaption(this, shown).value_or(shown);
        shownPage->evaluate(setInnerTextScript(CaptionId, caption));
        if (caption != shown)
            unsavedEdits_ = true;
        done();
    });
}

void EditorWindow::editTitle()
{
    queue([this](const Done &done) { editTitleOfPage(done); });
}

void EditorWindow::editTitleOfPage(const Done &done)
{
    if (!onPhotoPage()) {
        information(tr("You can only change the title on a photo page."));
        done();
        return;
    }
    shownPage->evaluate(innerTextScript(PhotoTitleId), [this, done](const QVariant &answer) {
        const QString current = answer.toString();
        const QString title = dialogs_.inputText(this, tr("Photgraph Title"), ApplicationTitle, current);
        if (title.isEmpty() || title == current) {
            done();
            return;
        }
        unsavedEdits_ = true;
        shownPage->evaluate(setInnerTextScript(PhotoTitleId, title));
        whenTwinLoaded([this, done, title](bool loaded) {
            if (loaded)
                twinPage->evaluate(setInnerTextScript(PhotoTitleId, title));
            done();
        });
    });
}

void EditorWindow::save()
{
    queue([this](const Done &done) {
        if (onPhotoPage())
            saveShownPage([done](bool) { done(); });
        else
            done();
    });
}

// Gives true when saved; a failure is told, a declined replacement is not.
void EditorWindow::saveShownPage(const std::function<void(bool saved)> &then)
{
    savePhotoPage(pathsOfPhotoPage(shownPage->url()), [this, then](SaveOutcome outcome) {
        if (outcome == SaveOutcome::Failed)
            warn(dialogs_, this, tr(SaveFailed));
        if (outcome == SaveOutcome::Saved)
            unsavedEdits_ = false;
        then(outcome == SaveOutcome::Saved);
    });
}

// The caption on display goes into the twin, then both documents' markup is written. A missing
// twin has no caption: neither file is written then.
void EditorWindow::savePhotoPage(const PhotoPagePaths &paths, const std::function<void(SaveOutcome)> &then)
{
    if (paths.pagePath.isEmpty()) {
        then(SaveOutcome::Failed);
        return;
    }
    const QString shownScript = QStringLiteral("(function () { return { caption: %1, markup: %2 }; })()")
                                    .arg(innerTextScript(CaptionId), markupToSaveScript());
    whenTwinLoaded([this, paths, then, shownScript](bool loaded) {
        if (!loaded) {
            then(SaveOutcome::Failed);
            return;
        }
        shownPage->evaluate(shownScript, [this, paths, then](const QVariant &shownAnswer) {
            const QVariantMap shown = shownAnswer.toMap();
            const QString caption = shown.value(QStringLiteral("caption")).toString();
            const QString twinScript = QStringLiteral("(function () { if (!%1) return null; return %2; })()")
                                           .arg(setInnerTextScript(CaptionId, caption), markupToSaveScript());
            const QVariant page = shown.value(QStringLiteral("markup"));
            twinPage->evaluate(twinScript, [this, paths, then, page](const QVariant &twin) {
                then(writeBothPages(paths, page, twin));
            });
        });
    });
}

EditorWindow::SaveOutcome EditorWindow::writeBothPages(const PhotoPagePaths &paths, const QVariant &page,
                                                       const QVariant &twin)
{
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
