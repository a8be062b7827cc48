#include "ui/help_window.h"

#include "dialogs/screen_fit.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QKeySequence>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumifolio {

namespace {

const char *const StartPage = "index.htm";
const char *const VirtualFolder = "doc"; // as in lumifolio.qhp

QString pageHead(const QString &title)
{
    return QStringLiteral("<html><head><title>%1</title></head><body style=\"margin: 8px 14px\">")
        .arg(title.toHtmlEscaped());
}

} // namespace

// Pages, stylesheet and pictures come out of the compressed help file, not from disk.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine *engine, QWidget *parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl &name) override
    {
        // QTextBrowser has already resolved links of a page against the page's address.
        if (name.scheme() != QLatin1String("qthelp"))
            return QTextBrowser::loadResource(type, name);
        const QByteArray content = engine_ ? engine_->fileData(name) : QByteArray();
        switch (type) {
        case QTextDocument::HtmlResource:
            if (content.isEmpty())
                return missingPage(name);
            return QString::fromUtf8(content);
        case QTextDocument::StyleSheetResource:
            return QString::fromUtf8(content);
        default:
            return content;
        }
    }

private:
    static QString missingPage(const QUrl &url)
    {
        return pageHead(HelpWindow::tr("Page not found"))
            + HelpWindow::tr("<h2>Page not found</h2><p>The help has no page %1.</p>")
                  .arg(url.fileName().toHtmlEscaped())
            + QStringLiteral("</body></html>");
    }

    QHelpEngine *engine_;
};

// The contents come from the help book in English; the view shows their titles in the
// user's language (help_contents_titles.cpp lists them for translation).
class TranslatedTitles : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &title, const QLocale &) const override
    {
        return QCoreApplication::translate("HelpContents", title.toString().toUtf8().constData());
    }
};

HelpWindow::HelpWindow(const QString &collectionFile, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Lumifolio Help"));
    fitToScreen(*this, QSize(920, 640));

    const bool opened = openCollection(collectionFile);

    back_ = new QToolButton;
    back_->setText(tr("Back"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back_->setShortcut(QKeySequence::Back);
    forward_ = new QToolButton;
    forward_->setText(tr("Forward"));
    forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    forward_->setShortcut(QKeySequence::Forward);
    home_ = new QToolButton;
    home_->setText(tr("Home"));
    home_->setToolTip(tr("The start page of the help"));
    home_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    for (QToolButton *button : {back_, forward_, home_}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setEnabled(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 0);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home_);
    buttons->addStretch();

    browser_ = new HelpBrowser(engine_, this);
    // Links are followed here: QTextBrowser would hand every non-file address, qthelp
    // included, to the desktop when told to open external links itself.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.scheme() == QLatin1String("qthelp"))
            browser_->setSource(url);
        else
            QDesktopServices::openUrl(url);
    });

    auto *splitter = new QSplitter(Qt::Horizontal);
    if (opened) {
        contents_ = engine_->contentWidget();
        contents_->setHeaderHidden(true);
        contents_->setUniformRowHeights(true);
        contents_->setItemDelegate(new TranslatedTitles(contents_));
        splitter->addWidget(contents_);
        connect(contents_, &QHelpContentWidget::linkActivated, browser_,
                [this](const QUrl &url) { browser_->setSource(url); });
        // One click opens an entry, as in a web page's contents; the view alone wants two.
        connect(contents_, &QTreeView::clicked, this, [this](const QModelIndex &index) {
            if (const QHelpContentItem *item = engine_->contentModel()->contentItemAt(index))
                browser_->setSource(item->url());
        });
        // The contents are read in the background after setupData(); open the top level then.
        connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
            contents_->expandToDepth(0);
            markInContents(currentPage());
        });
    }
    splitter->addWidget(browser_);
    splitter->setStretchFactor(splitter->count() - 1, 1);
    if (opened)
        splitter->setSizes({240, 680});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    if (!opened) {
        showUnavailable(collectionFile);
        return;
    }
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QToolButton::clicked, this, [this] { browser_->setSource(pageUrl(QString())); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::markInContents);
    home_->setEnabled(true);
    browser_->setSource(pageUrl(QString()));
}

HelpWindow::~HelpWindow()
{
    // The contents view is the engine's; it goes first so it never outlives its model.
    delete contents_;
}

bool HelpWindow::openCollection(const QString &collectionFile)
{
    // Checked first: opening a collection that is not there would create an empty one.
    if (!QFileInfo(collectionFile).isFile())
        return false;
    engine_ = new QHelpEngine(collectionFile, this);
    // Read-only, the engine neither checks the .qch against the collection nor writes to
    // the .qhc, so a collection in a folder the user cannot write to works unchanged.
    engine_->setReadOnly(true);
    if (engine_->setupData()) {
        const QStringList books = engine_->registeredDocumentations();
        if (!books.isEmpty()) {
            namespace_ = books.first();
            return true;
        }
    }
    delete engine_;
    engine_ = nullptr;
    return false;
}

void HelpWindow::showUnavailable(const QString &collectionFile)
{
    browser_->setHtml(pageHead(tr("Help not available"))
                      + tr("<h2>Help is not available</h2>"
                           "<p>The help file could not be found:</p><p><tt>%1</tt></p>"
                           "<p>Lumifolio may not be installed completely. "
                           "Installing it again puts the help back.</p>")
                            .arg(QDir::toNativeSeparators(collectionFile).toHtmlEscaped())
                      + QStringLiteral("</body></html>"));
}

QUrl HelpWindow::pageUrl(const QString &helpPage) const
{
    const QUrl folder(QStringLiteral("qthelp://%1/%2/").arg(namespace_, QLatin1String(VirtualFolder)));
    return folder.resolved(QUrl(helpPage.isEmpty() ? QLatin1String(StartPage) : helpPage));
}

void HelpWindow::showPage(const QString &helpPage)
{
    show();
    raise();
    activateWindow();
    if (!engine_)
        return;
    const QUrl page = pageUrl(helpPage);
    if (page != browser_->source())
        browser_->setSource(page);
}

QUrl HelpWindow::currentPage() const
{
    return engine_ ? browser_->source() : QUrl();
}

void HelpWindow::markInContents(const QUrl &page)
{
    if (!contents_)
        return;
    QModelIndex index = contents_->indexOf(page);
    if (!index.isValid())
        index = contents_->indexOf(page.adjusted(QUrl::RemoveFragment));
    if (index.isValid())
        contents_->setCurrentIndex(index);
}

QString HelpWindow::defaultCollectionFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help/lumifolio.qhc");
}

} // namespace lumifolio
