#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QStackedLayout;
class QWebEngineView;

namespace lumifolio {

class BrowserPage;

// The preview page in a browser that fills the window; the user looks and closes it.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Whether the page is on display yet, or could not be loaded at all.
    enum class PageState { Loading, Shown, Failed };

    PreviewWindow(const QString &pagePath, const QString &programFolder, QWidget *parent = nullptr);

    BrowserPage *page() const { return page_; }
    PageState pageState() const { return state_; }

private:
    void showFailure();

    QWebEngineView *view_ = nullptr; // so named as an object too: tests find it by that name
    BrowserPage *page_ = nullptr;
    QLabel *failure_ = nullptr;
    QStackedLayout *layout_ = nullptr;
    QUrl pageUrl_;
    PageState state_ = PageState::Loading;
};

} // namespace lumifolio
