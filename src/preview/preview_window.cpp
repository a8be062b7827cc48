#include "preview/preview_window.h"

#include "dialogs/screen_fit.h"
#include "preview/browser_page.h"

#include <QIcon>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QWebEngineView>

namespace lumifolio {

PreviewWindow::PreviewWindow(const QString &pagePath, const QString &programFolder, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      pageUrl_(QUrl::fromLocalFile(pagePath))
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(tr("Lumifolio Page Design Preview"));
    setWindowIcon(QIcon(programFolder + QStringLiteral("/icons/lumifolio.png")));
    setModal(true);
    fitToScreen(*this, QSize(588, 400), ScreenFit::Maximised); // the designed size, when restored

    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("view"));
    page_ = new BrowserPage(view_);
    // Every link of the page points to "#": the preview page is all there is to show, and a
    // file dropped on the view must not replace it.
    page_->beforeNavigate = [this](const QUrl &url, QWebEnginePage::NavigationType) {
        return url.adjusted(QUrl::RemoveFragment) == pageUrl_;
    };
    view_->setPage(page_);

    failure_ = new QLabel(tr("The preview page could not be shown."), this);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setObjectName(QStringLiteral("failureLabel"));

    // The browser covers the whole window at every size.
    layout_ = new QStackedLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(view_);
    layout_->addWidget(failure_);
    layout_->setCurrentWidget(view_);

    connect(page_, &BrowserPage::navigateComplete, this, [this](const QUrl &, bool ok) {
        if (!ok)
            showFailure();
        else if (state_ == PageState::Loading)
            state_ = PageState::Shown;
    });
    // The browser takes the keys while it has the focus, so Esc would never reach the dialog.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QDialog::reject);
    page_->navigate(pageUrl_);
}

void PreviewWindow::showFailure()
{
    layout_->setCurrentWidget(failure_);
    state_ = PageState::Failed;
}

} // namespace lumifolio
